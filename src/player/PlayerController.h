#pragma once
// The player character: moves from the "Move" action every frame, turns and animates
// its sprite, plays footsteps, and is the state machine whose states decide what fire
// and reload do. Everything the rest of the game needs from the player hangs off the
// live instance.
#include <string>

#include "core/BoolToggle.h"
#include "core/StateMachine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class InputAction;
class PlayerInput;
class Slider;
class SpriteRenderer;
}  // namespace engine

namespace kelvane {
class CharacterData;
class SoundEffectSO;
class StatsHolder;
}  // namespace kelvane

namespace kelvane::PowerupSystem {
class PlayerPerks;
}

namespace kelvane::Player {

class Ammo;
class Gun;
class ShootingCursor;

class PlayerController : public StateMachine {
public:
    /// The live player, set on creation.
    static inline engine::Ref<PlayerController> Instance;

    /// Raised when the player object is destroyed.
    engine::Event<> onDestroyed;
    /// Source of the named input actions.
    engine::Ref<engine::PlayerInput> playerInput;
    /// The character's sprite, on a child object.
    engine::Ref<engine::SpriteRenderer> playerSprite;
    /// Takes the triggers "Idle", "Walk" and "Run".
    engine::Ref<engine::Animator> playerAnimator;
    /// The object that carries the player's hearts (PlayerHealth).
    engine::Ref<engine::GameObject> playerHealth;
    // Buffs are an object until their component exists.
    engine::Ref<engine::GameObject> playerBuffs;
    engine::Ref<StatsHolder> stats;
    engine::Ref<Gun> gun;
    engine::Ref<Ammo> ammo;
    /// Reload progress; its parent object is shown while reloading.
    engine::Ref<engine::Slider> reloadBar;
    /// Every powerup and gun evolution is equipped through it.
    engine::Ref<PowerupSystem::PlayerPerks> playerPerks;
    /// A short-lived pushing area, switched on by KnockbackNearby.
    engine::Ref<engine::GameObject> knockbackObject;
    SoundEffectSO* reloadStartSFX = nullptr;
    SoundEffectSO* reloadEndSFX = nullptr;
    /// Base speed in world units per second.
    float movementSpeed = 8.0f;
    SoundEffectSO* footstepSFX = nullptr;
    /// The character the run started with (set by the loadout); null in scenes without one.
    CharacterData* loadedCharacter = nullptr;
    /// Seconds between footsteps while running.
    float footstepSFXCooldown = 0.3f;
    float timerFootStepSFX = 0.0f;
    /// Set by the states: 1, or the walking factor while shooting.
    float moveSpeedMultiplier = 0.0f;
    /// Face the aiming cursor instead of the way of travel.
    bool faceMouse = false;
    // Switches held by abilities and effects.
    BoolToggle disableMove{false};
    BoolToggle disableAction{false};
    BoolToggle disableAnimation{false};
    BoolToggle disableFacing{false};
    engine::Ref<ShootingCursor> SC;
    engine::InputAction* _moveAction = nullptr;
    /// This frame's movement input; z is always 0.
    engine::Vector3 moveVec;

    /// movementSpeed raised by the MoveSpeed stat.
    float finalMoveSpeed() const;
    /// Puts the sprite back at local zero and the player at (pos.x, pos.y, 0).
    void SetPosition(engine::Vector3 pos);
    /// Switches on the pushing area around the player.
    void KnockbackNearby();
    /// An action of the player's input by name, or null.
    engine::InputAction* FindAction(const std::string& name) const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Animate();
    void Face();
    bool IsDead() const;
    bool _isInstance = false;
    bool _exitedOnDisable = false;
};

}  // namespace kelvane::Player
