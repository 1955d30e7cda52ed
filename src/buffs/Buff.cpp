/*
 * Keeps the player's list of buffs and each buff's link back to it in step, so that either side
 * can go first: a buff being deleted strikes itself from the list, and a list being destroyed
 * detaches what it still holds.
 */
#include "buffs/Buff.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "player/PlayerController.h"

namespace kelvane::Buffs {

ENGINE_TYPE(Buff, void) {}
ENGINE_TYPE(IDamageModifier, void) {}
ENGINE_TYPE(IBuffConditional, void) {}
ENGINE_TYPE(PlayerBuffs, engine::Behaviour) {}

Buff::~Buff() {
    if (PlayerBuffs* o = owner.get()) o->Forget(this);
}

Player::PlayerController* Buff::OwnerPlayer() const {
    if (PlayerBuffs* o = owner.get())
        if (auto* p = o->GetComponentInParent<Player::PlayerController>()) return p;
    return Player::PlayerController::Instance.get();
}

void PlayerBuffs::Add(Buff* buff) {
    if (!buff) return;
    buffs.push_back(buff);
    // The owner is set before OnAttach, which may look up the player through it.
    buff->owner = this;
    buff->OnAttach();
}

void PlayerBuffs::Remove(Buff* buff) {
    auto it = std::find(buffs.begin(), buffs.end(), buff);
    if (it == buffs.end()) return;
    // Unlisted before detaching, so a nested Remove from OnUnattach cannot find this same listing
    // again.
    buffs.erase(it);
    buff->OnUnattach();
}

void PlayerBuffs::Forget(const Buff* buff) { std::erase(buffs, buff); }

void PlayerBuffs::OnDestroy() {
    // Detaching may remove others from the list; work on a copy.
    const std::vector<Buff*> listed = std::move(buffs);
    buffs.clear();
    for (Buff* b : listed) b->OnUnattach();
}

}  // namespace kelvane::Buffs
