#pragma once
// Actions on the player's gun and buffs: attaching a buff, adding a shooter to the gun,
// playing the gun's own shot sound.
#include <memory>

#include "buffs/Buff.h"
#include "engine/core/Object.h"
#include "perks/Action.h"

namespace kelvane::Player {
class Gun;
}

namespace kelvane::PerkSystem::Actions {

/// Attaches the buff to the PlayerBuffs on the target or its children.
class ApplyPlayerBuffAction : public Action {
public:
    std::unique_ptr<Buffs::Buff> buff;
    void Activate(engine::GameObject* target) override;
};

/// Puts a copy of the prefab on the target's gun and fires its shooter with every cycle.
class AddShooterAction : public Action {
public:
    engine::Ref<engine::GameObject> prefab;
    void Activate(engine::GameObject* target) override;
};

/// Plays the shot sound of the gun the player holds now (an evolved gun's, after evolving).
class PlayGunSoundAction : public Action {
public:
    engine::Ref<Player::Gun> myGun;
    void Init() override;
    void Activate(engine::GameObject* target) override;
};

}  // namespace kelvane::PerkSystem::Actions
