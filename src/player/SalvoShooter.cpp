/*
 * Collects targets while the player walks and spends them in one timed salvo. Update measures the
 * distance walked and calls LockOn, which adds the nearest free enemy; Shoot then starts
 * ShootSalve, which fires at the locks one after another through the base Shooter. _targets and
 * _indicators are parallel lists, so an entry at one index must be added and removed in both.
 * While _salvoRunning is set, Update and further Shoot calls do nothing.
 */
#include "player/SalvoShooter.h"

#include <algorithm>
#include <array>
#include <limits>

#include "combat/pools/ObjectPooler.h"
#include "combat/pools/TagLayerUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/Reflect.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/GunData.h"
#include "player/PlayerController.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

ENGINE_TYPE(SalvoShooter, Shooter) {
    t.Field("targetIndicatorPrefab", &SalvoShooter::targetIndicatorPrefab)
        .Field("distanceToLockOn", &SalvoShooter::distanceToLockOn)
        .Field("range", &SalvoShooter::range)
        .Field("targetAcquiredSFX", &SalvoShooter::targetAcquiredSFX);
}

namespace {

constexpr int kMaxCandidates = 250;

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

// Rounds left in the player's magazine; a player without a magazine never runs dry.
int32_t RoundsLeft(const PlayerController* player) {
    const Ammo* ammo = player ? player->ammo.get() : nullptr;
    return ammo ? ammo->amount : std::numeric_limits<int32_t>::max();
}

}  // namespace

void SalvoShooter::Init() {
    _layer = static_cast<int32_t>(TagLayerUtil::Mask(TagLayerUtil::Enemy));
    player = PlayerController::Instance;
    const PlayerController* p = player.get();
    // Starting both at the player's position keeps the first Update from counting the way from the
    // origin as distance walked.
    _lastPos = _currPos = p ? Flat(p->transform()->position()) : engine::Vector2{};
    engine::GameObject* indicator = targetIndicatorPrefab.get();
    if (ObjectPooler* pool = OP.get(); pool && indicator) pool->AddObject(indicator->name, indicator, 20, true);
}

void SalvoShooter::Update() {
    // _lastPos stands still during a salvo, so the first Update afterwards adds the straight line
    // from the old position to the new one, not the path walked.
    if (_salvoRunning) return;
    if (const PlayerController* p = player.get()) {
        _currPos = Flat(p->transform()->position());
        _distanceCtr += (_currPos - _lastPos).magnitude();
        _lastPos = _currPos;
    }
    RefreshIndicators();
    if (_distanceCtr >= distanceToLockOn) {
        // Subtracting keeps the overshoot: at 5 units per lock, 5.3 walked leaves 0.3 towards the
        // next. The distance is spent even when LockOn finds nobody. At 0, the field's default,
        // each pass tries a lock.
        _distanceCtr -= distanceToLockOn;
        LockOn();
    }
}

