#pragma once
// A clip of sprite frames at a frame rate, with named events at frames. Clips are
// declared in sprite files ("clip walk 0-3 fps 10 loop") and referenced as
// "sprites/player.sprite@walk".
#include <string>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/render/Sprite.h"

namespace engine {

class AnimationClip : public Asset {
public:
    std::vector<Sprite*> frames;
    /// Frames per second.
    float frameRate = 8.0f;
    bool loop = true;
    struct Event {
        int frame;  // index within the clip
        std::string name;
    };
    std::vector<Event> events;

    /// Length in seconds of one pass.
    float length() const { return frames.empty() ? 0.0f : static_cast<float>(frames.size()) / frameRate; }
};

}  // namespace engine
