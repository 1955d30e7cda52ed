#pragma once
// Value processors on bindings and actions, written as "name(param=value,...)":
//   normalize, invert, invertVector2(invertX,invertY), scale(factor), scaleVector2(x,y),
//   clamp(min,max), axisDeadzone(min,max), stickDeadzone(min,max).
// Deadzones map [min, max] onto [0, 1] and zero anything below min; their defaults
// (0.125, 0.925) suit common pads.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct InputProcessor {
    std::string name;
    std::vector<std::pair<std::string, float>> params;

    float Param(const std::string& key, float fallback) const;
    Vector2 Apply(Vector2 value) const;
    std::string ToString() const;

    /// Parses one processor; on failure returns false with a reason in error.
    static bool Parse(const std::string& text, InputProcessor& out, std::string& error);
};

Vector2 ApplyProcessors(const std::vector<InputProcessor>& processors, Vector2 value);

}  // namespace engine
