#pragma once
// The run's state machine: its states are components of the same object, and it holds
// every in-run object a state needs. References whose component type a later part of
// the game has not built yet are object references for now; content written against
// them stays valid once they name the component (a reference to an object may name
// one of its components).
#include <cstdint>

#include "core/StateMachine.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
class AudioClip;
class Button;
class PlayerInput;
}  // namespace engine

namespace kelvane {
class CameraRig;
class EndScreenUIC;
class HitlessDetector;
class PauseController;
class ScreenFlash;
class ShootDetector;
class SoundEffectSO;
namespace Player {
class PlayerHealth;
class PlayerXP;
class ShootingCursor;
}

// Every reference of the controller, in the order the design lists them. The list
// declares the fields, registers them and gives each state a read-only accessor.
#define KELVANE_GAME_CONTROLLER_REFS(X)                                                    \
    X(engine::Ref<engine::PlayerInput>, playerInput)                                       \
    X(engine::Ref<PauseController>, pauseController)                                       \
    X(engine::Ref<engine::GameObject>, powerupGenerator)                                   \
    X(engine::Ref<engine::GameObject>, player)                                             \
    X(engine::Ref<Player::PlayerHealth>, playerHealth)                                     \
    X(engine::Ref<Player::PlayerXP>, playerXP)                                             \
    X(engine::Ref<engine::GameObject>, playerFogRevealer)                                  \
    X(engine::Ref<CameraRig>, playerCameraRig)                                             \
    X(engine::Ref<engine::Animator>, levelupAnimator)                                      \
    X(engine::Ref<ScreenFlash>, screenFlash)                                               \
    X(engine::Ref<Player::ShootingCursor>, shootingCursor)                                 \
    X(engine::AudioClip*, battleMusic)                                                     \
    X(SoundEffectSO*, youSurvivedSFX)                                                      \
    X(SoundEffectSO*, youDiedSFX)                                                          \
    X(SoundEffectSO*, powerupMenuSFX)                                                      \
    X(SoundEffectSO*, levelUpSFX)                                                          \
    X(SoundEffectSO*, gunEvoStartSFX)                                                      \
    X(SoundEffectSO*, gunEvoMenuSFX)                                                       \
    X(SoundEffectSO*, gunEvoEndSFX)                                                        \
    X(engine::Ref<engine::GameObject>, optionsMenu)                                        \
    X(engine::Ref<engine::GameObject>, hud)                                                \
    X(engine::Ref<engine::GameObject>, chestUIController)                                  \
    X(engine::Ref<engine::GameObject>, powerupMenuPanel)                                   \
    X(engine::Ref<engine::GameObject>, powerupMenu)                                        \
    X(engine::Ref<engine::Button>, powerupRerollButton)                                    \
    X(engine::Ref<engine::GameObject>, devilDealMenuPanel)                                 \
    X(engine::Ref<engine::GameObject>, devilDealMenu)                                      \
    X(engine::Ref<engine::Button>, devilDealLeaveButton)                                   \
    X(engine::Ref<EndScreenUIC>, endScreenUIC)                                             \
    X(engine::Ref<engine::Button>, retryRunButton)                                         \
    X(engine::Ref<engine::Button>, quitToTitleButton)                                      \
    X(engine::Ref<engine::GameObject>, pauseMenu)                                          \
    X(engine::Ref<engine::Button>, pauseResumeButton)                                      \
    X(engine::Ref<engine::Button>, optionsButton)                                          \
    X(engine::Ref<engine::Button>, synergiesButton)                                        \
    X(engine::Ref<engine::Button>, giveupButton)                                           \
    X(engine::Ref<engine::GameObject>, mouseAmmoUI)                                        \
    X(engine::Ref<engine::GameObject>, powerupListUI)                                      \
    X(engine::Ref<engine::GameObject>, loadoutUI)                                          \
    X(engine::Ref<engine::GameObject>, gunEvoPanel)                                        \
    X(engine::Ref<engine::GameObject>, gunEvoMenu)                                         \
    X(engine::Ref<engine::GameObject>, haloUIPanel)                                        \
    X(engine::Ref<engine::GameObject>, haloUI)                                             \
    X(engine::Ref<engine::Button>, takeHaloButton)                                         \
    X(engine::Ref<engine::GameObject>, synergiesUIPanel)                                   \
    X(engine::Ref<engine::Button>, synergiesUIBackButton)                                  \
    X(engine::Ref<ShootDetector>, shootDetector)                                           \
    X(engine::Ref<HitlessDetector>, hitlessDetector)                                       \
    X(engine::Ref<engine::GameObject>, leaderBoardPanel)                                   \
    X(engine::Ref<engine::GameObject>, leaderboardUI)                                      \
    X(engine::Ref<engine::GameObject>, hasturUnlockedPanel)                                \
    X(engine::Ref<engine::Button>, hasturUnlockedConfirmButton)                            \
    X(engine::Ref<engine::GameObject>, ravenUnlockedPanel)                                 \
    X(engine::Ref<engine::Button>, ravenUnlockedConfirmButton)

class GameController : public StateMachine {
public:
#define KELVANE_DECLARE_FIELD(Type, name) Type name{};
    KELVANE_GAME_CONTROLLER_REFS(KELVANE_DECLARE_FIELD)
#undef KELVANE_DECLARE_FIELD
    /// Cards offered at a level-up (darkness levels may lower it).
    int32_t numPowerupChoices = 5;

    /// Readies the tweening library and the layer table before any in-run object uses them.
    void Awake() override;
    /// Opens the run.
    void Start() override;
};

}  // namespace kelvane
