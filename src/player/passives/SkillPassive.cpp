/*
 * Runs the skills bound to the "Skill" input and the add-ons that react to the dash. A press
 * reaches OnSkill, which checks cooldown, pause and active state before calling the virtual
 * PerformSkill; the dash and the ammunition spray each start a coroutine there. Both coroutines
 * keep counted toggles on the player through ToggleHold, so a routine that is cut off still hands
 * them back. The damage and reload add-ons hang on the dash's onUse event, to which they subscribe
 * in Start.
 */
#include "player/passives/SkillPassive.h"

#include <cmath>
#include <memory>

#include "combat/Harmful.h"
#include "combat/TimeToLive.h"
#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputActionAsset.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/SpriteTrail.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/Shooter.h"
#include "player/passives/ToggleHold.h"
#include "powerups/PowerupGenerator.h"

namespace kelvane::Player {

ENGINE_TYPE(SkillPassive, engine::Behaviour) {
    t.Field("inputs", &SkillPassive::inputs)
        .Field("cooldown", &SkillPassive::cooldown, engine::FieldRange::AtLeast(0))
        .Field("soundFX", &SkillPassive::soundFX);
}
ENGINE_TYPE(ShadowClonePassive, SkillPassive) {
    t.Field("dashSpeedMulti", &ShadowClonePassive::dashSpeedMulti, engine::FieldRange::Between(0, 20))
        .Field("dashDuration", &ShadowClonePassive::dashDuration, engine::FieldRange::Between(0, 10))
        .Field("shadowClone", &ShadowClonePassive::shadowClone)
        .Field("shadowCloneLifetime", &ShadowClonePassive::shadowCloneLifetime)
        .Field("spriteTrail", &ShadowClonePassive::spriteTrail)
        .Field("onUse", &ShadowClonePassive::onUse)
        .Field("onEnd", &ShadowClonePassive::onEnd);
}
ENGINE_TYPE(DumpAmmoPassive, SkillPassive) {
    // The multiplier scales the wait between sprayed shots. Its range starts at 0.01 rather than
    // 0, so a value in range shortens the wait without removing it.
    t.Field("shotCDMultiplier", &DumpAmmoPassive::shotCDMultiplier, engine::FieldRange::Between(0.01, 100))
        .Field("shooter", &DumpAmmoPassive::shooter);
}
ENGINE_TYPE(DamageOnShadowCloneDash, engine::Behaviour) {
    t.Field("harm", &DamageOnShadowCloneDash::harm)
        .Field("damageMultiplier", &DamageOnShadowCloneDash::damageMultiplier, engine::FieldRange::AtLeast(0));
}
ENGINE_TYPE(ReloadOnShadowCloneDash, engine::Behaviour) {}
ENGINE_TYPE(RerollPassive, engine::Behaviour) {}

// ---- SkillPassive

PlayerController* SkillPassive::RootPlayer() const {
    return transform()->root()->gameObject()->GetComponent<PlayerController>();
}

void SkillPassive::Start() {
    // An assigned asset is the only place searched: if it lacks the map or the action, there is no
    // fallback to the player's actions and the skill stays unbound. Init runs either way.
    if (inputs) {
        if (engine::InputActionMap* map = inputs->FindActionMap("PlayerMap")) _skillAction = map->FindAction("Skill");
    } else if (PlayerController* p = RootPlayer()) {
        _skillAction = p->FindAction("Skill");
    }
    if (_skillAction) _skill = _skillAction->performed.Subscribe(this, &SkillPassive::OnSkill);
    Init();
}

void SkillPassive::Update() {
    // The last step usually lands a little below zero and the countdown stops there. OnSkill adds
    // the cooldown to that remainder, so a timer at -0.01 with a cooldown of 2 restarts at 1.99.
    if (_timer > 0) _timer -= engine::Time::deltaTime;
}

void SkillPassive::OnDestroy() { _skill.Reset(); }

void SkillPassive::OnSkill(engine::InputAction::CallbackContext&) {
    // A refused press is dropped, not queued. The active check is needed because the subscription
    // lasts until OnDestroy, so presses still arrive while this component is disabled.
    if (_timer > 0 || PauseController::isPaused() || !isActiveAndEnabled()) return;
    _timer += cooldown;
    PerformSkill();
    if (soundFX) soundFX->Play();
}

// ---- ShadowClonePassive

void ShadowClonePassive::Init() {
    player = RootPlayer();
    PlayerController* p = player.get();
    if (!spriteTrail && p && p->playerSprite) spriteTrail = p->playerSprite->GetComponentInChildren<SpriteTrail>(true);
    // Comes after the lookup above, so a trail found there gets the player's sprite to follow just
    // like an assigned one.
    if (SpriteTrail* trail = spriteTrail.get(); trail && p) trail->mLeadingSprite = p->playerSprite;
    if (engine::GameObject* clone = shadowClone.get()) {
        // The clone stays where it was left while the player runs on.
        clone->transform()->SetParent(nullptr);
        // Hidden until a dash places it and switches it on.
        clone->SetActive(false);
    }
}

void ShadowClonePassive::OnDestroy() {
    SkillPassive::OnDestroy();
    // Init detached the clone from this hierarchy, so it would not go down with the player and has
    // to be destroyed here.
    if (engine::GameObject* clone = shadowClone.get()) Destroy(clone);
}

void ShadowClonePassive::PerformSkill() {
    PlayerController* p = player.get();
    if (!p) return;
    StartCoroutine(Dash());
    // The clone is optional; without one the dash still runs and onUse still fires. The same
    // object serves every dash, which is why its position, look and lifetime are set anew each
    // time.
    if (engine::GameObject* clone = shadowClone.get()) {
        clone->transform()->SetPosition(p->transform()->position());
        // Copies the frame and facing of this moment, so the clone keeps the pose in which the
        // player left it.
        if (auto* look = clone->GetComponent<engine::SpriteRenderer>(); look && p->playerSprite) {
            look->sprite = p->playerSprite->sprite;
            look->flipX = p->playerSprite->flipX;
        }
        clone->SetActive(true);
        if (TimeToLive* ttl = shadowCloneLifetime.get()) ttl->Refresh();
    }
    // Raised once the clone is placed and active, so listeners find it ready.
    onUse.Invoke();
}

engine::Routine ShadowClonePassive::Dash() {
    engine::Ref<PlayerController> who = player;
    PlayerHealth* health = who->playerHealth ? who->playerHealth->GetComponent<PlayerHealth>() : nullptr;
    ToggleHold noAction(who.get(), who->disableAction);
    // Behind a pointer because the player may have no health component, and a ToggleHold cannot be
    // built without a toggle. It outlasts noAction: with a dashDuration of 0.2 the player cannot
    // act for 0.2 s but is invincible for 0.5 s.
    std::unique_ptr<ToggleHold> invincible;
    if (health) invincible = std::make_unique<ToggleHold>(health, health->isInvincible);
    // The boost and the trail end with the dash, or with the routine if it is cut off.
    struct Boost {
        engine::Ref<PlayerController> player;
        engine::Ref<SpriteTrail> trail;
        float speed;
        bool on = true;
        void End() {
            // End runs twice on a full dash, once by call and once from the destructor after the
            // final wait. Without this check the second run would write the old speed again and
            // wipe out any change made in between.
            if (!on) return;
            on = false;
            if (PlayerController* p = player.get()) p->movementSpeed = speed;
            if (SpriteTrail* t = trail.get()) t->SetEnabled(false);
        }
        ~Boost() { End(); }
    } boost{who, spriteTrail, who->movementSpeed};
    // boost saved the speed before this line changes it. A speed of 5 with a multiplier of 3
    // becomes 15, and End writes 5 back.
    who->movementSpeed = boost.speed * dashSpeedMulti;
    if (SpriteTrail* t = boost.trail.get()) t->SetEnabled(true);
    co_await engine::WaitForSeconds(dashDuration);
    // Speed, trail and the action hold are restored before onEnd, so its listeners see the player
    // out of the dash, though still invincible.
    boost.End();
    noAction.Release();
    onEnd.Invoke();
    // Nothing is left to do after this wait; it only keeps the invincibility hold alive until the
    // routine ends.
    co_await engine::WaitForSeconds(kInvincibleAfter);
}

// ---- DumpAmmoPassive

void DumpAmmoPassive::Init() {
    player = RootPlayer();
    if (PlayerController* p = player.get()) {
        myGun = p->gun;
        ammo = p->ammo;
    }
    _isSpraying = false;
}

void DumpAmmoPassive::PerformSkill() {
    PlayerController* p = player.get();
    Ammo* a = ammo.get();
    // The _isSpraying test matters when a spray outlasts the cooldown: a second press must not
    // start another spray over the first.
    if (!p || !a || !myGun || a->outOfAmmo() || _isSpraying) return;
    PlayerHealth* health = p->playerHealth ? p->playerHealth->GetComponent<PlayerHealth>() : nullptr;
    // A player at zero hit points cannot start a spray; one without a health component can.
    if (health && health->hp() == 0) return;
    StartCoroutine(Spray());
}

engine::Routine DumpAmmoPassive::Spray() {
    engine::Ref<PlayerController> who = player;
    _isSpraying = true;
    ToggleHold noAction(who.get(), who->disableAction);
    ShowGun(myGun.get(), false);
    ToggleHold noAnimation(who.get(), who->disableAnimation);
    engine::Animator* anim = who->playerAnimator.get();
    if (anim) {
        // Triggers already set could otherwise take over from "Special".
        for (const char* t : {"Idle", "Run", "Walk"}) anim->ResetTrigger(t);
        anim->SetTrigger("Special");
    }
    // One shot per round the magazine held: under infinite ammunition the spray would
    // otherwise never end and the player would never act again.
    int32_t shotsLeft = ammo->amount;
    // Stops at whichever comes first: the ammunition gone or empty, or the count used up. An
    // amount of 6 allows at most six passes.
    while (ammo && !ammo->outOfAmmo() && shotsLeft-- > 0) {
        ShootAtRandom();
        // Read anew for each pass, so a change in the gun's cooldown counts at once. A cooldown of
        // 0.2 with a multiplier of 0.5 waits 0.1 s.
        co_await engine::WaitForSeconds(myGun->shotCooldown() * shotCDMultiplier);
        // The player or the gun may have been destroyed during the wait, and both are dereferenced
        // further on.
        if (!who || !myGun) co_return;
    }
    noAnimation.Release();
    // Fetched again because the animator may have gone during the waits.
    if ((anim = who->playerAnimator.get())) {
        anim->ResetTrigger("Special");
        anim->SetTrigger("Idle");
    }
    ShowGun(myGun.get(), true);
    _isSpraying = false;
    noAction.Release();
}

void DumpAmmoPassive::ShootAtRandom() {
    Gun* gun = myGun.get();
    Shooter* s = shooter.get();
    if (!gun) return;
    engine::Vector2 dir;
    // Draws again when both parts are exactly zero, since that vector has no direction.
    do {
        dir = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    } while (dir.x == 0 && dir.y == 0);
    const size_t n = gun->shooters.size();
    // One shot per shooter of the gun, each turned 10 further than the last: three shooters give
    // 0, 10 and 20. OnShoot is raised for each of them, even when no spray shooter is set.
    for (size_t i = 0; i < n; ++i) {
        if (s) {
            ProjectileRecipe recipe = gun->GetProjectileRecipe();
            s->Shoot(recipe, dir.Rotated(static_cast<float>(i) * 10.0f), gun->numOfProjectiles(), gun->spread(), 0.0f);
        }
        gun->OnShoot.Invoke();
    }
    // Played once per pass, however many shooters fired.
    if (gun->gunData && gun->gunData->gunshotSFX) gun->gunData->gunshotSFX->Play();
}

// ---- the dash's add-ons

namespace {
// Goes up to the root player and searches down from there, so an add-on finds the dash from
// anywhere in the hierarchy. The result is null without a player or a dash, and the add-on then
// stays idle.
ShadowClonePassive* DashOf(const engine::Component& c) {
    PlayerController* p = c.transform()->root()->gameObject()->GetComponent<PlayerController>();
    return p ? p->gameObject()->GetComponentInChildren<ShadowClonePassive>(true) : nullptr;
}
}  // namespace

void DamageOnShadowCloneDash::Start() {
    PlayerController* p = transform()->root()->gameObject()->GetComponent<PlayerController>();
    if (p) gun = p->gun;
    shadowClone = DashOf(*this);
    if (ShadowClonePassive* s = shadowClone.get()) _use = s->onUse.Subscribe(this, &DamageOnShadowCloneDash::OnUse);
}

void DamageOnShadowCloneDash::OnDestroy() { _use.Reset(); }

void DamageOnShadowCloneDash::OnUse() {
    Harmful* h = harm.get();
    Gun* g = gun.get();
    if (!h) return;
    // Worked out on every dash, so the gun's current damage counts. The result is rounded down:
    // 0.5 times 7 gives 3. Without a gun, the amount already set is kept.
    if (g) h->damageAmount = static_cast<int32_t>(std::floor(damageMultiplier * g->damage()));
    h->gameObject()->SetActive(true);
}

void ReloadOnShadowCloneDash::Start() {
    if (PlayerController* p = transform()->root()->gameObject()->GetComponent<PlayerController>()) ammo = p->ammo;
    shadowClone = DashOf(*this);
    if (ShadowClonePassive* s = shadowClone.get()) _use = s->onUse.Subscribe(this, &ReloadOnShadowCloneDash::OnUse);
}

void ReloadOnShadowCloneDash::OnDestroy() { _use.Reset(); }

// Runs as the dash starts, not when it ends.
void ReloadOnShadowCloneDash::OnUse() {
    if (Ammo* a = ammo.get()) a->Reload();
}

// ---- RerollPassive

void RerollPassive::Start() { PowerupSystem::PowerupGenerator::CanReroll = true; }

}  // namespace kelvane::Player
