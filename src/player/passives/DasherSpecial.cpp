/*
 * Alternates the player between a timed human phase and a deer phase. In human form Update counts
 * up and starts the Transformation coroutine when the time is reached; in deer form it moves the
 * body itself and fires on a cooldown. The coroutine sets _isTransformed, which selects the branch
 * Update takes, swaps gun, hitbox, animation and trail, and switches back after its waits. Start
 * has to find the player first, since Update does nothing without one.
 */
#include "player/passives/DasherSpecial.h"

#include <algorithm>
#include <cmath>

#include "combat/HarmfulOnContact.h"
#include "combat/Knockback.h"
#include "combat/Projectile.h"
#include "combat/pools/ObjectPooler.h"
#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/audio/SoundEffectSO.h"
#include "fx/SpriteTrail.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerFlasher.h"
#include "player/PlayerHealth.h"
#include "player/passives/ToggleHold.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

ENGINE_TYPE(DasherSpecial, engine::Behaviour) {
    t.Field("hitboxPrefab", &DasherSpecial::hitboxPrefab)
        .Field("transformToDeerAnimPrefab", &DasherSpecial::transformToDeerAnimPrefab)
        .Field("transformToHumanAnimPrefab", &DasherSpecial::transformToHumanAnimPrefab)
        .Field("baseDamage", &DasherSpecial::baseDamage, engine::FieldRange::AtLeast(0))
        .Field("baseKnockback", &DasherSpecial::baseKnockback, engine::FieldRange::AtLeast(0))
        .Field("baseDuration", &DasherSpecial::baseDuration, engine::FieldRange::Between(0, 600))
        .Field("warningDuration", &DasherSpecial::warningDuration, engine::FieldRange::Between(0, 600))
        .Field("timeToActivate", &DasherSpecial::timeToActivate, engine::FieldRange::Between(0.1, 3600))
        .Field("moveSpeedMultiplier", &DasherSpecial::moveSpeedMultiplier, engine::FieldRange::Between(0, 20))
        .Field("transformToDeerSFX", &DasherSpecial::transformToDeerSFX)
        .Field("transformToHumanSFX", &DasherSpecial::transformToHumanSFX)
        .Field("transformWarningSFX", &DasherSpecial::transformWarningSFX)
        .Field("projectiles", &DasherSpecial::projectiles, engine::FieldRange::Between(0, 100))
        .Field("projectilePrefab", &DasherSpecial::projectilePrefab)
        .Field("firepoint", &DasherSpecial::firepoint)
        .Field("shootCD", &DasherSpecial::shootCD, engine::FieldRange::Between(0.01, 600))
        .Field("projDamageMultiplier", &DasherSpecial::projDamageMultiplier, engine::FieldRange::AtLeast(0));
}

namespace {
float StatOn(const PlayerController* p, StatType type, float value) {
    // Without a player or a stats holder the value passes through unchanged, so damage and
    // knockback fall back to their base numbers.
    const StatsHolder* stats = p ? p->stats.get() : nullptr;
    return stats ? (*stats)[type].Modify(value) : value;
}

// Attached to the body at its origin, unscaled, and off until used.
engine::GameObject* AttachOff(const engine::GameObject* prefab, engine::Transform* body) {
    // A null result is passed on to the fields, which is why their later uses test them first.
    if (!prefab || !body) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab, body);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    go->SetActive(false);
    return go;
}
}  // namespace

int32_t DasherSpecial::finalDamage() const {
    const PlayerController* p = player.get();
    // Rounding down happens once, after both stats. If MoveSpeed turns 100 into 112.5 and
    // SummonDamage doubles that, the result is 225; rounding in between would give 224.
    return static_cast<int32_t>(
        std::floor(StatOn(p, StatType::SummonDamage, StatOn(p, StatType::MoveSpeed, static_cast<float>(baseDamage)))));
}

int32_t DasherSpecial::finalKnockback() const {
    const int32_t scaled =
        static_cast<int32_t>(std::floor(StatOn(player.get(), StatType::CharacterSize, static_cast<float>(baseKnockback))));
    // A size stat that shrinks 10 to 7.5 would floor to 7; the larger value, 10, is kept.
    return std::max(baseKnockback, scaled);
}

bool DasherSpecial::PlayerDown() const {
    const PlayerController* p = player.get();
    const PlayerHealth* h = p && p->playerHealth ? p->playerHealth->GetComponent<PlayerHealth>() : nullptr;
    // A missing player counts as down, which lets Update and Fire dereference player without
    // another test. A player without a health component counts as standing.
    return !p || (h && h->hp() == 0);
}

void DasherSpecial::Start() {
    player = PlayerController::Instance.get();
    PlayerController* p = player.get();
    if (!p) return;
    flasher = p->gameObject()->GetComponentInChildren<PlayerFlasher>(true);
    engine::Transform* body = p->playerSprite ? p->playerSprite->transform() : nullptr;
    if (body) spriteTrail = body->gameObject()->GetComponentInChildren<SpriteTrail>(true);
    if (engine::GameObject* hb = AttachOff(hitboxPrefab.get(), body)) {
        hitbox = hb->GetComponent<HarmfulOnContact>();
        knockback = hb->GetComponent<Knockback>();
    }
    transformToDeerAnim = AttachOff(transformToDeerAnimPrefab.get(), body);
    transformToHumanAnim = AttachOff(transformToHumanAnimPrefab.get(), body);
    OP = ObjectPooler::SharedInstance;
    // The pool entry is keyed by the prefab's name, and Fire must ask for it under that same name.
    if (ObjectPooler* op = OP.get(); op && projectilePrefab) op->AddObject(projectilePrefab->name, projectilePrefab.get(), 100, true);
    PC = PauseController::SharedInstance;
}

