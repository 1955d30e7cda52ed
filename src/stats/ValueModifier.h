#pragma once
// Value modifiers that observers of a tweak request append to its list. They are
// made per request and dropped after it.
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvane {

class Modifier {
public:
    explicit Modifier(int32_t sortOrder) : sortOrder(sortOrder) {}
    virtual ~Modifier() = default;
    /// Lower orders are applied first.
    int32_t sortOrder;
};

class ValueModifier : public Modifier {
public:
    using Modifier::Modifier;
    /// The running value after this modifier; fromValue is the value before any modifier.
    virtual float Modify(float fromValue, float toValue) const = 0;
};

/// What a tweak request posts: observers push their modifiers here during the post and
/// must not keep the list afterwards.
using ValueModifierList = std::vector<std::unique_ptr<ValueModifier>>;

}  // namespace kelvane
