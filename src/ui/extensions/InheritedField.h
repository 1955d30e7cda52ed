#pragma once
// Registers a field that a generic base declares under the concrete class: &Derived::x
// names Base::x, which a type registration of Derived does not take as is.

namespace kelvane::UI {

template <class Derived, class F, class Base>
constexpr F Derived::*InheritedField(F Base::*member) {
    return static_cast<F Derived::*>(member);
}

}  // namespace kelvane::UI
