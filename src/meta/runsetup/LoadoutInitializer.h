#pragma once
// Applies the loadout to the battle scene's player on the first frame: the character
// (animations, hearts, passive, exclusive pool, HUD icon), the gun and the runes.
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace kelvane {
class CharacterData;
namespace Player {
class Gun;
class PlayerController;
class PlayerHealth;
}  // namespace Player
namespace PowerupSystem {
class PowerupGenerator;
}

class LoadoutInitializer : public engine::Behaviour {
public:
    /// Used when no character was chosen.
    CharacterData* defaultCharacter = nullptr;
    engine::Ref<Player::PlayerController> player;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<Player::PlayerHealth> playerHealth;
    engine::Ref<PowerupSystem::PowerupGenerator> powerupGenerator;
    engine::Ref<Player::Gun> gun;
    engine::Ref<engine::Image> characterIcon;
    engine::Ref<engine::Image> gunIcon;

    void Start() override;
};

}  // namespace kelvane