void SalvoShooter::RefreshIndicators() {
    // Runs backwards because erasing shifts the later entries down; those have been visited
    // already.
    for (size_t i = _targets.size(); i-- > 0;) {
        engine::Transform* target = _targets[i].get();
        engine::GameObject* indicator = i < _indicators.size() ? _indicators[i].get() : nullptr;
        if (target && target->gameObject()->activeInHierarchy()) {
            if (indicator) indicator->transform()->SetPosition(target->position());
            continue;
        }
        if (indicator) indicator->SetActive(false);
        _targets.erase(_targets.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < _indicators.size()) _indicators.erase(_indicators.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SalvoShooter::LockOn() {
    // Caps the locks at the rounds left: with 3 rounds and 3 locks no fourth is added, and an
    // empty magazine allows none.
    if (static_cast<int64_t>(_targets.size()) >= RoundsLeft(player.get())) return;

    std::array<engine::Collider2D*, kMaxCandidates> found{};
    const engine::Vector2 centre = Flat(transform()->position());
    const int n = engine::Physics2D::OverlapCircleNonAlloc(centre, range, found, _layer);
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* go = found[static_cast<size_t>(i)]->gameObject();
        if (go->tag.find("Passive") != std::string::npos) continue;
        engine::Transform* t = go->transform();
        const bool locked = std::any_of(_targets.begin(), _targets.end(),
                                        [t](const engine::Ref<engine::Transform>& r) { return r.get() == t; });
        if (locked) continue;
        // Squared distances sort the same way as real ones and need no root: enemies 2 and 3 units
        // away compare as 4 and 9.
        const float d = (Flat(t->position()) - centre).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    if (!best) return;

    _targets.emplace_back(best);
    engine::GameObject* indicator = nullptr;
    if (ObjectPooler* pool = OP.get(); pool && targetIndicatorPrefab)
        indicator = pool->GetPooledObject(targetIndicatorPrefab->name);
    // Added even when null, so that the marker list stays in step with _targets.
    _indicators.emplace_back(indicator);
    if (indicator) {
        indicator->transform()->SetPosition(best->position());
        indicator->SetActive(true);
    }
    if (targetAcquiredSFX) targetAcquiredSFX->Play();
}

void SalvoShooter::Shoot(ProjectileRecipe& recipe, engine::Vector2, int32_t count, float spread, float inaccuracy) {
    if (_salvoRunning) return;
    _salvoRunning = true;
    _shootSalveCR = StartCoroutine(ShootSalve(recipe, count, spread, inaccuracy));
    // A salvo at no target ends at once.
    if (_shootSalveCR == 0) _salvoRunning = false;
}

// The recipe is taken by value because the routine goes on after Shoot has returned, when the
// caller's reference may no longer be valid.
engine::Routine SalvoShooter::ShootSalve(ProjectileRecipe recipe, int32_t count, float spread, float inaccuracy) {
    ClearIndicators();
    const PlayerController* p = player.get();
    const StatsHolder* stats = p ? p->stats.get() : nullptr;
    const float delay = stats ? (*stats)[StatType::FireRate].ModifyInverse(0.05f) : 0.05f;
    // Iterates over a copy, since OnDisable may clear _targets while the routine waits between
    // shots.
    const std::vector<engine::Ref<engine::Transform>> targets = _targets;
    for (const engine::Ref<engine::Transform>& ref : targets) {
        engine::Transform* target = ref.get();
        if (!target) continue;
        // Checked again for each target, as the magazine can change during the waits. Skipped
        // targets cost no delay.
        if (RoundsLeft(player.get()) <= 0) continue;
        const Gun* gun = p ? p->gun.get() : nullptr;
        if (gun && gun->gunData && gun->gunData->gunshotSFX) gun->gunData->gunshotSFX->Play();
        const engine::Vector3 from = transform()->position();
        const engine::Vector3 to = target->position();
        // The qualified name matters: a plain Shoot would reach the override above, which returns
        // at once while a salvo runs.
        Shooter::Shoot(recipe, {to.x - from.x, to.y - from.y}, count, spread, inaccuracy);
        co_await engine::WaitForSeconds(delay);
    }
    _targets.clear();
    _shootSalveCR = 0;
    _salvoRunning = false;
}

void SalvoShooter::ClearIndicators() {
    for (const engine::Ref<engine::GameObject>& r : _indicators)
        if (engine::GameObject* indicator = r.get()) indicator->SetActive(false);
    _indicators.clear();
}

// If only the component is switched off, the object stays active and a running salvo finishes,
// resetting its own id and flag.
void SalvoShooter::OnDisable() {
    ClearIndicators();
    // Locks without their markers would be invisible and out of step with new markers;
    // a running salvo works from its own copy of them.
    _targets.clear();
    // Deactivating the object ends a running salvo; without this it would never end.
    if (!gameObject()->activeInHierarchy()) {
        _shootSalveCR = 0;
        _salvoRunning = false;
    }
}

}  // namespace kelvane::Player
