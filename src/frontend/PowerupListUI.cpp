/*
 * Listens for the notification that a powerup was applied and adds one icon under this object for
 * each. The sender is the powerup itself, and it is handed to the new icon's PowerupIcon, which
 * draws it.
 */
#include "frontend/PowerupListUI.h"

#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "frontend/PowerupIcon.h"
#include "powerups/Powerup.h"

namespace kelvane {

ENGINE_TYPE(PowerupListUI, engine::Behaviour) { t.Field("powerupIconPrefab", &PowerupListUI::powerupIconPrefab); }

void PowerupListUI::Awake() {
    // Keeps a repeated Awake from subscribing twice, which would add two icons per powerup.
    if (_applied.Active()) return;
    _applied = Observe(this, &PowerupListUI::OnPowerupApplied, PowerupSystem::Powerup::AppliedNotifcation);
}

void PowerupListUI::OnDestroy() { _applied.Reset(); }

void PowerupListUI::OnPowerupApplied(engine::Object* sender, NotificationArg) {
    auto* powerup = dynamic_cast<PowerupSystem::Powerup*>(sender);
    const engine::GameObject* prefab = powerupIconPrefab.get();
    if (!powerup || !prefab) return;
    engine::GameObject* icon = engine::Instantiate(prefab, transform());
    if (!icon) return;
    icon->transform()->SetLocalScale({1, 1, 1});
    // A prefab without a PowerupIcon still joins the row, but shows no powerup data.
    if (auto* bound = icon->GetComponentInChildren<PowerupIcon>(true)) bound->SetData(powerup);
}

}  // namespace kelvane
