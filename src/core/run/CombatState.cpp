/*
 * Turns events of the running fight into state changes. Enter subscribes to the player's
 * experience and health, to named notifications and to the pause action, keeping all subscriptions
 * in one list; Exit clears that list, so these events switch states only while the fight is
 * current. Player input, the ammo display and the cursor are optional, and a missing one is
 * skipped.
 */
#include "core/run/CombatState.h"

#include "core/run/ChestState.h"
#include "core/run/DevilDealState.h"
#include "core/run/GunEvoMenuState.h"
#include "core/run/KillEnemiesState.h"
#include "core/NotificationExtensions.h"
#include "core/PauseController.h"
#include "core/run/PauseState.h"
#include "core/run/PlayerDeadState.h"
#include "core/run/PowerupMenuState.h"
#include "core/run/RaduvHaloState.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "player/ShootingCursor.h"

namespace kelvane {

ENGINE_TYPE(CombatState, GameState) {}

namespace {
// Observers are matched by these names, so each must equal the string its sender posts.
const std::string kChestPickup = "ChestPickup.ChestPickupEvent";
const std::string kDevilDealPickup = "DevilDealPickup.DevilDealPickupEvent";
const std::string kHaloPickup = "HaloPickup.HaloPickupEvent";
const std::string kTimeLimit = "GameTimer.TimeLimitNotification";
}  // namespace

// Gives null when there is no player input or it has no action set; Enter then leaves the pause
// action unbound.
engine::InputAction* CombatState::FindPauseAction() const {
    engine::PlayerInput* input = playerInput().get();
    if (!input || !input->actions) return nullptr;
    return input->actions->FindAction("Pause");
}

void CombatState::Enter() {
    if (Player::PlayerXP* xp = playerXP().get()) _listeners += xp->OnLevelChanged.Subscribe(this, &CombatState::OnLevelUP);
    if (Player::PlayerHealth* h = playerHealth().get()) _listeners += h->onDeath.Subscribe(this, &CombatState::OnDeath);
    _listeners += Observe(this, &CombatState::OnChestPickup, kChestPickup);
    _listeners += Observe(this, &CombatState::OnDevilDealPickup, kDevilDealPickup);
    _listeners += Observe(this, &CombatState::OnHaloPickup, kHaloPickup);
    _listeners += Observe(this, &CombatState::OnTimeLimit, kTimeLimit);
    if (engine::InputAction* pause = FindPauseAction())
        _listeners += pause->started.Subscribe(this, &CombatState::OnPauseStarted);
    // The ammo display and gamepad cursor are switched on here and off in Exit, so both belong to
    // the fight alone.
    if (engine::GameObject* ammo = mouseAmmoUI().get()) ammo->SetActive(true);
    if (Player::ShootingCursor* cursor = shootingCursor().get()) cursor->EnableGamepadCusor();
    // Clears the UI selection, so a button selected in an earlier menu does not keep the focus
    // during the fight.
    if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

void CombatState::Exit() {
    RemoveListeners();
    if (engine::GameObject* ammo = mouseAmmoUI().get()) ammo->SetActive(false);
    if (Player::ShootingCursor* cursor = shootingCursor().get()) cursor->DisableGamepadCursor();
}

// Only the subscriptions are dropped here; the ammo display and cursor are left alone, as they may
// be going away with the same scene.
void CombatState::OnDestroy() { RemoveListeners(); }

void CombatState::RemoveListeners() {
    _listeners.Clear();
}

void CombatState::OnLevelUP(int level) {
    // Only level 20 itself opens the gun evolution menu, without the level-up sound; levels 19 and
    // 21 play it and open the powerup menu.
    if (level == 20) {
        ChangeState<GunEvoMenuState>();
        return;
    }
    if (SoundEffectSO* sfx = levelUpSFX()) sfx->Play();
    ChangeState<PowerupMenuState>();
}

void CombatState::OnDeath() { ChangeState<PlayerDeadState>(); }
void CombatState::OnChestPickup(engine::Object*, NotificationArg) { ChangeState<ChestState>(); }
void CombatState::OnDevilDealPickup(engine::Object*, NotificationArg) { ChangeState<DevilDealState>(); }
void CombatState::OnHaloPickup(engine::Object*, NotificationArg) { ChangeState<RaduvHaloState>(); }
void CombatState::OnTimeLimit(engine::Object*, NotificationArg) { ChangeState<KillEnemiesState>(); }

void CombatState::OnPauseStarted(engine::InputAction::CallbackContext&) {
    // The holder is added before the switch, and Exit does not remove it, so the game stays frozen
    // after this state ends.
    if (PauseController* pc = pauseController().get()) pc->Pause();
    ChangeState<PauseState>();
}

}  // namespace kelvane