void DasherSpecial::Update() {
    if (PlayerDown()) return;
    PlayerController* p = player.get();
    const float dt = engine::Time::deltaTime;
    if (!_isTransformed) {
        _transformTimer += dt;
        if (_transformTimer > timeToActivate) {
            // Subtracting instead of zeroing carries the overshoot into the next countdown: a
            // timer of 10.03 with timeToActivate 10 leaves 0.03. The timer stands still during the
            // deer phase.
            _transformTimer -= timeToActivate;
            StartCoroutine(Transformation());
        }
        return;
    }
    // The player's own movement is switched off; the deer carries the body instead.
    if (p->playerSprite) {
        const engine::Vector3 at = p->playerSprite->transform()->position();
        // The step starts from the sprite's position and scales with frame time. A moveVec of
        // length 1, multiplier 1.75, speed 4 and a frame of 0.02 seconds move the player 0.14
        // units.
        p->SetPosition(at + p->moveVec * (moveSpeedMultiplier * p->finalMoveSpeed() * dt));
    }
    _shootTimer += dt;
    if (_shootTimer >= shootCD) {
        // The remainder is kept, so the average rate follows shootCD. At most one volley leaves
        // per frame, even after a long one.
        _shootTimer -= shootCD;
        Fire();
    }
}

void DasherSpecial::Fire() {
    ObjectPooler* op = OP.get();
    if (!op || !projectilePrefab) return;
    const engine::Vector3 from = firepoint ? firepoint->position() : player->transform()->position();
    for (int32_t i = 0; i < projectiles; ++i) {
        engine::GameObject* go = op->GetPooledObject(projectilePrefab->name);
        // When the pool has nothing to give, the volley ends with the projectiles already sent.
        if (!go) return;
        go->transform()->SetPosition(from);
        go->SetActive(true);
        // Damage is written on each use because a pooled object may still hold the value from an
        // earlier shot. It is computed from the current stats, unlike the hitbox damage, which is
        // fixed when the deer phase begins.
        if (auto* proj = go->GetComponent<Projectile>()) proj->SetDamage(projDamageMultiplier * static_cast<float>(finalDamage()));
    }
}

engine::Routine DasherSpecial::Transformation() {
    engine::Ref<PlayerController> who = player;
    PlayerHealth* health = who->playerHealth ? who->playerHealth->GetComponent<PlayerHealth>() : nullptr;
    // Nothing has been switched yet, so the player simply stays human. Update has already deducted
    // the countdown, and the next attempt comes after another one.
    if (!health) co_return;
    if (PauseController* pc = PC.get()) pc->Pause(kFreeze);
    // Set before the first wait, so that Update stops counting towards another transformation
    // while this one runs.
    _isTransformed = true;
    Gun* gun = who->gun.get();
    ShowGun(gun, false);
    if (HarmfulOnContact* hb = hitbox.get()) {
        hb->damageAmount = finalDamage();
        if (Knockback* kb = knockback.get()) kb->knockbackForce = static_cast<float>(finalKnockback());
        hb->gameObject()->SetActive(true);
    }
    if (engine::GameObject* a = transformToDeerAnim.get()) a->SetActive(true);
    // The holds are locals of the coroutine and live across its waits. Three are released by hand
    // when the human form returns; this one is left until the coroutine ends.
    ToggleHold invincible(health, health->isInvincible);
    ToggleHold noAction(who.get(), who->disableAction);
    ToggleHold noMove(who.get(), who->disableMove);
    ToggleHold noAnimation(who.get(), who->disableAnimation);
    if (transformToDeerSFX) transformToDeerSFX->Play();
    co_await engine::WaitForSeconds(kFreeze);

    if (engine::Animator* anim = who->playerAnimator.get()) {
        // Clears triggers that may still be pending, so that none of them competes with Special.
        for (const char* t : {"Idle", "Run", "Walk"}) anim->ResetTrigger(t);
        anim->SetTrigger("Special");
    }
    if (SpriteTrail* trail = spriteTrail.get()) trail->SetEnabled(true);
    // Together with the warning wait below this adds up to baseDuration: with 10 and 2, the deer
    // runs 8 seconds plainly and 2 flashing.
    co_await engine::WaitForSeconds(baseDuration - warningDuration);

    if (PlayerFlasher* f = flasher.get()) f->Flash();
    if (transformWarningSFX) transformWarningSFX->Play();
    co_await engine::WaitForSeconds(warningDuration);

    // The player may have been destroyed during the waits, and the steps below dereference it.
    if (!who) co_return;
    if (PlayerFlasher* f = flasher.get()) f->StopFlash();
    ShowGun(who->gun.get(), true);
    if (HarmfulOnContact* hb = hitbox.get()) hb->gameObject()->SetActive(false);
    if (engine::GameObject* a = transformToHumanAnim.get()) a->SetActive(true);
    // Control has to come back now, not at the end of the coroutine, which still has a wait ahead.
    noAction.Release();
    noMove.Release();
    noAnimation.Release();
    if (engine::Animator* anim = who->playerAnimator.get()) {
        anim->ResetTrigger("Special");
        anim->SetTrigger("Idle");
    }
    if (SpriteTrail* trail = spriteTrail.get()) trail->SetEnabled(false);
    if (transformToHumanSFX) transformToHumanSFX->Play();
    if (PauseController* pc = PC.get()) pc->Pause(kFreeze);
    // Hands Update back to the human branch, so the next countdown already runs during the final
    // wait.
    _isTransformed = false;
    // Keeps the invincible hold alive for another half second, so the protection outlasts the deer
    // form.
    co_await engine::WaitForSeconds(kInvincibleAfter);
}

}  // namespace kelvane::Player
