#pragma once
// Frame timing. deltaTime is scaled by timeScale; unscaled values are real time (or the
// fixed frame step in deterministic runs).
namespace engine {

class Time {
public:
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    /// Scaled seconds since start.
    static inline double time = 0.0;
    /// Unscaled seconds since start.
    static inline double unscaledTime = 0.0;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0.0;
    /// Frames fully run since start.
    static inline long long frameCount = 0;
    /// Largest scaled step one frame may feed to the fixed loop.
    static inline float maximumDeltaTime = 0.25f;
    /// True while the fixed-step callbacks run.
    static inline bool inFixedTimeStep = false;

    static float realtimeSinceStartup() { return static_cast<float>(unscaledTime); }
};

}  // namespace engine
