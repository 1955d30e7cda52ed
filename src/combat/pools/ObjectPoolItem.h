#pragma once
// One pool's recipe: the tag it is drawn by, the template its copies are cloned from,
// how many copies are built up front and whether it may grow.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

namespace kelvane {

struct ObjectPoolItem {
    /// Items set on the scene object by the designer are used as set there.
    ObjectPoolItem() = default;
    /// Pools registered at run time start with at least 2 copies, so two requests in a
    /// row (before the first copy is activated) get two different copies.
    ObjectPoolItem(std::string tag_, engine::GameObject* objectToPool_, int32_t amountToPool_, bool shouldExpand_)
        : tag(std::move(tag_)),
          objectToPool(objectToPool_),
          amountToPool(std::max(amountToPool_, int32_t{2})),
          shouldExpand(shouldExpand_) {}

    std::string tag;
    engine::Ref<engine::GameObject> objectToPool;
    int32_t amountToPool = 0;
    bool shouldExpand = true;
};

}  // namespace kelvane
