/*
 * Adds a list of stat changes to the player's StatsHolder and later takes the same amounts out
 * again. The forms all go through ApplyBuff and RemoveBuff and differ in what they remember
 * between the two: a stack count, an active flag, a running timer or a number of overlapping
 * routines. Each apply needs one matching remove, and statChanges must stay the same in between,
 * or the player keeps a remainder.
 */
#include "buffs/BuffPlayerStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "stats/StatsHolder.h"

namespace kelvane::Buffs {

ENGINE_TYPE(BuffPlayerStats, engine::Behaviour) {
    t.Field("statChanges", &BuffPlayerStats::statChanges)
        .Method("AddStack", &BuffPlayerStats::AddStack)
        .Method("RemoveStacks", &BuffPlayerStats::RemoveStacks)
        .Method("ApplyBuff", &BuffPlayerStats::ApplyBuff)
        .Method("RemoveBuff", &BuffPlayerStats::RemoveBuff);
}
ENGINE_TYPE(NonStackingBuff, BuffPlayerStats) {
    t.Method("ApplyNonStackBuff", &NonStackingBuff::ApplyNonStackBuff)
        .Method("RemoveNonStackBuff", &NonStackingBuff::RemoveNonStackBuff);
}
ENGINE_TYPE(TemporaryRefreshingBuff, BuffPlayerStats) {
    t.Field("duration", &TemporaryRefreshingBuff::duration, engine::FieldRange::AtLeast(0))
        .Method("Activate", &TemporaryRefreshingBuff::Activate);
}
ENGINE_TYPE(TemporaryStackingBuff, BuffPlayerStats) {
    t.Field("duration", &TemporaryStackingBuff::duration, engine::FieldRange::AtLeast(0))
        .Method("Activate", &TemporaryStackingBuff::Activate);
}

void BuffPlayerStats::Start() { Stats(); }

// Caches what it finds; a player above this object wins over the live one. While nothing is found
// it returns null, and the next call looks again.
StatsHolder* BuffPlayerStats::Stats() {
    if (!stats) {
        if (!player) player = GetComponentInParent<Player::PlayerController>();
        if (!player) player = Player::PlayerController::Instance.get();
        if (Player::PlayerController* p = player.get()) stats = p->stats;
    }
    return stats.get();
}

void BuffPlayerStats::ApplyBuff() {
    StatsHolder* s = Stats();
    if (!s) return;
    for (const StatChange& c : statChanges) {
        // Multipliers of zero or below are skipped here and in RemoveBuff alike, so the two cancel
        // out.
        if (c.isFlatMod)
            (*s)[c.type].AddFlatBonus(c.flatValue);
        else if (c.value > 0.0f)
            (*s)[c.type].AddMultiplierBonus(c.value);
    }
}

void BuffPlayerStats::RemoveBuff() {
    StatsHolder* s = Stats();
    if (!s) return;
    for (const StatChange& c : statChanges) {
        if (c.isFlatMod)
            (*s)[c.type].AddFlatBonus(-c.flatValue);
        else if (c.value > 0.0f)
            (*s)[c.type].AddMultiplierBonus(-c.value);
    }
}

void BuffPlayerStats::AddStack() {
    ++_stacks;
    ApplyBuff();
}

void BuffPlayerStats::RemoveStacks() {
    // Only AddStack counts stacks, so changes from a direct ApplyBuff are not undone here.
    for (int32_t i = 0; i < _stacks; ++i) RemoveBuff();
    _stacks = 0;
}

void NonStackingBuff::ApplyNonStackBuff() {
    if (_isActive) return;
    ApplyBuff();
    _isActive = true;
}

void NonStackingBuff::RemoveNonStackBuff() {
    if (!_isActive) return;
    RemoveBuff();
    _isActive = false;
}

void TemporaryRefreshingBuff::Activate() {
    if (_running) {
        // Restarts the wait without applying again: with duration 3, activations at 0 and 2
        // seconds end at about 5.
        _timer = 0.0f;
        return;
    }
    _running = true;
    StartCoroutine(Run());
}

engine::Routine TemporaryRefreshingBuff::Run() {
    ApplyBuff();
    _timer = 0.0f;
    while (_timer < static_cast<float>(duration)) {
        co_await engine::NextFrame();
        _timer += engine::Time::deltaTime;
    }
    RemoveBuff();
    _timer = 0.0f;
    _running = false;
}

void TemporaryRefreshingBuff::OnDisable() {
    // Switching the object off stops the routine; the changes must not stay behind.
    if (!_running) return;
    RemoveBuff();
    _timer = 0.0f;
    _running = false;
}

void TemporaryStackingBuff::Activate() { StartCoroutine(Run()); }

engine::Routine TemporaryStackingBuff::Run() {
    ApplyBuff();
    ++_active;
    // Each activation waits on its own: with duration 3, starts at 0 and 1 seconds end at about 3
    // and 4, and the changes count double from 1 to 3.
    co_await engine::WaitForSeconds(static_cast<float>(duration));
    --_active;
    RemoveBuff();
}

void TemporaryStackingBuff::OnDisable() {
    // The stopped routines do not reach their own RemoveBuff, so one is done here for each still
    // counted.
    for (; _active > 0; --_active) RemoveBuff();
}

}  // namespace kelvane::Buffs
