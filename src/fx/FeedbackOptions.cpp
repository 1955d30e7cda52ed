/*
 * Moves the feedback choices between the preference store, the engine's camera shake and the two
 * static flags. Apply loads them all; each setter changes the live value and stores it, so a
 * change needs no further Apply.
 */
#include "fx/FeedbackOptions.h"

#include <cmath>

#include "engine/core/ResetRegistry.h"
#include "engine/platform/Preferences.h"
#include "engine/render/CameraShake.h"

namespace kelvane {

ENGINE_RESET(FeedbackOptions, showDamageNumbers);
ENGINE_RESET(FeedbackOptions, reducedFlashes);

namespace {
// NaN, infinity, zero, negatives and values above 1 all become 1: 0.4 passes unchanged, while 0 or
// 1.5 gives full strength. Turning the shake off is therefore the job of SetCameraShake.
float ValidStrength(float factor) { return std::isfinite(factor) && factor > 0.0f && factor <= 1.0f ? factor : 1.0f; }
}  // namespace

void FeedbackOptions::Apply() {
    engine::CameraShake::SetEnabled(engine::Preferences::GetInt(CameraShakeKey, 1) == 1);
    engine::CameraShake::SetStrength(ValidStrength(engine::Preferences::GetFloat(ShakeStrengthKey, 1.0f)));
    showDamageNumbers = engine::Preferences::GetInt(DamageNumbersKey, 1) == 1;
    reducedFlashes = engine::Preferences::GetInt(ReducedFlashesKey, 0) == 1;
}

void FeedbackOptions::SetCameraShake(bool on) {
    engine::CameraShake::SetEnabled(on);
    engine::Preferences::SetInt(CameraShakeKey, on ? 1 : 0);
}

void FeedbackOptions::SetDamageNumbers(bool on) {
    showDamageNumbers = on;
    engine::Preferences::SetInt(DamageNumbersKey, on ? 1 : 0);
}

void FeedbackOptions::SetReducedFlashes(bool on) {
    reducedFlashes = on;
    engine::Preferences::SetInt(ReducedFlashesKey, on ? 1 : 0);
}

void FeedbackOptions::SetShakeStrength(float factor) {
    // Checked before both uses, so the live and the stored strength agree.
    factor = ValidStrength(factor);
    engine::CameraShake::SetStrength(factor);
    engine::Preferences::SetFloat(ShakeStrengthKey, factor);
}

}  // namespace kelvane
