#pragma once
// Tweak requests on a float: observers of the name append value modifiers, which are
// then applied in ascending sortOrder. The result is used once and not stored.
#include <string>

#include "core/NotificationExtensions.h"
#include "stats/Info.h"
#include "stats/ValueModifier.h"

namespace kelvane {

class FloatExtensions {
public:
    /// Posts the modifier list with notifier as the sender; returns the modified value.
    static float NotifyModifiers(float value, const std::string& name, engine::Object* notifier);
    /// Posts Info{list, e} with notifier as the sender; returns the modified value.
    template <class T>
    static float NotifyModifiers(float value, const std::string& name, engine::Object* notifier, T e) {
        ValueModifierList list;
        Info<ValueModifierList*, T> info{&list, e};
        PostNotification(notifier, name, &info);
        return Fold(value, list);
    }

    /// Sorts the modifiers by sortOrder and runs them over value.
    static float Fold(float value, ValueModifierList& modifiers);
};

}  // namespace kelvane
