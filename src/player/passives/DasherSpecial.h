#pragma once
// The periodic deer form: after timeToActivate seconds of normal play the character
// turns into a fast, invincible deer whose body harms and shoves what it runs into and
// which fires seeking projectiles, for baseDuration seconds (the last warningDuration
// of them flashing), then turns back.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace kelvane {
class HarmfulOnContact;
class Knockback;
class ObjectPooler;
class PauseController;
class SoundEffectSO;
class SpriteTrail;
}  // namespace kelvane

namespace kelvane::Player {
class PlayerController;
class PlayerFlasher;

class DasherSpecial : public engine::Behaviour {
public:
    static constexpr float kFreeze = 0.2f;
    static constexpr float kInvincibleAfter = 0.5f;

    engine::Ref<engine::GameObject> hitboxPrefab;
    engine::Ref<engine::GameObject> transformToDeerAnimPrefab;
    engine::Ref<engine::GameObject> transformToHumanAnimPrefab;
    int32_t baseDamage = 100;
    int32_t baseKnockback = 10;
    float baseDuration = 10.0f;
    float warningDuration = 2.0f;
    float timeToActivate = 10.0f;
    float moveSpeedMultiplier = 1.75f;
    SoundEffectSO* transformToDeerSFX = nullptr;
    SoundEffectSO* transformToHumanSFX = nullptr;
    SoundEffectSO* transformWarningSFX = nullptr;
    int32_t projectiles = 0;
    engine::Ref<engine::GameObject> projectilePrefab;
    /// Where the projectiles leave; the player's position when unset.
    engine::Ref<engine::Transform> firepoint;
    float shootCD = 1.0f;
    float projDamageMultiplier = 1.0f;

    // Filled on the first frame.
    engine::Ref<PlayerController> player;
    engine::Ref<PlayerFlasher> flasher;
    engine::Ref<SpriteTrail> spriteTrail;
    engine::Ref<HarmfulOnContact> hitbox;
    engine::Ref<Knockback> knockback;
    engine::Ref<engine::GameObject> transformToDeerAnim;
    engine::Ref<engine::GameObject> transformToHumanAnim;
    engine::Ref<ObjectPooler> OP;
    engine::Ref<PauseController> PC;

    bool _isTransformed = false;
    float _transformTimer = 0.0f;
    float _shootTimer = 0.0f;

    /// floor(SummonDamage on (MoveSpeed on baseDamage)).
    int32_t finalDamage() const;
    /// Never below baseKnockback.
    int32_t finalKnockback() const;

    void Start() override;
    void Update() override;

private:
    engine::Routine Transformation();
    void Fire();
    bool PlayerDown() const;
};

}  // namespace kelvane::Player
