#pragma once

namespace kelvane {

/// Two values carried as one notification argument (a modifier list and what it is about).
template <class T0, class T1>
struct Info {
    T0 arg0;
    T1 arg1;
};

}  // namespace kelvane
