/*
 * Steps the runtime, with time limits turned into frame counts.
 */
#include "testkit/Frames.h"

#include "engine/core/Runtime.h"

namespace engine::testkit {

void Step(int frames, float dt) { Runtime::Get().StepFrames(frames, dt); }

bool RunUntil(const std::function<bool()>& done, float seconds, float dt) {
    // The cast drops a part frame: 0.05 seconds at a dt of 0.02 gives 2 frames.
    return RunFramesUntil(done, static_cast<int>(seconds / dt), dt);
}

bool RunFramesUntil(const std::function<bool()>& done, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step(1, dt);
    }
    // Asks once more, so a condition met by the last frame still counts.
    return done();
}

}  // namespace engine::testkit
