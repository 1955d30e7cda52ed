#pragma once
// One rune of the rune trees: its texts, its cost per level, the template carrying its
// effect and the level bought so far. The level lives in the loaded asset for the
// whole process; the title screen sets it from the save and purchases raise it.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class Sprite;
}

namespace kelvane {
namespace Player {
class PlayerController;
}

class RuneData : public engine::Asset {
public:
    static constexpr int32_t kMaxLevel = 5;

    engine::Sprite* icon = nullptr;
    LocalizedString nameStringID;
    LocalizedString descriptionStringID;
    int32_t costPerLevel = 0;
    /// Template whose Rune component carries the effect.
    engine::Ref<engine::GameObject> runePrefab;
    /// Bought level; 0 = not bought.
    int32_t level = 0;

    /// Looked up at each read, in the current language.
    std::string nameString() const;
    std::string description() const;

    /// The single call through which a rune enters a run: a copy of the template,
    /// attached to the player at this asset's level.
    virtual void Apply(Player::PlayerController* player);
};

}  // namespace kelvane
