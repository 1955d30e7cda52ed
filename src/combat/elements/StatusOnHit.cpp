/*
 * Gives enemies hit by the player a chance to be burned, cursed or frozen, or a certain burn whose
 * strength follows the magazine. Each Start caches its status system before starting the base
 * observer, whose hits arrive in OnEnemyHit. The ammo-based burn also listens to ammo changes:
 * that handler only updates a flag and raises events, and the next hit reads the flag to pick its
 * damage.
 */
#include "combat/elements/StatusOnHit.h"

#include "combat/elements/BurnSystem.h"
#include "combat/elements/CurseSystem.h"
#include "combat/elements/FreezeSystem.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflect.h"
#include "player/Ammo.h"
#include "player/PlayerController.h"

namespace kelvane {

ENGINE_TYPE(BurnOnHit, PlayerHitObserver) {
    t.Field("chanceToHit", &BurnOnHit::chanceToHit).Field("burnDamge", &BurnOnHit::burnDamge);
}
ENGINE_TYPE(CurseOnHit, PlayerHitObserver) { t.Field("chanceToHit", &CurseOnHit::chanceToHit); }
ENGINE_TYPE(FreezeOnHit, PlayerHitObserver) {
    t.Field("chanceToHit", &FreezeOnHit::chanceToHit).Field("freezeDuration", &FreezeOnHit::freezeDuration);
}
ENGINE_TYPE(BurnOnHitBelowAmmoThreshold, PlayerHitObserver) {
    t.Field("burnDamge", &BurnOnHitBelowAmmoThreshold::burnDamge)
        .Field("percentThreshold", &BurnOnHitBelowAmmoThreshold::percentThreshold)
        .Field("burnDamageBelowThreshold", &BurnOnHitBelowAmmoThreshold::burnDamageBelowThreshold)
        .Field("onActivate", &BurnOnHitBelowAmmoThreshold::onActivate)
        .Field("onDeactivate", &BurnOnHitBelowAmmoThreshold::onDeactivate);
}

// The impacts observed come from the player's object only, which is the sender filter
// the curse and freeze chances ask for: summons tell their hits under their own name.
void BurnOnHit::Start() {
    BurnSys = BurnSystem::SharedInstance;
    PlayerHitObserver::Start();
}

void BurnOnHit::OnEnemyHit(engine::GameObject* hit, Health*) {
    if (engine::Random::Chance(chanceToHit) && BurnSys) BurnSys->Burn(hit, burnDamge);
}

void CurseOnHit::Start() {
    CurseSys = CurseSystem::Instance;
    PlayerHitObserver::Start();
}

void CurseOnHit::OnEnemyHit(engine::GameObject* hit, Health*) {
    if (engine::Random::Chance(chanceToHit) && CurseSys) CurseSys->Curse(hit);
}

void FreezeOnHit::Start() {
    FreezeSys = FreezeSystem::SharedInstance;
    PlayerHitObserver::Start();
}

void FreezeOnHit::OnEnemyHit(engine::GameObject* hit, Health*) {
    if (engine::Random::Chance(chanceToHit) && FreezeSys) FreezeSys->Freeze(hit);
}

void BurnOnHitBelowAmmoThreshold::Start() {
    BurnSys = BurnSystem::SharedInstance;
    if (!ammo)
        if (auto* p = Player::PlayerController::Instance.get()) ammo = p->ammo;
    // _active stays false until an ammo report changes it, so hits before then use burnDamge.
    if (ammo) _ammoWatch = ammo->OnAmmoChanged.Subscribe(this, &BurnOnHitBelowAmmoThreshold::OnAmmoChanged);
    PlayerHitObserver::Start();
}

void BurnOnHitBelowAmmoThreshold::OnAmmoChanged(int32_t amount) {
    const int32_t max = ammo ? ammo->max() : 0;
    // With a maximum of 12 and percentThreshold 0.25, 3 rounds give 0.25 and count as low, while 4
    // give 0.33 and do not. A missing Ammo or a zero maximum yields 0 instead of dividing by zero,
    // which is low for any threshold of 0 or more.
    const float ratio = max > 0 ? static_cast<float>(amount) / static_cast<float>(max) : 0.0f;
    const bool active = ratio <= percentThreshold;
    // Events fire only when the threshold is crossed, not on each ammo change.
    if (active == _active) return;
    _active = active;
    if (active)
        onActivate.Invoke();
    else
        onDeactivate.Invoke();
}

void BurnOnHitBelowAmmoThreshold::OnEnemyHit(engine::GameObject* hit, Health*) {
    if (BurnSys) BurnSys->Burn(hit, _active ? burnDamageBelowThreshold : burnDamge);
}

}  // namespace kelvane
