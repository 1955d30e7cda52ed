/*
 * Freezes enemies by flagging their AI, stopping their animator and tinting their sprite, and
 * records in an entry what is needed to undo it. Freeze creates or extends the entry, Update runs
 * it down in game time, and Release restores the target and removes the entry. Entries sit in a
 * flat list with _index mapping addresses to positions, so both must change together.
 */
#include "combat/elements/FreezeSystem.h"

#include "combat/elements/StatusVisual.h"
#include "core/NotificationExtensions.h"
#include "enemies/ai/AIComponent.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(FreezeSystem, engine::Behaviour) {
    t.Field("freezeDuration", &FreezeSystem::freezeDuration)
        .Field("freezeFXPrefab", &FreezeSystem::freezeFXPrefab)
        .Field("freezeFXLargePrefab", &FreezeSystem::freezeFXLargePrefab)
        .Field("soundFX", &FreezeSystem::soundFX)
        .Field("frozenTint", &FreezeSystem::frozenTint);
}

void FreezeSystem::Awake() {
    SharedInstance = this;
    _currentTargets.reserve(512);
    _index.reserve(512);
}

void FreezeSystem::Start() { EnsurePools(); }

void FreezeSystem::EnsurePools() {
    if (_poolsReady) return;
    _smallTag = Elements::RegisterVisualPool(OP, freezeFXPrefab.get(), 100);
    _largeTag = Elements::RegisterVisualPool(OP, freezeFXLargePrefab.get(), 100);
    // Stays false while there is no pooler, so the next Freeze tries to register again.
    _poolsReady = OP.get() != nullptr;
}

// Goes through Release instead of clearing the list, so enemies that outlive the system are not
// left frozen and tinted.
void FreezeSystem::OnDestroy() {
    while (!_currentTargets.empty()) Release(static_cast<uint32_t>(_currentTargets.size() - 1));
    if (SharedInstance.get() == this) SharedInstance = nullptr;
}

const FreezeTarget* FreezeSystem::EntryOf(const engine::GameObject* target) const {
    auto it = _index.find(target);
    if (it == _index.end()) return nullptr;
    const FreezeTarget& e = _currentTargets[it->second];
    // An entry filed under a reused address belongs to a destroyed object, so the new one there
    // does not count as frozen.
    return e.target.get() == target ? &e : nullptr;
}

bool FreezeSystem::IsFrozen(const engine::GameObject* target) const { return target && EntryOf(target); }

float FreezeSystem::RemainingOf(const engine::GameObject* target) const {
    const FreezeTarget* e = target ? EntryOf(target) : nullptr;
    return e ? e->duration : 0.0f;
}

void FreezeSystem::Freeze(engine::GameObject* target) {
    if (!target) return;
    auto* ai = target->GetComponent<AIComponent>();
    // Objects without an AIComponent cannot be frozen; the call ends without sound or
    // notification.
    if (!ai) return;
    EnsurePools();
    const bool champion = Elements::TagHas(target, "Champion");
    // Champions get a tenth: 3 s becomes 0.3 s, before durationMod is applied.
    const float base = champion ? freezeDuration / 10.0f : freezeDuration;
    auto it = _index.find(target);
    if (it != _index.end() && _currentTargets[it->second].target.get() != target) {
        // Clears out the entry of a destroyed object whose address this target now has, so the
        // target gets a full freeze of its own.
        Release(it->second);
        it = _index.end();
    }
    if (it == _index.end()) {
        // Sent before the entry exists, and only for a new freeze, not for an extension. Listeners
        // may change the list, so it is not used again in this branch.
        PostNotification(this, InflictFreezeEvent, target);
        // A reaction to the notification may have frozen or removed it already.
        if (!target->activeInHierarchy() || EntryOf(target)) {
            if (soundFX) soundFX->Play();
            return;
        }
        FreezeTarget e;
        e.target = target;
        e._key = target;
        e.duration = durationMod.Modify(base);
        e.ai = ai;
        ai->frozen = true;
        // The AI's own animator comes first; the search through the children is the fallback.
        e.animator = ai->animator ? ai->animator.get() : target->GetComponentInChildren<engine::Animator>();
        if (e.animator) e.animator->speed = 0.0f;
        e.sprite = target->GetComponentInChildren<engine::SpriteRenderer>();
        if (e.sprite) {
            // Saved only when a freeze begins. Extending one takes the other branch, so the tint
            // is never stored as the original colour.
            e.spriteColor = e.sprite->color;
            e.sprite->color = frozenTint;
        }
        e.visual = Elements::AttachVisual(OP.get(), champion ? _largeTag : _smallTag, target);
        // The size before the push is the position the new entry will get.
        _index[target] = static_cast<uint32_t>(_currentTargets.size());
        _currentTargets.push_back(std::move(e));
    } else {
        // With a base of 2 s that durationMod turns into 3 s, a second freeze changes nothing at
        // 2.5 s left but resets the time to 3 s at 1.5 s left.
        FreezeTarget& e = _currentTargets[it->second];
        // Compared before modification, so a longer freeze modifier never shortens one.
        if (base > e.duration) e.duration = durationMod.Modify(base);
    }
    if (soundFX) soundFX->Play();
}

void FreezeSystem::Release(uint32_t index) {
    FreezeTarget& e = _currentTargets[index];
    // A destroyed target has nothing to restore, but its visual and index entry still have to go.
    if (e.target) {
        if (e.ai) e.ai->frozen = false;
        if (e.animator) e.animator->speed = 1.0f;
        if (e.sprite) e.sprite->color = e.spriteColor;
    }
    Elements::ReleaseVisual(OP.get(), e.visual.get());
    _index.erase(e._key);
    const auto last = static_cast<uint32_t>(_currentTargets.size() - 1);
    if (index != last) {
        _currentTargets[index] = std::move(_currentTargets[last]);
        // The moved entry's position has changed, so lookups by its address must be pointed at the
        // new slot.
        _index[_currentTargets[index]._key] = index;
    }
    _currentTargets.pop_back();
}

void FreezeSystem::Update() {
    const float dt = engine::Time::deltaTime;
    for (size_t i = 0; i < _currentTargets.size();) {
        FreezeTarget& e = _currentTargets[i];
        engine::GameObject* go = e.target.get();
        if (go && go->activeInHierarchy()) e.duration -= dt;
        // A deactivated target is released at once, whatever time is left, so a pooled enemy does
        // not come back frozen.
        if (!go || !go->activeInHierarchy() || e.duration <= 0.0f) {
            Release(static_cast<uint32_t>(i));
            // The index stays put because Release may have moved the last entry into this slot.
            continue;
        }
        ++i;
    }
}

}  // namespace kelvane
