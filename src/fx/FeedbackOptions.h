#pragma once
// The player's choices about how loud the fight looks: screen shake and damage numbers.
// Both are class-level, so they hold across scenes; the options screen writes the
// preferences and calls Apply.
#include <string>

namespace kelvane {

class FeedbackOptions {
public:
    /// 1 = the camera shakes (default 1).
    static inline const std::string CameraShakeKey = "CameraShake";
    /// 1 = hits show damage numbers (default 1).
    static inline const std::string DamageNumbersKey = "DamageNumbers";

    /// Read by every damage-number spawner before it shows a number.
    static inline bool showDamageNumbers = true;

    /// Sets the shake switch and the damage-number switch from the preference store.
    static void Apply();
    static void SetCameraShake(bool on);
    static void SetDamageNumbers(bool on);
};

}  // namespace kelvane
