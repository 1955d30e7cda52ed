#pragma once
#include "stats/ValueModifier.h"

namespace kelvane {

/// Adds the growth of the original value, so several of them add up (two ×1.5 give ×2).
class MultValueModifier : public ValueModifier {
public:
    MultValueModifier(int32_t sortOrder, float toMultiply) : ValueModifier(sortOrder), toMultiply(toMultiply) {}
    float Modify(float fromValue, float toValue) const override { return toValue + (toMultiply * fromValue - fromValue); }
    float toMultiply;
};

}  // namespace kelvane
