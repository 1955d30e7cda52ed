#pragma once
// Tweak requests on an integer (damage, hit points). The plain form rounds the result
// down, the form with an extra argument rounds it up.
#include <cmath>
#include <cstdint>
#include <string>

#include "stats/FloatExtensions.h"

namespace kelvane {

class IntExtensions {
public:
    /// Posts the modifier list; the modified value rounded down.
    static int32_t NotifyModifiers(int32_t value, const std::string& name, engine::Object* notifier);
    /// Posts Info{list, e}; the modified value rounded up.
    template <class T>
    static int32_t NotifyModifiers(int32_t value, const std::string& name, engine::Object* notifier, T e) {
        return static_cast<int32_t>(std::ceil(FloatExtensions::NotifyModifiers(static_cast<float>(value), name, notifier, e)));
    }
};

}  // namespace kelvane
