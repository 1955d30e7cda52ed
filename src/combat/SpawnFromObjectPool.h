#pragma once
// Spawns a copy from the shared pool at this object's position; bound to scene events
// (animation or button events). It registers nothing: the tag must already exist.
#include <string>

#include "engine/core/Component.h"

namespace kelvane {

class SpawnFromObjectPool : public engine::Behaviour {
public:
    /// Takes a copy by tag, moves it here and activates it.
    void Spawn(const std::string& objectPoolTag);
};

}  // namespace kelvane
