#pragma once
// Stepping the runtime from tests and benchmarks.
#include <functional>

namespace engine::testkit {

inline constexpr float kFrame = 1.0f / 60;

/// Runs n frames of dt seconds each.
void Step(int frames = 1, float dt = kFrame);
/// Runs frames of dt until done() holds (asked before every frame) or `seconds` worth of
/// frames have run; returns whether done() held.
bool RunUntil(const std::function<bool()>& done, float seconds, float dt = kFrame);
/// The same with a limit in frames.
bool RunFramesUntil(const std::function<bool()>& done, int frames, float dt = kFrame);

}  // namespace engine::testkit
