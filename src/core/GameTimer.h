#pragma once
// The run's clock. On a timed map it warns one second before the limit and then
// announces the limit every frame until stopped; on an endless map it only counts.
#include <string>

#include "engine/core/Component.h"

namespace kelvane {

class GameTimer : public engine::Behaviour {
public:
    static inline engine::Ref<GameTimer> SharedInstance;
    static inline const std::string TimeLimitNotification = "GameTimer.TimeLimitNotification";
    static inline const std::string OneSecondLeftNotification = "GameTimer.OneSecondLeftNotification";

    /// Seconds the run lasts; set from the map on timed maps.
    float timeLimit = -1.0f;
    /// No time limit is announced.
    bool endless = false;
    bool oneSecondWarningSent = false;
    bool _isPlaying = true;
    /// Elapsed run time in seconds (scaled time).
    float timer = 0.0f;

    /// Stops counting.
    void Stop() { _isPlaying = false; }
    /// Counts on from where it stopped (the forest finale holds the last second).
    void Play() { _isPlaying = true; }

    /// Seconds as "MM:SS": whole minutes and whole seconds, two digits at least.
    static std::string ToClockText(float seconds);
    /// The elapsed time as clock text.
    std::string TimeToString() const { return ToClockText(timer); }
    /// The time left before the limit as clock text.
    std::string TimeRemainingToString() const { return ToClockText(timeLimit - timer); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace kelvane
