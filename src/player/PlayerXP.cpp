/*
 * Turns gains into experience and levels, raising events with the new values as they change.
 */
#include "player/PlayerXP.h"

#include "engine/reflect/Reflect.h"

namespace kelvane::Player {

ENGINE_TYPE(PlayerXP, engine::Behaviour) {
    t.Field("OnXPChanged", &PlayerXP::OnXPChanged)
        .Field("OnXPToLevelChanged", &PlayerXP::OnXPToLevelChanged)
        .Field("OnLevelChanged", &PlayerXP::OnLevelChanged)
        .Method("GainXP", &PlayerXP::GainXP);
}

// The curve is picked by the level being reached: level 2 costs 10 * 2 - 5 = 15, level 20 costs 13
// * 20 - 6 = 254.
float PlayerXP::XPNeededFor(int32_t n) {
    const auto f = static_cast<float>(n);
    if (n < 20) return 10.0f * f - 5.0f;
    if (n < 40) return 13.0f * f - 6.0f;
    if (n < 60) return 16.0f * f - 8.0f;
    return f * f;
}

void PlayerXP::Awake() {
    xp = 0;
    level = 1;
    xpMultiplier = StatMod();
    OnXPToLevelChanged.Invoke(XPNeededFor(2));
}

void PlayerXP::GainXP(float amount) {
    xp += xpMultiplier.Modify(amount);
    const int32_t n = level + 1;
    const float need = XPNeededFor(n);
    // Strictly greater: with 15 needed, 15 stays at level 1, while 20 gives level 2 with 5 left
    // over.
    if (xp > need) {
        xp -= need;
        level = n;
        OnLevelChanged.Invoke(n);
        OnXPToLevelChanged.Invoke(XPNeededFor(n + 1));
    }
    OnXPChanged.Invoke(xp);
}

}  // namespace kelvane::Player
