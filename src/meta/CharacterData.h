#pragma once
// One playable character: its names, its looks in the run and on the character
// screen, its starting hearts, an optional passive and the powerups only it is offered.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"
#include "frontend/localization/LocalizedString.h"

namespace engine {
class AnimatorController;
class Sprite;
}  // namespace engine

namespace kelvane {
namespace PowerupSystem {
class PowerupPoolProfile;
}

class CharacterData : public engine::Asset {
public:
    LocalizedString nameStringID;
    LocalizedString descriptionStringID;
    /// The in-run sprite's animations.
    engine::AnimatorController* animController = nullptr;
    /// The icon's animations on the character screen.
    engine::AnimatorController* uiAnimController = nullptr;
    /// Large picture on the description panel.
    engine::Sprite* portrait = nullptr;
    /// Small picture on the HUD.
    engine::Sprite* icon = nullptr;
    /// Base maximum health, also the number on the description panel.
    int32_t startHP = 0;
    /// The passive ability, placed on the player at run start; optional.
    engine::Ref<engine::GameObject> passivePrefab;
    PowerupSystem::PowerupPoolProfile* exclusivePowerups = nullptr;

    /// Looked up at each read, in the current language.
    std::string nameString() const;
    std::string description() const;
};

}  // namespace kelvane
