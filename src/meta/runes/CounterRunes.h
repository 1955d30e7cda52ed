#pragma once
// Runes that count something in play (shots, status inflictions, kills, pickups,
// levels) and answer with a bonus or a heart.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "meta/Rune.h"

namespace engine {
class GameObject;
}
namespace kelvane {
class NotificationArg;
class SoundEffectSO;
}  // namespace kelvane
namespace kelvane::Player {
class PlayerFlasher;
}

namespace kelvane::RuneSystem {

/// Every shotsPerBuff-th shot pierces everything and hits bigger and harder.
class CadenceRune : public Rune {
public:
    float bonusStatsPerLevel = 0.0f;
    int32_t shotsPerBuff = 4;
    int32_t _counter = 0;

    void Init() override;
    void OnDestroy() override { _shots.Reset(); }
    bool buffed() const { return _active; }

private:
    void OnShot();
    void SetBuff(bool on);
    engine::Subscription _shots;
    bool _active = false;
};

/// Counts burns and freezes dealt; enough of them switch a bonus on, then a cooldown.
class InflictCountingRune : public Rune {
public:
    float secondsPerLevel = 1.0f;
    float cooldown = 10.0f;
    int32_t inflictsToActivate = 20;
    int32_t inflictCounter = 0;
    bool disableInflictGain = false;

    void Init() override;
    void OnDestroy() override { _inflicts.Clear(); }

protected:
    virtual engine::Routine Bonus() = 0;

private:
    void OnInflict(engine::Object*, NotificationArg);
    engine::Subscriptions _inflicts;
};

class ElementalBarrageRune : public InflictCountingRune {
public:
    float bonusStatMulti = 0.25f;

protected:
    engine::Routine Bonus() override;
};

class ElementalShieldRune : public InflictCountingRune {
public:
    SoundEffectSO* soundFX = nullptr;
    engine::Ref<Player::PlayerFlasher> playerFlasher;

protected:
    engine::Routine Bonus() override;
};

/// Enough kills and the magazine never empties for a while.
class EtherealRune : public Rune {
public:
    float durationPerLevel = 1.0f;
    int32_t killsToActivate = 50;
    int32_t _counter = 0;
    bool _isActive = false;

    void Init() override;
    void OnDestroy() override;

private:
    void OnDeath(engine::Object* sender, NotificationArg);
    engine::Routine Ethereal();
    engine::Subscription _deaths;
    bool _holding = false;
};

/// Each experience pickup starts or refreshes a short burst of speed.
class MomentumRune : public Rune {
public:
    float moveSpeedBoostPerLevel = 0.1f;
    float duration = 2.0f;
    float _timer = 0.0f;

    void Init() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPickup(engine::Object*, NotificationArg);
    void SetBoost(bool on);
    engine::Subscription _pickups;
    bool _boosted = false;
};

/// A heart drops where every killThreshold-th enemy fell.
class DropHPOnKillRune : public Rune {
public:
    engine::Ref<engine::GameObject> hpPrefab;
    int32_t baseKillThreshold = 50;
    int32_t thresholdReductionPerLevel = 5;
    int32_t _counter = 0;
    int32_t killThreshold() const { return baseKillThreshold - thresholdReductionPerLevel * level; }

    void Init() override;
    void OnDestroy() override { _deaths.Reset(); }

private:
    void OnDeath(engine::Object* sender, NotificationArg);
    engine::Subscription _deaths;
};

/// More experience from every gem, and a heart every levelPerHPDrop levels.
class GrowthRune : public Rune {
public:
    float xpMultiplierPerLevel = 0.05f;
    int32_t levelPerHPDrop = 5;
    engine::Ref<engine::GameObject> hpPrefab;

    void Init() override;
    void OnDestroy() override { _levels.Reset(); }

private:
    void OnLevel(int newLevel);
    engine::Routine DropHeart();
    engine::Subscription _levels;
};

/// Takes a copy from the pool registered under the template's name and shows it at
/// position; null when there is no pool or template.
engine::GameObject* PlaceFromPool(engine::GameObject* prefab, engine::Vector3 position);
/// Registers a growable pool of amount copies under the template's name.
void RegisterPool(engine::GameObject* prefab, int32_t amount);
/// The object's tag names an enemy ("EnemyChampion" counts).
bool IsEnemy(const engine::GameObject* go);
/// The object that died, from a death notification's sender.
engine::GameObject* DeadObject(engine::Object* sender);

}  // namespace kelvane::RuneSystem
