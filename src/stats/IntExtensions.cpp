/*
 * Runs an integer through the float modifiers and floors it: 7.9 gives 7, -0.5 gives -1.
 */
#include "stats/IntExtensions.h"

namespace kelvane {

int32_t IntExtensions::NotifyModifiers(int32_t value, const std::string& name, engine::Object* notifier) {
    return static_cast<int32_t>(std::floor(FloatExtensions::NotifyModifiers(static_cast<float>(value), name, notifier)));
}

}  // namespace kelvane
