/*
 * Perk actions that work on a gun or on the buffs found under a target. Activate first looks up
 * the component it needs and does nothing to the game if that is missing. The buff and shooter
 * actions search the activation's target. The sound action ignores the target and uses the gun
 * that Init took from the live player, so Init has to run before a sound can play.
 */
#include "perks/actions/GunActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/Shooter.h"

namespace kelvane::PerkSystem::Actions {

ENGINE_TYPE(ApplyPlayerBuffAction, Action) { t.Field("buff", &ApplyPlayerBuffAction::buff); }
ENGINE_TYPE(AddShooterAction, Action) { t.Field("prefab", &AddShooterAction::prefab); }
ENGINE_TYPE(PlayGunSoundAction, Action) {}

void ApplyPlayerBuffAction::Activate(engine::GameObject* target) {
    Buffs::PlayerBuffs* buffs = target ? target->GetComponentInChildren<Buffs::PlayerBuffs>(true) : nullptr;
    if (!buffs) {
        engine::Log::Warning("No PlayerBuff component found on target.");
        return;
    }
    // Passes a raw pointer, so the action still owns the buff after the call, and a later
    // activation passes the same object again.
    buffs->Add(buff.get());
}

void AddShooterAction::Activate(engine::GameObject* target) {
    Player::Gun* gun = target ? target->GetComponentInChildren<Player::Gun>(true) : nullptr;
    const engine::GameObject* source = prefab.get();
    if (!gun || !source) {
        // The gun is tested first, so when both are missing the message names only the gun.
        engine::Log::Warning("AddShooterAction: {}.", gun ? "no prefab is set" : "the target has no gun");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(source, gun->transform());
    if (!copy) return;
    // Puts the copy on the gun's origin, whatever position the prefab was saved with.
    copy->transform()->SetLocalPosition({0, 0, 0});
    if (auto* shooter = copy->GetComponentInChildren<Player::Shooter>(true))
        gun->AddShooter(shooter);
    else
        engine::Log::Warning("AddShooterAction: '{}' holds no shooter.", source->name);
}

void PlayGunSoundAction::Init() {
    if (Player::PlayerController* p = Player::PlayerController::Instance.get()) myGun = p->gun;
}

void PlayGunSoundAction::Activate(engine::GameObject*) {
    Player::Gun* gun = myGun.get();
    // gunData is read at each activation, not in Init, so a change of data on the same gun changes
    // the sound.
    if (gun && gun->gunData && gun->gunData->gunshotSFX) gun->gunData->gunshotSFX->Play();
}

}  // namespace kelvane::PerkSystem::Actions
