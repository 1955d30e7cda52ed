/*
 * Gives the player powerups and gun evolutions by copying the asset, storing the copy and then
 * applying it. Powerups are sorted by whether their asset was taken before: first takes are
 * applied, repeats are stacked. The stored copies own the equipped effects, so they stay until
 * OnDestroy releases them.
 */
#include "powerups/PlayerPerks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/Reflect.h"
#include "player/PlayerController.h"
#include "powerups/GunEvolution.h"
#include "powerups/Powerup.h"

namespace kelvane::PowerupSystem {

ENGINE_TYPE(PlayerPerks, engine::Behaviour) { t.Field("player", &PlayerPerks::player); }

PlayerPerks::PlayerPerks() = default;
PlayerPerks::~PlayerPerks() = default;

// The assigned player wins, then one on this object or its parents, then the global instance,
// which may be null.
Player::PlayerController* PlayerPerks::Target() const {
    if (Player::PlayerController* p = player.get()) return p;
    if (Player::PlayerController* p = GetComponentInParent<Player::PlayerController>()) return p;
    return Player::PlayerController::Instance.get();
}

void PlayerPerks::Equip(const Powerup* perk) {
    if (!perk) return;
    // Must be asked before the new copy is stored, or the copy would match itself and every first
    // take would count as a repeat.
    const bool held = Has(perk);
    std::unique_ptr<Powerup> copy = engine::DeepCopy(perk);
    if (!copy) {
        engine::Log::Error("PlayerPerks: cannot copy powerup '{}'.", perk->asset()->path);
        return;
    }
    copy->SetSource(perk);
    // Stays valid after the move below, since only ownership changes hands and a growing vector
    // does not relocate the powerup itself.
    Powerup* applied = copy.get();
    // Stored before applying: an effect that fires at once may take another powerup.
    if (held) {
        _stackedCopies.push_back(std::move(copy));
        applied->ApplyStack(Target());
    } else {
        _equippedPerks.push_back(std::move(copy));
        applied->Apply(Target());
    }
}

void PlayerPerks::Equip(const GunEvolution* gunEvo) {
    if (!gunEvo) return;
    std::unique_ptr<GunEvolution> copy = engine::DeepCopy(gunEvo);
    if (!copy) {
        engine::Log::Error("PlayerPerks: cannot copy gun evolution '{}'.", gunEvo->path);
        return;
    }
    GunEvolution* applied = copy.get();
    _gunEvolutions.push_back(std::move(copy));
    applied->Apply(Target());
}

bool PlayerPerks::Has(const Powerup* perk) const {
    for (const auto& p : _equippedPerks)
        if (p->IsSame(perk)) return true;
    return false;
}

// One first take and two repeats give 3.
int PlayerPerks::TakeCount(const Powerup* perk) const {
    int n = 0;
    for (const auto& p : _equippedPerks) n += p->IsSame(perk) ? 1 : 0;
    for (const auto& p : _stackedCopies) n += p->IsSame(perk) ? 1 : 0;
    return n;
}

void PlayerPerks::OnDestroy() {
    // Copies whose player has already gone were unequipped then, and Release skips them.
    for (auto& p : _equippedPerks) p->Release();
    for (auto& p : _stackedCopies) p->Release();
    for (auto& e : _gunEvolutions) e->Release();
}

}  // namespace kelvane::PowerupSystem
