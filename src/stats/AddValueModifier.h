#pragma once
#include "stats/ValueModifier.h"

namespace kelvane {

/// Adds a flat amount to the running value.
class AddValueModifier : public ValueModifier {
public:
    AddValueModifier(int32_t sortOrder, float toAdd) : ValueModifier(sortOrder), toAdd(toAdd) {}
    float Modify(float, float toValue) const override { return toValue + toAdd; }
    float toAdd;
};

}  // namespace kelvane
