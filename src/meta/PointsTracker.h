#pragma once
// The points balance: earned by runs, spent on unlocks. Lives for the whole process.
#include <cstdint>

#include "engine/core/Event.h"

namespace kelvane {

class PointsTracker {
public:
    /// New balance after every assignment, including one to the same value.
    static inline engine::Event<int32_t> PointsChangedEvent;

    static int32_t pts() { return _pts; }
    static void SetPts(int32_t value) {
        _pts = value;
        PointsChangedEvent.Invoke(value);
    }

private:
    static inline int32_t _pts = 0;
};

}  // namespace kelvane
