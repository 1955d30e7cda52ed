/*
 * Holds a countdown for each cursed Health and strikes when it ends. Curse adds the entry with its
 * visual; Update ages entries, removes those that are due and only then deals the blow, since
 * damage can set off further curses. Entries are unordered: Drop fills a gap with the last one.
 * The first live instance stays in charge, and a later one destroys its own object.
 */
#include "combat/elements/CurseSystem.h"

#include <algorithm>
#include <cmath>

#include "combat/Health.h"
#include "combat/elements/StatusVisual.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Gun.h"
#include "player/PlayerController.h"

namespace kelvane {

ENGINE_TYPE(CurseSystem, engine::Behaviour) {
    t.Field("duration", &CurseSystem::duration)
        .Field("curseDamageMultiplier", &CurseSystem::curseDamageMultiplier)
        .Field("curseFXPrefab", &CurseSystem::curseFXPrefab)
        .Field("curseBlowFXPrefab", &CurseSystem::curseBlowFXPrefab)
        .Field("soundFX", &CurseSystem::soundFX)
        .Field("blowSoundFX", &CurseSystem::blowSoundFX)
        .Field("myGun", &CurseSystem::myGun);
}

void CurseSystem::Awake() {
    if (Instance && Instance.get() != this && Instance->isLive()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Reached only by the instance that stays; a duplicate has returned above without touching the
    // shared reference.
    Instance = this;
    _cursedTargets.reserve(256);
}

void CurseSystem::Start() {
    EnsurePool();
    if (!myGun)
        if (Player::PlayerController* p = Player::PlayerController::Instance.get()) myGun = p->gun;
}

void CurseSystem::EnsurePool() {
    if (_poolReady) return;
    _fxTag = Elements::RegisterVisualPool(OP, curseFXPrefab.get(), 100);
    _blowTag = Elements::RegisterVisualPool(OP, curseBlowFXPrefab.get(), 50);
    // Ready only once a pooler is there, so Curse keeps retrying until then.
    _poolReady = OP.get() != nullptr;
}

void CurseSystem::OnDestroy() {
    while (!_cursedTargets.empty()) Drop(_cursedTargets.size() - 1);
    if (Instance.get() == this) Instance = nullptr;
}

// A gun damage of 7.3 with a multiplier of 2 gives 14.6, so 14. If myGun is empty the player's gun
// is used for this call without being stored; with no gun at all the blow deals 0.
int32_t CurseSystem::curseDamage() const {
    Player::Gun* gun = myGun.get();
    if (!gun)
        if (Player::PlayerController* p = Player::PlayerController::Instance.get()) gun = p->gun.get();
    return gun ? static_cast<int32_t>(std::floor(gun->damage() * curseDamageMultiplier)) : 0;
}

bool CurseSystem::IsCursed(const engine::GameObject* target) const {
    const Health* h = target ? target->GetComponent<Health>() : nullptr;
    if (!h) return false;
    // The key alone could match a new Health built at a destroyed one's address; requiring the
    // live reference as well rules that out.
    return std::any_of(_cursedTargets.begin(), _cursedTargets.end(), [h](const Cursed& c) { return c.key == h && c.health; });
}

std::vector<Health*> CurseSystem::cursedTargets() const {
    std::vector<Health*> out;
    for (const Cursed& c : _cursedTargets)
        if (c.health) out.push_back(c.health.get());
    return out;
}

void CurseSystem::Curse(engine::GameObject* target) {
    Health* h = target ? target->GetComponent<Health>() : nullptr;
    // A repeat neither restarts the countdown nor plays the sound nor posts the notification.
    if (!h || IsCursed(target)) return;
    EnsurePool();
    Cursed c;
    c.health = h;
    c.key = h;
    c.remaining = duration;
    c.visual = Elements::AttachVisual(OP.get(), _fxTag, target);
    _cursedTargets.push_back(std::move(c));
    if (soundFX) soundFX->Play();
    // Posted once the entry is stored, so a listener that asks IsCursed gets true.
    PostNotification(this, InflictCurseEvent, target);
}

// Overwrites the slot with the last entry, so references to it and the order of the list do not
// survive the call.
void CurseSystem::Drop(size_t index) {
    Elements::ReleaseVisual(OP.get(), _cursedTargets[index].visual.get());
    _cursedTargets[index] = std::move(_cursedTargets.back());
    _cursedTargets.pop_back();
}

void CurseSystem::Update() {
    const float dt = engine::Time::deltaTime;
    for (size_t i = 0; i < _cursedTargets.size();) {
        Cursed& c = _cursedTargets[i];
        Health* h = c.health.get();
        // A target gone or back in its pool loses its mark and its blow.
        if (!h || !h->gameObject()->activeInHierarchy()) {
            Drop(i);
            continue;
        }
        c.remaining -= dt;
        if (c.remaining > 0.0f) {
            ++i;
            continue;
        }
        // Taken before Drop, after which c refers to another entry or to none.
        engine::GameObject* go = h->gameObject();
        // Removed before the blow, so a reaction to the damage may curse this target anew, and no
        // reference into the list is held while it can grow.
        Drop(i);
        if (go->activeSelf()) {
            // Remembered so that the kill is posted only when this blow caused the death, not when
            // the target was already dead.
            const bool wasAlive = !h->isDead();
            Elements::PlaceVisual(OP.get(), _blowTag, go->transform()->position(), 0.0f);
            if (blowSoundFX) blowSoundFX->Play();
            h->TakeDamage(DamageType::Curse, curseDamage(), 1.0f);
            if (wasAlive && h->isDead()) PostNotification(this, CurseKillNotification, go);
        }
        // The blow may have cursed others (appended) or ended nothing here; the slot i
        // now holds the moved last entry, which is looked at next.
    }
}

}  // namespace kelvane
