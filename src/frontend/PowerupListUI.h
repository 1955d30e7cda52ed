#pragma once
// The HUD's row of taken powerups: one icon per application, first take or repeat, bound
// to the working copy that was applied.
#include "core/NotificationArg.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class PowerupListUI : public engine::Behaviour {
public:
    /// Copied under this object per application; its PowerupIcon is bound to the powerup.
    engine::Ref<engine::GameObject> powerupIconPrefab;

    /// Observes from creation to destruction, so a list hidden with the HUD (behind the
    /// end screen, at death) still adds the icon.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPowerupApplied(engine::Object* sender, NotificationArg arg);
    engine::Subscription _applied;
};

}  // namespace kelvane
