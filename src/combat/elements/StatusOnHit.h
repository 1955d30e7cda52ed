#pragma once
// Chances on each enemy the player hits to burn, curse or freeze it.
#include <cstdint>

#include "combat/PlayerHitObserver.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace kelvane {

class BurnSystem;
class CurseSystem;
class FreezeSystem;
namespace Player {
class Ammo;
}

class BurnOnHit : public PlayerHitObserver {
public:
    float chanceToHit = 0.0f;
    int32_t burnDamge = 0;
    engine::Ref<BurnSystem> BurnSys;
    void Start() override;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;
};

class CurseOnHit : public PlayerHitObserver {
public:
    float chanceToHit = 0.0f;
    engine::Ref<CurseSystem> CurseSys;
    void Start() override;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;
};

class FreezeOnHit : public PlayerHitObserver {
public:
    float chanceToHit = 0.0f;
    /// Carried for the card's text; the freeze system decides the duration.
    float freezeDuration = 0.0f;
    engine::Ref<FreezeSystem> FreezeSys;
    void Start() override;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;
};

/// Burns every enemy hit; harder while the magazine is at or below a fraction of full.
class BurnOnHitBelowAmmoThreshold : public PlayerHitObserver {
public:
    int32_t burnDamge = 0;
    float percentThreshold = 0.0f;
    int32_t burnDamageBelowThreshold = 0;
    engine::Ref<BurnSystem> BurnSys;
    engine::Ref<Player::Ammo> ammo;
    engine::Event<> onActivate;
    engine::Event<> onDeactivate;
    bool _active = false;
    void Start() override;

protected:
    void OnEnemyHit(engine::GameObject* hit, Health* health) override;

private:
    void OnAmmoChanged(int32_t amount);
    engine::Subscription _ammoWatch;
};

}  // namespace kelvane
