#pragma once
// A slot bought in levels (a rune of the rune trees).
#include <cstdint>

#include "engine/core/Component.h"

namespace kelvane {

class TieredUnlockable : public engine::Behaviour {
public:
    virtual int32_t level() const = 0;
    virtual void SetLevel(int32_t value) = 0;
};

}  // namespace kelvane
