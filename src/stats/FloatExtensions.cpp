/*
 * Collects modifiers by posting an empty list, then folds them over the value.
 */
#include "stats/FloatExtensions.h"

#include <algorithm>

namespace kelvane {

float FloatExtensions::NotifyModifiers(float value, const std::string& name, engine::Object* notifier) {
    ValueModifierList list;
    PostNotification(notifier, name, &list);
    return Fold(value, list);
}

float FloatExtensions::Fold(float value, ValueModifierList& modifiers) {
    // Stable, so modifiers of equal sortOrder run in the order they were appended.
    std::stable_sort(modifiers.begin(), modifiers.end(),
                     [](const auto& a, const auto& b) { return a->sortOrder < b->sortOrder; });
    // From 10, adding 5 and then ×1.5 gives 15, then 20.
    float result = value;
    for (const auto& m : modifiers)
        if (m) result = m->Modify(value, result);
    return result;
}

}  // namespace kelvane
