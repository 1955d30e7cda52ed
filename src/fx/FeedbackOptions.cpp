#include "fx/FeedbackOptions.h"

#include "engine/core/ResetRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/render/CameraShake.h"

namespace kelvane {

ENGINE_RESET(FeedbackOptions, showDamageNumbers);

void FeedbackOptions::Apply() {
    engine::CameraShake::SetEnabled(engine::Preferences::GetInt(CameraShakeKey, 1) == 1);
    showDamageNumbers = engine::Preferences::GetInt(DamageNumbersKey, 1) == 1;
}

void FeedbackOptions::SetCameraShake(bool on) {
    engine::CameraShake::SetEnabled(on);
    engine::Preferences::SetInt(CameraShakeKey, on ? 1 : 0);
}

void FeedbackOptions::SetDamageNumbers(bool on) {
    showDamageNumbers = on;
    engine::Preferences::SetInt(DamageNumbersKey, on ? 1 : 0);
}

}  // namespace kelvane
