/*
 * Fires the loaded gun's shooters in cycles while isShooting is set, building each shot from
 * GunData base values run through the stats. LoadGun must supply gunData and the shooters before
 * Update can fire. StartShooting and StopShooting set and clear the flag, while _shotTimer and
 * _firedLastFrame space the cycles. The shooters of the loaded model report back through
 * RaiseOnShoot, which raises the gun's own OnShoot. Shooters that fire on release do so from
 * StopShooting.
 */
#include "player/Gun.h"

#include <algorithm>
#include <cmath>

#include "combat/pools/ObjectPooler.h"
#include "core/NotificationExtensions.h"
#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/Shooter.h"
#include "player/ShootingCursor.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

ENGINE_TYPE(Gun, engine::Behaviour) {
    t.Field("player", &Gun::player)
        .Field("defaultGun", &Gun::defaultGun)
        .Field("gunEvoAnimator", &Gun::gunEvoAnimator)
        .Field("OnShoot", &Gun::OnShoot)
        .Method("StartShooting", &Gun::StartShooting)
        .Method("StopShooting", &Gun::StopShooting)
        .Method("SetVisible", &Gun::SetVisible)
        .Method("SetAnimationTrigger", &Gun::SetAnimationTrigger)
        .Method("PlayGunEvoAnimation", &Gun::PlayGunEvoAnimation)
        .Method("EndGunEvoAnimation", &Gun::EndGunEvoAnimation);
}

namespace {

// Without stats every property is its gun data's base value.
const StatMod kNeutral;

const StatMod& Mod(const StatsHolder* stats, StatType type) { return stats ? (*stats)[type] : kNeutral; }

// Cuts toward zero: 2.9 gives 2 and -0.5 gives 0.
int32_t Truncate(float v) { return static_cast<int32_t>(std::trunc(v)); }

}  // namespace

// The gun's own holder wins, then the player's, then one found among the parents. Start stores the
// result in stats, so later calls end at the first test; calls made before Start still search.
StatsHolder* Gun::Stats() const {
    if (StatsHolder* s = stats.get()) return s;
    if (PlayerController* p = player.get())
        if (StatsHolder* s = p->stats.get()) return s;
    return GetComponentInParent<StatsHolder>();
}

float Gun::shotCooldown() const {
    return Mod(Stats(), StatType::FireRate).ModifyInverse(gunData ? gunData->shotCooldown : 0.0f);
}

float Gun::reloadDuration() const {
    return Mod(Stats(), StatType::ReloadRate).ModifyInverse(gunData ? gunData->reloadDuration : 0.0f);
}

float Gun::damage() const { return Mod(Stats(), StatType::BulletDamage).Modify(gunData ? gunData->damage : 0.0f); }

int32_t Gun::numOfProjectiles() const {
    const float base = gunData ? static_cast<float>(gunData->numOfProjectiles) : 0.0f;
    // At least one projectile: a modified value of 0.6 truncates to 0 and is raised to 1.
    return std::max(1, Truncate(Mod(Stats(), StatType::Projectiles).Modify(base)));
}

float Gun::spread() const { return Mod(Stats(), StatType::Spread).Modify(gunData ? gunData->spread : 0.0f); }

int32_t Gun::maxAmmo() const {
    const float base = gunData ? static_cast<float>(gunData->maxAmmo) : 0.0f;
    // The floor of 1 means a magazine with a gun never has size 0, and it keeps the clamp bounds
    // in Ammo in order.
    return std::max(1, Truncate(Mod(Stats(), StatType::MaxAmmo).Modify(base)));
}

ProjectileRecipe Gun::GetProjectileRecipe() const {
    ProjectileRecipe recipe;
    if (!gunData) return recipe;
    const StatsHolder* s = Stats();
    recipe.objectPoolTag = gunData->bulletOPTag();
    recipe.damage = Mod(s, StatType::BulletDamage).Modify(gunData->damage);
    // Summon guns apply both stats in turn, the second on the already modified bullet damage;
    // damage() returns the value without this second step.
    if (gunData->isSummonGun) recipe.damage = Mod(s, StatType::SummonDamage).Modify(recipe.damage);
    recipe.projectileSpeed = Mod(s, StatType::ProjectileSpeed).Modify(gunData->projectileSpeed);
    recipe.size = Mod(s, StatType::ProjectileSize).Modify(1.0f);
    recipe.knockback = Mod(s, StatType::Knockback).Modify(gunData->knockback);
    recipe.bounce = std::max(0, Truncate(Mod(s, StatType::Bounce).Modify(static_cast<float>(gunData->bounce))));
    // Held at 0 or above, because a pierce count of -1 would never run out.
    recipe.piercing = std::max(0, Truncate(Mod(s, StatType::Piercing).Modify(static_cast<float>(gunData->piercing))));
    const PlayerController* p = player.get();
    recipe.owner = p ? p->gameObject() : gameObject();
    return recipe;
}

