/*
 * Turns harmful touches into lost hearts and tells listeners about the changes. Trigger and
 * collision callbacks both end in Contact, which filters the touch and hands what is left to
 * TakeDamage. Damage, healing and container changes all go through SetHP and SetSHP, which clamp
 * and raise the change events. Invincibility is a counted toggle that other components flip too,
 * so a flip made here must be undone exactly once.
 */
#include "player/PlayerHealth.h"

#include <algorithm>

#include "enemies/ai/AIComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"

namespace kelvane::Player {

ENGINE_TYPE(PlayerHealth, engine::Behaviour) {
    t.Field("player", &PlayerHealth::player)
        .Field("onHealthChangedTo", &PlayerHealth::onHealthChangedTo)
        .Field("onMaxHPChangedTo", &PlayerHealth::onMaxHPChangedTo)
        .Field("onSoulHPChangedTo", &PlayerHealth::onSoulHPChangedTo)
        .Field("onDamagePrevented", &PlayerHealth::onDamagePrevented)
        .Field("onDodged", &PlayerHealth::onDodged)
        .Field("onHealed", &PlayerHealth::onHealed)
        .Field("onGainedSHP", &PlayerHealth::onGainedSHP)
        .Field("onLostSHP", &PlayerHealth::onLostSHP)
        .Field("onHurt", &PlayerHealth::onHurt)
        .Field("onDeath", &PlayerHealth::onDeath)
        .Field("maxSHP", &PlayerHealth::maxSHP, engine::FieldRange::AtLeast(0))
        .Field("baseMaxHP", &PlayerHealth::_baseMaxHP, engine::FieldRange::AtLeast(0))
        .Field("maxHP", &PlayerHealth::_maxHP, engine::FieldRange::AtLeast(0))
        .Field("hp", &PlayerHealth::_hp)
        .Field("shp", &PlayerHealth::_shp)
        .Method("Heal", &PlayerHealth::Heal)
        .Method("AutoKill", &PlayerHealth::AutoKill);
}

void PlayerHealth::Start() {
    vulnerableTags = {"Enemy", "HarmfulToPlayer", "EProjectile"};
    if (!player) player = GetComponentInParent<PlayerController>();
    dodger = DodgeRoller(player.get());
}

void PlayerHealth::SetBaseMaxHP(int32_t value) {
    _baseMaxHP = value;
    SetMaxHP(value);
}

void PlayerHealth::SetMaxHP(int32_t value) {
    const int32_t v = std::clamp(value, int32_t{0}, kMaxHearts);
    // Soul hearts shrink first, while _maxHP still holds the old count, so the sum stays within
    // 20: going from 17 to 19 containers with 3 soul hearts leaves 1.
    SetSHP(std::clamp(_shp, int32_t{0}, kMaxHearts - v));
    const int32_t d = v - _maxHP;
    // Must be stored before SetHP, which clamps against it. With 1 of 3 hearts, 5 containers give
    // 3 hearts, while 2 containers leave the 1.
    _maxHP = v;
    if (d >= 1)
        SetHP(_hp + d);
    else
        SetHP(std::min(std::max(_hp, int32_t{1}), v));  // at v = 0 the floor of 1 gives way
    onMaxHPChangedTo.Invoke(_maxHP);
}

void PlayerHealth::SetHP(int32_t value) {
    _hp = std::clamp(value, int32_t{0}, _maxHP);
    onHealthChangedTo.Invoke(_hp);
}

void PlayerHealth::SetSHP(int32_t value) {
    const int32_t old = _shp;
    // Both events go out before _shp changes, so a listener that reads shp() here still gets the
    // old count; onSoulHPChangedTo carries the new one.
    if (value < old && old != 0)
        onLostSHP.Invoke();
    else if (value > old && old < kMaxHearts - _maxHP)
        onGainedSHP.Invoke();
    _shp = value < 0 ? 0 : std::min({value, maxSHP, kMaxHearts - _maxHP});
    onSoulHPChangedTo.Invoke(_shp);
}

void PlayerHealth::Heal(int32_t amount) {
    if (amount < 0) engine::Log::Warning("Player should not be healed a negative amount");
    SetHP(_hp + amount);
    onHealed.Invoke();
}

void PlayerHealth::TakeDamage(int32_t damage) {
    // One heart at a time, so a hit spills from soul hearts into red ones: 2 damage with 1 soul
    // heart and 3 hearts leaves 0 and 2.
    for (int32_t i = 0; i < damage; ++i) {
        if (_shp > 0)
            SetSHP(_shp - 1);
        else
            SetHP(_hp - 1);
    }
    StartCoroutine(Invincibility(kHurtInvincibility));
    onHurt.Invoke();
    if (_hp == 0) onDeath.Invoke();
}

engine::Routine PlayerHealth::Invincibility(float seconds) {
    isInvincible.Flip();
    // Counted so that OnDisable hands back just the flips this routine still owes, not those of
    // other holders.
    ++_heldInvincibility;
    co_await engine::WaitForSeconds(seconds);
    --_heldInvincibility;
    isInvincible.UnFlip();
}

void PlayerHealth::OnDisable() {
    if (gameObject()->activeInHierarchy()) return;  // routines only stop with the object
    for (; _heldInvincibility > 0; --_heldInvincibility) isInvincible.UnFlip();
}

void PlayerHealth::AutoKill() {
    SetHP(0);
    onDeath.Invoke();
}

void PlayerHealth::RemoveVulnerability(const std::string& tag) {
    // Exact match here, whereas CheckIfVulnerable searches inside the tag: with "Enemy" removed, a
    // tag containing "EProjectile" still hurts.
    auto it = std::find(vulnerableTags.begin(), vulnerableTags.end(), tag);
    if (it != vulnerableTags.end()) vulnerableTags.erase(it);
}

bool PlayerHealth::CheckIfVulnerable(const std::string& tag) const {
    for (const auto& fragment : vulnerableTags)
        if (tag.find(fragment) != std::string::npos) return true;
    return false;
}

void PlayerHealth::Contact(engine::GameObject* other) {
    if (!other || !CheckIfVulnerable(other->tag) || isInvincible.value()) return;
    if (isProtected) {
        isProtected = false;
        onDamagePrevented.Invoke();
        return;
    }
    if (dodger.Roll()) {
        onDodged.Invoke();
        return;
    }
    const AIComponent* ai = other->GetComponent<AIComponent>();
    // Set before the damage, so an onDeath listener can already read what the player died to.
    lastHarm = other;
    TakeDamage(ai ? ai->damageToPlayer : 1);
}

void PlayerHealth::OnTriggerEnter2D(engine::Collider2D* other) {
    if (other) Contact(other->gameObject());
}

void PlayerHealth::OnCollisionEnter2D(const engine::Collision2D& collision) { Contact(collision.gameObject); }

}  // namespace kelvane::Player
