#pragma once
// The argument of a notification: a borrowed pointer to whatever the poster hands out
// (a boxed int, a scene object, a modifier list, a recipe), plus its type so observers
// can ask for it safely. It never owns what it points at and must not outlive the post.
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace kelvane {

class NotificationArg {
public:
    NotificationArg() = default;
    NotificationArg(std::nullptr_t) {}
    template <class T>
    NotificationArg(T* value) : _ptr(const_cast<std::remove_const_t<T>*>(value)), _type(value ? &typeid(T) : nullptr) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_const_t<T>>)
            _object = const_cast<std::remove_const_t<T>*>(value);
    }

    bool IsNull() const { return _ptr == nullptr; }
    explicit operator bool() const { return _ptr != nullptr; }

    /// The argument as a T, or null when it is something else. Engine objects convert
    /// along their class hierarchy (a Projectile reads as a Component); other types
    /// must match exactly.
    template <class T>
    T* As() const {
        using U = std::remove_const_t<T>;
        if constexpr (std::is_base_of_v<engine::Object, U>) {
            return dynamic_cast<U*>(_object);
        } else {
            if (_type && *_type == typeid(U)) return static_cast<U*>(_ptr);
            return nullptr;
        }
    }

    /// The argument as an engine object (null for other kinds).
    engine::Object* AsObject() const { return _object; }
    const void* raw() const { return _ptr; }

private:
    void* _ptr = nullptr;
    engine::Object* _object = nullptr;
    const std::type_info* _type = nullptr;
};

}  // namespace kelvane
