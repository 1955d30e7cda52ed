#pragma once
// The player's choices about how loud the fight looks: screen shake and its strength,
// damage numbers and full-screen flashes. All are class-level, so they hold across
// scenes; the options screen writes the preferences, Apply reads them back at start.
#include <string>

namespace kelvane {

class FeedbackOptions {
public:
    /// 1 = the camera shakes (default 1).
    static inline const std::string CameraShakeKey = "CameraShake";
    /// 1 = hits show damage numbers (default 1).
    static inline const std::string DamageNumbersKey = "DamageNumbers";
    /// 1 = no full-screen flashes (default 0), for players whom flashing light hurts.
    static inline const std::string ReducedFlashesKey = "ReducedFlashes";
    /// Scale of every screen shake, a float in (0, 1] (default 1).
    static inline const std::string ShakeStrengthKey = "ShakeStrength";

    /// Read by every damage-number spawner before it shows a number.
    static inline bool showDamageNumbers = true;
    /// Read by the screen flashes: while on they do not light the screen.
    static inline bool reducedFlashes = false;

    /// Sets every switch from the preference store.
    static void Apply();
    static void SetCameraShake(bool on);
    static void SetDamageNumbers(bool on);
    static void SetReducedFlashes(bool on);
    /// Out-of-range or non-finite values mean full strength.
    static void SetShakeStrength(float factor);
};

}  // namespace kelvane
