#pragma once
// Rules attached to the player for a while: each buff starts listening when attached
// (to a shot, a kill, a bounce, a tweak request) and stops when detached. The perk
// action that attaches one owns it; PlayerBuffs only lists what is attached.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/Reflect.h"
#include "stats/ValueModifier.h"

namespace engine {
class GameObject;
}

namespace kelvane::Player {
class PlayerController;
}

namespace kelvane::Buffs {

class PlayerBuffs;

class Buff : public engine::Serializable {
public:
    engine::Ref<PlayerBuffs> owner;

    ~Buff() override;
    virtual void OnAttach() = 0;
    virtual void OnUnattach() = 0;

protected:
    /// The player the owner sits on (or the live one).
    Player::PlayerController* OwnerPlayer() const;
};

class PlayerBuffs : public engine::Behaviour {
public:
    /// Every attachment, in order; a buff added twice is listed twice.
    std::vector<Buff*> buffs;

    /// Lists the buff, makes this its owner and attaches it.
    void Add(Buff* buff);
    /// Drops the first listing of the buff and detaches it.
    void Remove(Buff* buff);
    /// Drops every listing without detaching; a buff being deleted calls it.
    void Forget(const Buff* buff);

    void OnDestroy() override;
};

/// Builds the modifier a damage buff adds, from the state at the moment of the hit.
class IDamageModifier : public engine::Serializable {
public:
    virtual std::unique_ptr<ValueModifier> GetMod() = 0;
};

/// Whether a damage buff applies to the damaged object.
class IBuffConditional : public engine::Serializable {
public:
    virtual bool ConditionMet(engine::GameObject* target) = 0;
};

}  // namespace kelvane::Buffs
