#pragma once
// Base of the player's four states. Each state reaches the player through its owner and
// asks the questions the states share (is the magazine empty, may the gun be reloaded
// by hand, how far is fire pressed) here, in one place.
#include <string>

#include "core/State.h"
#include "engine/input/InputAction.h"

namespace engine {
class Animator;
class PlayerInput;
class Slider;
class SpriteRenderer;
}  // namespace engine

namespace kelvane {
class StatsHolder;
}

namespace kelvane::Player {

class Ammo;
class Gun;
class PlayerController;

class PlayerState : public State {
public:
    /// The nearest PlayerController on this object or a parent, set on creation.
    engine::Ref<PlayerController> owner;

    Ammo* ammo() const;
    engine::PlayerInput* playerInput() const;
    Gun* gun() const;
    engine::SpriteRenderer* playerSprite() const;
    engine::Animator* playerAnimator() const;
    StatsHolder* stats() const;
    engine::Slider* reloadBar() const;

    void Awake() override;

protected:
    using Context = engine::InputAction::CallbackContext;

    bool IsCurrent() const;
    static bool Paused();
    bool MagazineEmpty() const;
    bool MagazineFull() const;
    bool GunHasData() const;
    bool ManualReloadAllowed() const;
    /// Current value of "Fire" (0 when there is no such action).
    float FireValue() const;
    engine::InputAction* Action(const char* name) const;
    void StopShooting() const;
    /// Shows or hides the reload bar's parent object.
    void ShowReloadBar(bool visible) const;
};

}  // namespace kelvane::Player