void Gun::Start() {
    if (!SC) SC = ShootingCursor::Instance.get();
    if (!stats) stats = Stats();
}

engine::Vector2 Gun::AimDirection() const {
    const engine::Vector3 pos = transform()->position();
    ShootingCursor* cursor = SC ? SC.get() : ShootingCursor::Instance.get();
    // No cursor in the scene: shoot the way the gun faces.
    if (!cursor) return transform()->right();
    const engine::Vector3 aim = cursor->WorldPoint();
    // Not normalised: the length is the distance from gun to cursor, measured in x and y only.
    return {aim.x - pos.x, aim.y - pos.y};
}

void Gun::PlayGunshot() const {
    if (gunData && gunData->gunshotSFX) gunData->gunshotSFX->Play();
}

void Gun::Update() {
    // The cooldown stands still during a pause too, so pausing does not shorten the wait.
    if (PauseController::isPaused()) return;
    if (_shotTimer > 0.0f) {
        _shotTimer -= engine::Time::deltaTime;
        _firedLastFrame = false;
        return;
    }
    // A frame either counts down or fires. With a cooldown shorter than the frame the
    // timer can still be spent right after a cycle; that frame stands in for the
    // countdown, so a gun never fires on two frames in a row.
    if (_firedLastFrame) {
        _firedLastFrame = false;
        return;
    }
    if (!isShooting || !gunData) return;
    if (shooters.empty()) {
        engine::Log::Error("Gun: the model of '{}' has no shooter", gunData->name);
        // Dropping the flag limits the error to one per press instead of one per frame.
        isShooting = false;
        return;
    }

    SetAnimationTrigger("Attack");
    float cooldown = shotCooldown();
    if (gunData->isSummonGun) cooldown = Mod(Stats(), StatType::SummonAttackSpeed).ModifyInverse(cooldown);
    // Added rather than assigned, so the overshoot of the last countdown carries over: a timer at
    // -0.006 plus a cooldown of 0.2 leaves 0.194 s to wait.
    _shotTimer += cooldown;
    _firedLastFrame = true;

    const engine::Vector2 direction = AimDirection();
    // A copy: a shooter's shot may add shooters (perks) while the cycle runs.
    const std::vector<engine::Ref<Shooter>> cycle = shooters;
    for (const engine::Ref<Shooter>& ref : cycle) {
        Shooter* shooter = ref.get();
        if (!shooter) continue;
        // Rebuilt for each shooter, since observers of ShootEvent and the shooter itself can
        // change it in place and must not affect the next one.
        ProjectileRecipe recipe = GetProjectileRecipe();
        PostNotification(this, ShootEvent, &recipe);
        const int32_t count = numOfProjectiles();
        const float fan = spread();
        shooter->Shoot(recipe, direction, count, fan, gunData->inaccuracy);
    }
    Shooter* first = cycle.front().get();
    // A gun whose first shooter fires on release stays silent here; StopShooting plays its sound.
    if (!(first && first->fireOnStop())) PlayGunshot();
}

void Gun::StartShooting() {
    // A second press before the next frame replaces the pending start, so only one routine waits
    // at a time.
    if (_startShooting) StopCoroutine(_startShooting);
    _startShooting = StartCoroutine(StartShootingNextFrame());
}

engine::Routine Gun::StartShootingNextFrame() {
    co_await engine::NextFrame();
    // Cleared so that StopShooting does not take a finished routine for a pending press. The wait
    // above lets StartShooting store the handle before it is zeroed here.
    _startShooting = 0;
    isShooting = true;
}

