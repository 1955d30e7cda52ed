/*
 * Registers the controller's references for reflection and starts the run. Awake prepares tweening
 * and the layer table, and Start then enters InitState, so the first state finds both ready.
 */
#include "core/run/GameController.h"

#include "frontend/audio/SoundEffectSO.h"
#include "combat/pools/TagLayerUtil.h"
#include "core/run/CameraRig.h"
#include "core/run/HitlessDetector.h"
#include "core/run/InitState.h"
#include "core/PauseController.h"
#include "core/run/ShootDetector.h"
#include "frontend/EndScreenUIC.h"
#include "fx/ScreenFlash.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/PlayerInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "player/PlayerHealth.h"
#include "player/PlayerXP.h"
#include "player/ShootingCursor.h"

namespace kelvane {

ENGINE_TYPE(GameController, StateMachine) {
// Expands once per list entry: hud becomes t.Field("hud", &GameController::hud). A reference added
// to the list is registered without a change here, while numPowerupChoices is outside it and needs
// its own line.
#define KELVANE_REGISTER_FIELD(Type, name) t.Field(#name, &GameController::name);
    KELVANE_GAME_CONTROLLER_REFS(KELVANE_REGISTER_FIELD)
#undef KELVANE_REGISTER_FIELD
    t.Field("numPowerupChoices", &GameController::numPowerupChoices);
}

void GameController::Awake() {
    engine::Tween::init(5000000);
    TagLayerUtil::Init();
}

void GameController::Start() { ChangeState<InitState>(); }

}  // namespace kelvane
