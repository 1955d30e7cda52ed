#pragma once
// Hands work finished off the main thread (HTTP results, messages from the host) to
// the game at the start of every frame.
#include "engine/core/Runtime.h"

namespace engine {

class PlatformSystem final : public Subsystem {
public:
    /// Adds the subsystem to the runtime (once; later calls do nothing).
    static void Install();
    void OnPhase(Phase phase) override;
    int priority() const override { return -100; }  // before input, so replies are seen this frame
};

}  // namespace engine
