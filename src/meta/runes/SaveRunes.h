#pragma once
// Runes that save the player once, the first time health falls to a single heart.
#include <cstdint>

#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "meta/Rune.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
namespace kelvane {
class SoundEffectSO;
}
namespace kelvane::Player {
class PlayerFlasher;
}

namespace kelvane::RuneSystem {

/// A last heart makes the player untouchable for a while, pushing enemies back.
class LastStandRune : public Rune {
public:
    float invulnDurationPerLevel = 1.0f;
    engine::Ref<engine::GameObject> knockbackObj;
    SoundEffectSO* soundFX = nullptr;
    engine::Ref<Player::PlayerFlasher> playerFlasher;
    bool active = false;

    void Init() override;
    void OnDestroy() override;

private:
    void OnHealthChanged(int hp);
    engine::Routine Stand();
    engine::Subscription _health;
    bool _holding = false;
};

/// A last heart stops the night for a breath and gives hearts back.
class SecondWindRune : public Rune {
public:
    int32_t amountHealed = 2;
    engine::Ref<engine::GameObject> knockbackObj;
    engine::Ref<engine::ParticleSystem> particleFX;
    SoundEffectSO* soundFX = nullptr;

    void Init() override;
    void OnDestroy() override;

private:
    void OnHealthChanged(int hp);
    engine::Routine Breathe();
    engine::Subscription _health;
    bool _holdingInvincible = false;
    bool _holdingPause = false;
};

/// Pushes enemies away from the player: the rune's own pushing area, or the player's.
void Knockback(Player::PlayerController* player, engine::GameObject* knockbackObj);

}  // namespace kelvane::RuneSystem
