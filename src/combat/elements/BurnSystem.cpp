/*
 * Keeps burns in two flat lists: entries, one per target, and applications, each naming its entry
 * by index; _index maps an object's address to its entry. Burn adds to them, and Update first
 * expires applications, then deals the ticks. An entry's damage must equal the sum of its
 * applications, and removal moves the last entry into the gap, so stored indices have to follow
 * it.
 */
#include "combat/elements/BurnSystem.h"

#include <cmath>

#include "combat/Health.h"
#include "combat/elements/StatusVisual.h"
#include "core/NotificationExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"

namespace kelvane {

ENGINE_TYPE(BurnSystem, engine::Behaviour) {
    t.Field("burnFXPrefab", &BurnSystem::burnFXPrefab)
        .Field("burnFXOPTag", &BurnSystem::burnFXOPTag)
        .Field("baseBurnDuration", &BurnSystem::baseBurnDuration)
        .Field("igniteSoundFX", &BurnSystem::igniteSoundFX);
}

void BurnSystem::Awake() {
    SharedInstance = this;
    // Room for a large crowd up front, so a wave catching fire does not grow the lists.
    _currentTargets.reserve(512);
    _applications.reserve(1024);
    _index.reserve(512);
}

void BurnSystem::Start() { EnsurePool(); }

// Called from Start and again from Burn, because the pooler may not exist yet at either point; it
// retries until there is one, then registers once.
void BurnSystem::EnsurePool() {
    if (_poolReady) return;
    if (!OP) OP = ObjectPooler::SharedInstance;
    if (!OP) return;
    if (burnFXPrefab) OP->AddObject(burnFXOPTag, burnFXPrefab.get(), 100, true);
    _poolReady = true;
}

void BurnSystem::OnDestroy() {
    for (BurnTarget& e : _currentTargets) Elements::ReleaseVisual(OP.get(), e.visual.get());
    _currentTargets.clear();
    _applications.clear();
    _index.clear();
    // Cleared only if it still points here, so a newer instance that took over in Awake keeps its
    // place.
    if (SharedInstance.get() == this) SharedInstance = nullptr;
}

const BurnTarget* BurnSystem::EntryOf(const engine::GameObject* target) const {
    auto it = _index.find(target);
    if (it == _index.end()) return nullptr;
    const BurnTarget& e = _currentTargets[it->second];
    // A destroyed target's address may be reused before the next update notices.
    return e.target.get() == target ? &e : nullptr;
}

bool BurnSystem::IsBurning(const engine::GameObject* target) const { return target && EntryOf(target); }

// Raises the sum and records the share together, so expiry can subtract exactly what was added.
// The duration is read now; later changes to the multiplier do not affect running applications.
void BurnSystem::AddApplication(uint32_t entry, int32_t damage) {
    _currentTargets[entry].damage += damage;
    _applications.push_back({entry, damage, burnDuration()});
}

void BurnSystem::Burn(engine::GameObject* target, int32_t burnDamage) {
    if (!target || target->tag == "Player") return;
    EnsurePool();
    auto it = _index.find(target);
    // The address now belongs to a different object than the one that was burning. The old entry
    // goes, so the newcomer does not inherit its damage.
    if (it != _index.end() && _currentTargets[it->second].target.get() != target) {
        RemoveEntry(it->second);
        it = _index.end();
    }
    if (it != _index.end()) {
        // Burns of 3 and 5 tick for 8 together until the first one expires, then for 5. The flame
        // and the ignite sound are not repeated.
        AddApplication(it->second, burnDamage);
    } else if (Health* health = target->GetComponent<Health>()) {
        BurnTarget e;
        e.target = target;
        e.health = health;
        e._key = target;
        const auto index = static_cast<uint32_t>(_currentTargets.size());
        _currentTargets.push_back(std::move(e));
        _index[target] = index;
        AddApplication(index, burnDamage);
        // Written through the list because e has been moved from.
        _currentTargets[index].visual = Elements::AttachVisual(OP.get(), burnFXOPTag, target);
        if (igniteSoundFX) igniteSoundFX->Play();
    } else {
        engine::Log::Warning("No health attached to burn target: {}", target->name);
    }
    // Posted last, so a listener already sees the new damage; a target without Health is announced
    // too.
    PostNotification(this, InflictBurnEvent, target);
}

void BurnSystem::RemoveEntry(uint32_t index) {
    BurnTarget& gone = _currentTargets[index];
    Elements::ReleaseVisual(OP.get(), gone.visual.get());
    // Erased by _key because the target reference may already be null.
    _index.erase(gone._key);
    const auto last = static_cast<uint32_t>(_currentTargets.size() - 1);
    // Applications of the removed entry end with it; those of the moved one follow it.
    for (size_t a = 0; a < _applications.size();) {
        // Tested before the renumbering below, which would otherwise give the moved entry's
        // applications the index being deleted. Removing entry 1 of 4 deletes the applications
        // marked 1 and turns those marked 3 into 1.
        if (_applications[a].entry == index) {
            _applications[a] = _applications.back();
            _applications.pop_back();
            continue;
        }
        if (_applications[a].entry == last) _applications[a].entry = index;
        ++a;
    }
    if (index != last) {
        _currentTargets[index] = std::move(_currentTargets[last]);
        _index[_currentTargets[index]._key] = index;
    }
    _currentTargets.pop_back();
}

void BurnSystem::Update() {
    const float dt = engine::Time::deltaTime;
    // Expiry runs before the ticks, so a tick counts only applications still running. The last one
    // fills the gap and a stays put, so that one is aged in this pass as well.
    for (size_t a = 0; a < _applications.size();) {
        Application& app = _applications[a];
        app.remaining -= dt;
        if (app.remaining <= 0.0f) {
            _currentTargets[app.entry].damage -= app.damage;
            _applications[a] = _applications.back();
            _applications.pop_back();
            continue;
        }
        ++a;
    }
    for (size_t i = 0; i < _currentTargets.size();) {
        BurnTarget& e = _currentTargets[i];
        engine::GameObject* go = e.target.get();
        // A target that left the scene or went back to its pool stops burning at once,
        // so it comes back clean.
        if (!go || !go->activeInHierarchy()) {
            RemoveEntry(static_cast<uint32_t>(i));
            continue;
        }
        if (e._tickIn < 0.0f) {
            // The frame's wait after the burn began is over: the first check.
            if (e.damage <= 0) {
                RemoveEntry(static_cast<uint32_t>(i));
                continue;
            }
            // The first tick comes a second after this check. An application of 4.1 s therefore
            // covers four ticks, the spare 0.1 s absorbing the frame spent waiting.
            e._tickIn = 1.0f;
        } else {
            e._tickIn -= dt;
            if (e._tickIn <= 0.0f) {
                // Stacks are summed before the multiplier and rounded down once: a result of 8.75
                // deals 8.
                const auto damage = static_cast<int32_t>(std::floor(burnDamageMultiplier.Modify(static_cast<float>(e.damage))));
                e.health->TakeDamage(DamageType::Burn, damage, 1.0f);
                // The damage may have sent the target to its pool or run a burn elsewhere.
                if (i >= _currentTargets.size() || _currentTargets[i].target.get() != go) continue;
                // Fetched again, since the damage may have led to a Burn that grew the list and
                // left e dangling.
                BurnTarget& after = _currentTargets[i];
                if (!go->activeInHierarchy() || after.damage <= 0) {
                    RemoveEntry(static_cast<uint32_t>(i));
                    continue;
                }
                // Adding instead of assigning keeps the rhythm: a tick that came 0.02 s late waits
                // 0.98 s for the next.
                after._tickIn += 1.0f;
            }
        }
        ++i;
    }
}

}  // namespace kelvane
