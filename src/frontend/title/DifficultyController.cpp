#include "frontend/title/DifficultyController.h"

#include <algorithm>

#include "enemies/DifficultyModifier.h"
#include "engine/input/InputActionAsset.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "frontend/localization/LocalizationSystem.h"
#include "meta/Loadout.h"

namespace kelvane::Title {

ENGINE_TYPE_NAMED("Title.DifficultyController", DifficultyController, engine::Selectable) {
    t.Field("inputs", &DifficultyController::inputs)
        .Field("labelTMP", &DifficultyController::labelTMP)
        .Field("descriptionTMP", &DifficultyController::descriptionTMP)
        .Field("unlockTMP", &DifficultyController::unlockTMP)
        .Field("modList", &DifficultyController::modList)
        .Field("darknessLabel", &DifficultyController::darknessLabel);
    t.Method("IncreaseDifficulty", &DifficultyController::IncreaseDifficulty);
    t.Method("DecreaseDifficulty", &DifficultyController::DecreaseDifficulty);
}

void DifficultyController::Awake() {
    engine::Selectable::Awake();
    _moveAction = inputs ? inputs->FindAction("UI/Navigate") : nullptr;
}

int DifficultyController::levelCount() const { return modList ? static_cast<int>(modList->mods.size()) : 0; }

void DifficultyController::Init(int maxDiff) {
    _maxDiffictuly = maxDiff;
    const int stored = engine::Preferences::GetInt(PreferenceKey, -1);
    SetDifficulty(stored < 0 ? maxDiff : stored);
    if (engine::Text* t = unlockTMP.get())
        t->text = "已解锁 " + std::to_string(maxDiff) + "/" + std::to_string(levelCount() - 1);
}

void DifficultyController::SetDifficulty(int diff) {
    difficulty = std::clamp(diff, 0, std::max(0, _maxDiffictuly));
    if (engine::Text* t = labelTMP.get())
        t->text = LocalizationSystem::GetLocalizedValue(darknessLabel.key) + " " + std::to_string(difficulty);
    if (engine::Text* t = descriptionTMP.get()) {
        const bool known = modList && difficulty < levelCount() && modList->mods[static_cast<size_t>(difficulty)];
        t->text = known ? modList->mods[static_cast<size_t>(difficulty)]->description() : std::string();
    }
    Loadout::difficultyLevel = difficulty;
}

void DifficultyController::IncreaseDifficulty() {
    SetDifficulty(difficulty + 1);
    engine::Preferences::SetInt(PreferenceKey, difficulty);
}

void DifficultyController::DecreaseDifficulty() {
    SetDifficulty(difficulty - 1);
    engine::Preferences::SetInt(PreferenceKey, difficulty);
}

void DifficultyController::RefreshText() { SetDifficulty(difficulty); }

void DifficultyController::OnSelect(engine::BaseEventData& e) {
    engine::Selectable::OnSelect(e);
    if (_moveAction) {
        _moveAction->Enable();
        _moveListener = _moveAction->performed.Subscribe(this, &DifficultyController::OnMovePerformed);
    }
}

void DifficultyController::OnDeselect(engine::BaseEventData& e) {
    engine::Selectable::OnDeselect(e);
    _moveListener.Reset();
}

void DifficultyController::OnDisable() {
    _moveListener.Reset();
    engine::Selectable::OnDisable();
}

void DifficultyController::OnMove(engine::AxisEventData& e) {
    if (e.moveDir == engine::MoveDirection::Left || e.moveDir == engine::MoveDirection::Right) return;
    engine::Selectable::OnMove(e);
}

void DifficultyController::OnMovePerformed(engine::InputAction::CallbackContext& ctx) {
    const float x = ctx.ReadValue<engine::Vector2>().x;
    if (x > 0.5f) IncreaseDifficulty();
    else if (x < -0.5f) DecreaseDifficulty();
}

}  // namespace kelvane::Title
