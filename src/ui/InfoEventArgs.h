#pragma once
// The payload of a menu event: which entry, which powerup.

namespace kelvane::UI {

template <class T>
struct InfoEventArgs {
    T info{};
};

}  // namespace kelvane::UI