void Gun::StopShooting() {
    // A press released within its first frame must not leave the gun firing.
    if (_startShooting) {
        StopCoroutine(_startShooting);
        _startShooting = 0;
    }
    // A press cancelled above while the gun was idle, or a repeated stop, ends here without a
    // release shot.
    if (!isShooting) return;
    isShooting = false;
    if (!gunData) return;
    const engine::Vector2 direction = AimDirection();
    const std::vector<engine::Ref<Shooter>> all = shooters;
    // The release is the shot of a gun whose first shooter fires on stop; a release that
    // fired nothing (before the first charge step) makes no sound.
    bool releaseShot = false;
    for (size_t i = 0; i < all.size(); ++i) {
        Shooter* shooter = all[i].get();
        if (!shooter) continue;
        ProjectileRecipe recipe = GetProjectileRecipe();
        const int32_t count = numOfProjectiles();
        const float fan = spread();
        const bool fired = shooter->OnStopShoot(recipe, direction, count, fan, gunData->inaccuracy);
        if (i == 0) releaseShot = fired && shooter->fireOnStop();
    }
    if (releaseShot) PlayGunshot();
}

void Gun::RaiseOnShoot() { OnShoot.Invoke(); }

void Gun::LoadGun(GunData* data) {
    // A null argument falls back to the default gun; with neither, the gun loaded before stays in
    // place.
    GunData* chosen = data ? data : defaultGun;
    if (!chosen) {
        engine::Log::Error("Gun: no gun data to load and no default gun on {}", gameObject()->name);
        return;
    }
    gunData = chosen;

    if (engine::GameObject* old = gunObj.get()) {
        // Done before the old model is destroyed and the list is emptied, while the shooters can
        // still be reached. This drops outside listeners as well as the gun's own, and includes
        // shooters added through AddShooter.
        for (const engine::Ref<Shooter>& s : shooters)
            if (Shooter* shooter = s.get()) shooter->onShoot.RemoveAllListeners();
        _shooterShots.Clear();
        shooters.clear();
        gunAnimators.clear();
        gunSprites.clear();
        Destroy(old);
        gunObj = {};
    }

    if (engine::GameObject* tpl = gunData->model.get()) {
        engine::GameObject* model = engine::Instantiate(tpl, transform());
        if (model) {
            model->transform()->SetLocalPosition({0, 0, 0});
            gunObj = model;
            for (engine::Animator* a : model->GetComponentsInChildren<engine::Animator>()) {
                gunAnimators.emplace_back(a);
            }
            // Only sprites found from an animator's object are collected, so SetVisible does not
            // reach others in the model.
            for (const engine::Ref<engine::Animator>& a : gunAnimators)
                for (engine::SpriteRenderer* r : a->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
                    gunSprites.emplace_back(r);
            for (Shooter* s : model->GetComponentsInChildren<Shooter>()) {
                shooters.emplace_back(s);
                _shooterShots += s->onShoot.Subscribe(this, &Gun::RaiseOnShoot);
            }
        }
    } else {
        engine::Log::Error("Gun: '{}' has no model", gunData->name);
    }
    if (shooters.empty()) engine::Log::Error("Gun: the model of '{}' has no shooter", gunData->name);

    engine::GameObject* bullet = gunData->bullet.get();
    ObjectPooler* pool = ObjectPooler::SharedInstance.get();
    if (!bullet) {
        engine::Log::Error("Gun: '{}' has no bullet", gunData->name);
    } else if (!pool) {
        engine::Log::Error("Gun: no object pool to register the bullet '{}' in", bullet->name);
    } else {
        // Registered under the same tag that GetProjectileRecipe writes into objectPoolTag, which
        // ties a fired recipe to this bullet.
        pool->AddObject(gunData->bulletOPTag(), bullet, 5000, true);
    }
}

// The added shooter joins later cycles and its animator receives the gun's triggers, but it is not
// subscribed to RaiseOnShoot here. A cycle already running works on its own copy of the list and
// does not include it.
void Gun::AddShooter(Shooter* shooter) {
    if (!shooter) return;
    shooters.emplace_back(shooter);
    if (engine::Animator* a = shooter->GetComponentInChildren<engine::Animator>()) gunAnimators.emplace_back(a);
}

void Gun::SetAnimationTrigger(const std::string& name) {
    for (const engine::Ref<engine::Animator>& a : gunAnimators)
        if (engine::Animator* animator = a.get()) animator->SetTrigger(name);
}

void Gun::SetVisible(bool visible) {
    for (const engine::Ref<engine::SpriteRenderer>& r : gunSprites)
        if (engine::SpriteRenderer* sprite = r.get()) sprite->SetEnabled(visible);
}

void Gun::PlayGunEvoAnimation() {
    if (engine::Animator* a = gunEvoAnimator.get()) a->SetTrigger("Start");
}

void Gun::EndGunEvoAnimation() {
    if (engine::Animator* a = gunEvoAnimator.get()) a->SetTrigger("End");
}

void Gun::OnDestroy() { _shooterShots.Clear(); }

}  // namespace kelvane::Player
