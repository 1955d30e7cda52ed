#pragma once
#include <algorithm>

#include "stats/ValueModifier.h"

namespace kelvane {

/// Keeps the running value inside [min, max].
class ClampValueModifier : public ValueModifier {
public:
    ClampValueModifier(int32_t sortOrder, float min, float max) : ValueModifier(sortOrder), min(min), max(max) {}
    float Modify(float, float toValue) const override { return std::max(min, std::min(toValue, max)); }
    float min;
    float max;
};

}  // namespace kelvane
