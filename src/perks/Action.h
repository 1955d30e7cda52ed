#pragma once
// What a perk effect does when its trigger fires.
#include "engine/reflect/Reflect.h"

namespace engine {
class GameObject;
}

namespace kelvane::PerkSystem {

class Action : public engine::Serializable {
public:
    /// Does the effect on the target, which may be null.
    virtual void Activate(engine::GameObject* target) = 0;
    /// One-time preparation, when the effect is first equipped. The base does nothing.
    virtual void Init();
};

}  // namespace kelvane::PerkSystem
