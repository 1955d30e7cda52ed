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
    _listenedGun = playerGun;
    if (Player::Gun* gun = _listenedGun.get()) gun->OnShoot.AddListener(this, &ShootDetector::OnShoot);
    engine::InputActionMap* map = inputs ? inputs->FindActionMap("PlayerMap") : nullptr;
    _shootAction = map ? map->FindAction("Fire") : nullptr;
    if (_shootAction) _shootAction->performed.AddListener(this, &ShootDetector::OnFirePerformed);
}

void ShootDetector::OnShoot() { _usedShooting = true; }

void ShootDetector::OnFirePerformed(engine::InputAction::CallbackContext&) {
    if (!PauseController::isPaused()) _usedManualShooting = true;
}

void ShootDetector::OnDestroy() {
    if (Player::Gun* gun = _listenedGun.get()) gun->OnShoot.RemoveListener(this, &ShootDetector::OnShoot);
    _listenedGun.Reset();
    if (_shootAction) _shootAction->performed.RemoveListener(this, &ShootDetector::OnFirePerformed);
    _shootAction = nullptr;
}

}  // namespace kelvane
