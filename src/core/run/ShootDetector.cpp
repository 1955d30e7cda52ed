/*
 * Keeps two flags that can only go from false to true until Start runs again: one follows the
 * gun's shoot event, the other the "Fire" input action. Start clears both before subscribing, and
 * OnDestroy ends the subscriptions. A missing gun, map or action simply leaves its flag false.
 */
#include "core/run/ShootDetector.h"

#include "core/PauseController.h"
#include "engine/input/InputActionAsset.h"
#include "engine/reflect/Reflect.h"
#include "player/Gun.h"

namespace kelvane {

ENGINE_TYPE(ShootDetector, engine::Behaviour) {
    t.Field("playerGun", &ShootDetector::playerGun).Field("inputs", &ShootDetector::inputs);
}

void ShootDetector::Start() {
    _usedShooting = false;
    _usedManualShooting = false;
    if (Player::Gun* gun = playerGun.get()) _listeners += gun->OnShoot.Subscribe(this, &ShootDetector::OnShoot);
    engine::InputActionMap* map = inputs ? inputs->FindActionMap("PlayerMap") : nullptr;
    _shootAction = map ? map->FindAction("Fire") : nullptr;
    if (_shootAction) _listeners += _shootAction->performed.Subscribe(this, &ShootDetector::OnFirePerformed);
}

void ShootDetector::OnShoot() { _usedShooting = true; }

void ShootDetector::OnFirePerformed(engine::InputAction::CallbackContext&) {
    // Fire presses made while paused, for instance in a menu, do not count as shooting by hand.
    if (!PauseController::isPaused()) _usedManualShooting = true;
}

void ShootDetector::OnDestroy() {
    _listeners.Clear();
    _shootAction = nullptr;
}

}  // namespace kelvane
