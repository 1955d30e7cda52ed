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
const std::string kChestPickup = "ChestPickup.ChestPickupEvent";
const std::string kDevilDealPickup = "DevilDealPickup.DevilDealPickupEvent";
const std::string kHaloPickup = "HaloPickup.HaloPickupEvent";
const std::string kTimeLimit = "GameTimer.TimeLimitNotification";
}  // namespace

engine::InputAction* CombatState::FindPauseAction() const {
    engine::PlayerInput* input = playerInput().get();
    if (!input || !input->actions) return nullptr;
    return input->actions->FindAction("Pause");
}

void CombatState::Enter() {
    _listening = true;
    _listenedXP = playerXP();
    if (_listenedXP) _listenedXP->OnLevelChanged.AddListener(this, &CombatState::OnLevelUP);
    _listenedHealth = playerHealth();
    if (_listenedHealth) _listenedHealth->onDeath.AddListener(this, &CombatState::OnDeath);
    AddObserver(this, &CombatState::OnChestPickup, kChestPickup);
    AddObserver(this, &CombatState::OnDevilDealPickup, kDevilDealPickup);
    AddObserver(this, &CombatState::OnHaloPickup, kHaloPickup);
    AddObserver(this, &CombatState::OnTimeLimit, kTimeLimit);
    _pauseAction = FindPauseAction();
    if (_pauseAction) _pauseAction->started.AddListener(this, &CombatState::OnPauseStarted);
    if (engine::GameObject* ammo = mouseAmmoUI().get()) ammo->SetActive(true);
    if (Player::ShootingCursor* cursor = shootingCursor().get()) cursor->EnableGamepadCusor();
    if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(nullptr);
}

void CombatState::Exit() {
    RemoveListeners();
    if (engine::GameObject* ammo = mouseAmmoUI().get()) ammo->SetActive(false);
    if (Player::ShootingCursor* cursor = shootingCursor().get()) cursor->DisableGamepadCursor();
}

void CombatState::OnDestroy() { RemoveListeners(); }

void CombatState::RemoveListeners() {
    if (!_listening) return;
    _listening = false;
    if (_listenedXP) _listenedXP->OnLevelChanged.RemoveListener(this, &CombatState::OnLevelUP);
    _listenedXP.Reset();
    if (_listenedHealth) _listenedHealth->onDeath.RemoveListener(this, &CombatState::OnDeath);
    _listenedHealth.Reset();
    RemoveObserver(this, &CombatState::OnChestPickup, kChestPickup);
    RemoveObserver(this, &CombatState::OnDevilDealPickup, kDevilDealPickup);
    RemoveObserver(this, &CombatState::OnHaloPickup, kHaloPickup);
    RemoveObserver(this, &CombatState::OnTimeLimit, kTimeLimit);
    if (_pauseAction) _pauseAction->started.RemoveListener(this, &CombatState::OnPauseStarted);
    _pauseAction = nullptr;
}

void CombatState::OnLevelUP(int level) {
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
    if (PauseController* pc = pauseController().get()) pc->Pause();
    ChangeState<PauseState>();
}

}  // namespace kelvane
