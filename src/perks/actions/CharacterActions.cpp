/*
 * Changes the state of a character's passive component, or moves the player. The passive actions
 * look their component up at each activation, inactive children included, so they hold no
 * reference that could go stale. The teleport instead keeps the player and cursor found in Init,
 * which therefore has to run before Activate.
 */
#include "perks/actions/CharacterActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "player/PreventDamage.h"
#include "player/ShootingCursor.h"
#include "player/passives/DasherSpecial.h"
#include "player/passives/SkillPassive.h"

namespace kelvane::PerkSystem::Actions {

ENGINE_TYPE(DasherSpecialProjectileAction, Action) {}
ENGINE_TYPE(DevuSpecialCDR, Action) { t.Field("shotCDR", &DevuSpecialCDR::shotCDR, engine::FieldRange::AtLeast(0)); }
ENGINE_TYPE(HolyShieldCDRAction, Action) {
    t.Field("additionalCDR", &HolyShieldCDRAction::additionalCDR, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(TeleportTowardsCursorAction, Action) { t.Field("distance", &TeleportTowardsCursorAction::distance); }

namespace {
engine::GameObject* LivePlayerObject() {
    Player::PlayerController* p = Player::PlayerController::Instance.get();
    return p ? p->gameObject() : nullptr;
}
}  // namespace

void DasherSpecialProjectileAction::Activate(engine::GameObject*) {
    engine::GameObject* p = LivePlayerObject();
    // Adds to the live component, so repeated activations stack: three of them give three more
    // projectiles.
    if (auto* deer = p ? p->GetComponentInChildren<Player::DasherSpecial>(true) : nullptr) deer->projectiles += 1;
}

void DevuSpecialCDR::Activate(engine::GameObject* target) {
    // The spray is searched on the target, not on the live player, so a null target ends in the
    // warning as well.
    auto* spray = target ? target->GetComponentInChildren<Player::DumpAmmoPassive>(true) : nullptr;
    if (!spray) {
        engine::Log::Warning("Devu's special not found.");
        return;
    }
    // Repeated activations compound. With shotCDR at 0.25 a multiplier of 1 becomes 0.8, and a
    // second activation makes it 0.64.
    spray->shotCDMultiplier = spray->shotCDMultiplier / (1.0f + shotCDR);
}

void HolyShieldCDRAction::Activate(engine::GameObject*) {
    engine::GameObject* p = LivePlayerObject();
    if (auto* shield = p ? p->GetComponentInChildren<Player::PreventDamage>(true) : nullptr)
        shield->cooldownRate.AddMultiplierBonus(additionalCDR);
}

void TeleportTowardsCursorAction::Init() {
    player = Player::PlayerController::Instance.get();
    SC = player ? player->SC : nullptr;
}

void TeleportTowardsCursorAction::Activate(engine::GameObject*) {
    Player::PlayerController* p = player.get();
    if (!p) return;
    // The cursor kept by Init comes first, then the player's current one, then the shared
    // instance; with none of them the player stays put.
    Player::ShootingCursor* sc = SC ? SC.get() : p->SC.get();
    if (!sc) sc = Player::ShootingCursor::Instance.get();
    if (!sc) return;
    const engine::Vector3 at = p->transform()->position();
    // A distance of 0 stays in place and 1 lands on the cursor. From x = 2 with the cursor at x =
    // 10, a distance of 0.25 gives 2 + 8 * 0.25 = 4.
    p->SetPosition(at + (sc->WorldPoint() - at) * distance);
}

}  // namespace kelvane::PerkSystem::Actions
