#pragma once
// Base of every in-run state: reaches the run controller's references through owner.
#include <type_traits>

#include "core/run/GameController.h"
#include "core/State.h"

namespace kelvane {
namespace PowerupSystem {
class Powerup;
class PowerupGenerator;
}  // namespace PowerupSystem

class GameState : public State {
public:
    /// The nearest GameController on this object or a parent, found on creation.
    engine::Ref<GameController> owner;

    /// Finds owner; a state that wakes too calls GameState::Awake first.
    void Awake() override;

#define KELVANE_DECLARE_ACCESSOR(Type, name) \
    Type name() const { return owner ? owner->name : std::type_identity_t<Type>{}; }
    KELVANE_GAME_CONTROLLER_REFS(KELVANE_DECLARE_ACCESSOR)
#undef KELVANE_DECLARE_ACCESSOR
    int32_t numPowerupChoices() const { return owner ? owner->numPowerupChoices : 0; }

protected:
    /// Back to the fight: combat while the player has hearts left, else the dead state.
    void BackToFight();
    /// One hold on the run's pause counter, and its release.
    void PauseGame();
    void UnPauseGame();
    /// The audio manager's muffling of the music while a menu is open.
    static void SetLowPass(bool on);
    /// The run's powerup generator: the controller's, else the live one.
    PowerupSystem::PowerupGenerator* generator() const;
    /// The player takes the powerup through its perks.
    void Equip(const PowerupSystem::Powerup* powerup) const;

    /// Switches the controller to the state of type T (nothing without an owner).
    template <class T>
    void ChangeState() {
        if (owner) owner->ChangeState<T>();
    }
};

}  // namespace kelvane
