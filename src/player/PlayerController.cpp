/*
 * Runs the live player: Awake claims the instance and enters the idle state, and Update reads the
 * input, then moves, animates and turns the sprite. The states steer this through
 * moveSpeedMultiplier and faceMouse, while the disable toggles switch off single steps. Disabling
 * the component exits the current state without replacing it, and enabling it again re-enters the
 * same state. A duplicate never sets _isInstance, which keeps it out of the updates and the
 * destroy event.
 */
#include "player/PlayerController.h"

#include "combat/CombatPlayer.h"
#include "core/PauseController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/Ammo.h"
#include "player/DisabledState.h"
#include "player/Gun.h"
#include "player/IdleState.h"
#include "player/PlayerHealth.h"
#include "player/ReloadState.h"
#include "player/ShootingCursor.h"
#include "player/ShootingState.h"
#include "stats/StatsHolder.h"

namespace kelvane::Player {

using engine::Vector3;

ENGINE_TYPE(PlayerController, StateMachine) {
    t.Field("onDestroyed", &PlayerController::onDestroyed)
        .Field("playerInput", &PlayerController::playerInput)
        .Field("playerSprite", &PlayerController::playerSprite)
        .Field("playerAnimator", &PlayerController::playerAnimator)
        .Field("playerHealth", &PlayerController::playerHealth)
        .Field("playerBuffs", &PlayerController::playerBuffs)
        .Field("stats", &PlayerController::stats)
        .Field("gun", &PlayerController::gun)
        .Field("ammo", &PlayerController::ammo)
        .Field("reloadBar", &PlayerController::reloadBar)
        .RefField<"PlayerPerks">("playerPerks", &PlayerController::playerPerks)
        .Field("knockbackObject", &PlayerController::knockbackObject)
        .Field("reloadStartSFX", &PlayerController::reloadStartSFX)
        .Field("reloadEndSFX", &PlayerController::reloadEndSFX)
        .Field("movementSpeed", &PlayerController::movementSpeed, engine::FieldRange::AtLeast(0))
        .Field("footstepSFX", &PlayerController::footstepSFX)
        .Field("footstepSFXCooldown", &PlayerController::footstepSFXCooldown, engine::FieldRange::AtLeast(0))
        .Method("KnockbackNearby", &PlayerController::KnockbackNearby);
}

float PlayerController::finalMoveSpeed() const {
    const StatsHolder* s = stats.get();
    // Without a stats holder the base speed applies unchanged.
    return s ? (*s)[StatType::MoveSpeed].Modify(movementSpeed) : movementSpeed;
}

void PlayerController::SetPosition(Vector3 pos) {
    if (engine::SpriteRenderer* sprite = playerSprite.get()) sprite->transform()->SetLocalPosition({0, 0, 0});
    transform()->SetPosition({pos.x, pos.y, 0});
}

void PlayerController::KnockbackNearby() {
    if (engine::GameObject* k = knockbackObject.get()) k->SetActive(true);
}

engine::InputAction* PlayerController::FindAction(const std::string& name) const {
    engine::PlayerInput* input = playerInput.get();
    if (!input || !input->actions) return nullptr;
    // PlayerMap is searched first, so an action of the same name in another map cannot win over
    // the player's own. The whole asset is the fallback.
    if (engine::InputActionMap* map = input->actions->FindActionMap("PlayerMap"))
        if (engine::InputAction* a = map->FindAction(name)) return a;
    return input->actions->FindAction(name);
}

void PlayerController::Awake() {
    if (PlayerController* other = Instance.get(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    SetCombatPlayer(this);
    _isInstance = true;
    ChangeState<IdleState>();
    _moveAction = FindAction("Move");
}

// Disabling left the state without changing it; coming back takes its inputs up again.
void PlayerController::OnEnable() {
    // On the first enable the flag is still false, so Enter is not called here on top of the
    // ChangeState in Awake.
    if (!_exitedOnDisable) return;
    _exitedOnDisable = false;
    if (State* s = CurrentState()) s->Enter();
}

void PlayerController::Start() { SC = ShootingCursor::Instance; }

void PlayerController::OnDisable() {
    if (!_isInstance) return;
    if (State* s = CurrentState()) {
        // Exit lets the state drop its input listeners, as IdleState does. It stays the current
        // state, which is what OnEnable relies on.
        s->Exit();
        _exitedOnDisable = true;
    }
}

void PlayerController::OnDestroy() {
    // A destroyed duplicate stays silent, since listeners would otherwise take it for the loss of
    // the live player.
    if (_isInstance) onDestroyed.Invoke();
}

void PlayerController::Update() {
    if (!_isInstance) return;
    engine::Vector2 input = _moveAction ? _moveAction->ReadValue<engine::Vector2>() : engine::Vector2{};
    // Stored before the pause and death check, so moveVec follows the input even in frames where
    // the player does not move.
    moveVec = {input.x, input.y, 0};

    if (PauseController::isPaused() || IsDead()) return;

    if (!disableMove.value()) {
        engine::SpriteRenderer* sprite = playerSprite.get();
        // Starts from the sprite's world position, so an offset the sprite has gained from its
        // parent is carried into the player. With the player at x 2 and the sprite 0.5 to the
        // right, the move starts at 2.5, and SetPosition then returns the sprite to local zero.
        // The position must therefore be read before that call.
        Vector3 from = sprite ? sprite->transform()->position() : transform()->position();
        // Full input to the right at multiplier 1, speed 8 and a frame of 0.02 seconds moves the
        // player 0.16 units.
        Vector3 to = from + moveVec * (moveSpeedMultiplier * finalMoveSpeed() * engine::Time::deltaTime);
        SetPosition(to);
    }
    if (!disableAnimation.value()) Animate();
    if (!disableFacing.value()) Face();
}

bool PlayerController::IsDead() const {
    engine::GameObject* holder = playerHealth.get();
    const PlayerHealth* health = holder ? holder->GetComponent<PlayerHealth>() : nullptr;
    // A missing health object or component counts as alive.
    return health && health->hp() == 0;
}

void PlayerController::Animate() {
    engine::Animator* anim = playerAnimator.get();
    // The limit is on the squared length, so input shorter than 0.00001 counts as standing. Locked
    // movement also shows Idle, even with the stick held.
    if (moveVec.sqrMagnitude() < 1e-10f || disableMove.value()) {
        if (anim) {
            // Opposing triggers are reset before the new one is set, so one left pending from an
            // earlier frame cannot pull the animator back.
            anim->ResetTrigger("Run");
            anim->ResetTrigger("Walk");
            anim->SetTrigger("Idle");
        }
        return;
    }
    if (anim) anim->ResetTrigger("Idle");
    if (moveSpeedMultiplier >= 1.0f) {
        if (anim) {
            anim->ResetTrigger("Walk");
            anim->SetTrigger("Run");
        }
        timerFootStepSFX += engine::Time::deltaTime;
        if (timerFootStepSFX > footstepSFXCooldown) {
            // Subtracting keeps the remainder for an even rhythm: 0.31 with a cooldown of 0.3
            // leaves 0.01 for the next step.
            timerFootStepSFX -= footstepSFXCooldown;
            if (footstepSFX) footstepSFX->Play();
        }
    } else if (anim) {
        anim->ResetTrigger("Run");
        anim->SetTrigger("Walk");
    }
}

void PlayerController::Face() {
    float direction = moveVec.x;
    if (faceMouse) {
        ShootingCursor* cursor = SC.get();
        direction = cursor ? cursor->WorldPoint().x - transform()->position().x : 0.0f;
    }
    // No sideways direction, or no cursor while facing the mouse, keeps the last facing.
    if (direction == 0.0f) return;
    engine::SpriteRenderer* sprite = playerSprite.get();
    if (!sprite) {
        engine::Log::Error("No sprite renderer on player");
        return;
    }
    sprite->flipX = direction < 0;
}

ENGINE_RESET(PlayerController, Instance);

}  // namespace kelvane::Player
