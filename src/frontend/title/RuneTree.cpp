#include "frontend/title/RuneTree.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "meta/PointsTracker.h"
#include "meta/RuneData.h"

namespace kelvane::Title {

using engine::FieldRange;

ENGINE_TYPE_NAMED("Title.RuneIcon", RuneIcon, engine::Behaviour) {
    t.Field("defaultData", &RuneIcon::defaultData).Field("icon", &RuneIcon::icon).Field("levelText", &RuneIcon::levelText);
}
ENGINE_TYPE_NAMED("Title.RuneDescription", RuneDescription, engine::Behaviour) {
    t.Field("icon", &RuneDescription::icon)
        .Field("cost", &RuneDescription::cost)
        .Field("title", &RuneDescription::title)
        .Field("body", &RuneDescription::body);
}
ENGINE_TYPE_NAMED("Title.RuneDescriptionSetOnSelect", RuneDescriptionSetOnSelect, engine::Behaviour) {
    t.Field("runeIcon", &RuneDescriptionSetOnSelect::runeIcon).Field("runeDescription", &RuneDescriptionSetOnSelect::runeDescription);
}
ENGINE_TYPE_NAMED("Title.RuneUnlocker", RuneUnlocker, TieredUnlockable) {
    t.Field("rune", &RuneUnlocker::rune)
        .Field("inputs", &RuneUnlocker::inputs)
        .Field("toggle", &RuneUnlocker::toggle)
        .Field("button", &RuneUnlocker::button)
        .Field("levelupSlider", &RuneUnlocker::levelupSlider)
        .Field("levelupParticles", &RuneUnlocker::levelupParticles)
        .Field("maxLevel", &RuneUnlocker::maxLevel, FieldRange::Between(0, RuneData::kMaxLevel))
        .Field("holdToUnlockTime", &RuneUnlocker::holdToUnlockTime, FieldRange::AtLeast(0));
}
ENGINE_TYPE_NAMED("Title.RuneRowUI", RuneRowUI, engine::Behaviour) {
    t.Field("levelRequirement", &RuneRowUI::levelRequirement, FieldRange::AtLeast(0)).Field("runes", &RuneRowUI::runes);
}
ENGINE_TYPE_NAMED("Title.RuneTreeUI", RuneTreeUI, engine::Behaviour) { t.Field("rows", &RuneTreeUI::rows); }

// ---- pictures and texts ----

void RuneIcon::Refresh() {
    if (engine::Image* img = icon.get()) {
        img->sprite = data ? data->icon : nullptr;
        img->color = data && data->icon ? engine::Color::white() : engine::Color{1, 1, 1, 0};
    }
    if (engine::Text* t = levelText.get()) t->text = data ? std::to_string(data->level) + "/" + std::to_string(RuneData::kMaxLevel) : "";
}

void RuneDescription::Set(RuneData* d) {
    data = d;
    if (engine::Image* img = icon.get()) {
        img->sprite = d ? d->icon : nullptr;
        img->color = d && d->icon ? engine::Color::white() : engine::Color{1, 1, 1, 0};
    }
    if (engine::Text* t = cost.get()) t->text = d ? std::to_string(d->costPerLevel) : "";
    if (engine::Text* t = title.get()) t->text = d ? d->nameString() : "";
    if (engine::Text* t = body.get()) t->text = d ? d->description() : "";
}

void RuneDescriptionSetOnSelect::OnSelect(engine::BaseEventData&) {
    RuneDescription* d = runeDescription.get();
    const RuneIcon* i = runeIcon.get();
    if (d && i) d->Set(i->data);
}

// ---- a slot ----

RuneData* RuneUnlocker::runeData() const { return rune ? rune->data : nullptr; }

int32_t RuneUnlocker::level() const {
    const RuneData* d = runeData();
    return d ? d->level : 0;
}

void RuneUnlocker::SetLevel(int32_t value) {
    if (RuneData* d = runeData()) d->level = std::clamp(value, 0, maxLevel);
    RefreshToggle();
    if (RuneIcon* i = rune.get()) i->Refresh();
    onLevel.Invoke();
}

bool RuneUnlocker::locked() const {
    const engine::Button* b = button.get();
    return !b || !b->interactable;
}

int32_t RuneUnlocker::costPerLevel() const {
    const RuneData* d = runeData();
    return d ? d->costPerLevel : 0;
}

void RuneUnlocker::RefreshToggle() {
    if (engine::Toggle* t = toggle.get()) t->interactable = level() > 0;
}

void RuneUnlocker::Start() {
    RefreshToggle();
    _inputs.Clear();
    if (!inputs) return;
    if (engine::InputAction* submit = inputs->FindAction("UI/Submit")) {
        submit->Enable();
        _inputs += submit->started.Subscribe(this, &RuneUnlocker::OnSubmit);
        _inputs += submit->canceled.Subscribe(this, &RuneUnlocker::OnSubmitReleased);
    }
    if (engine::InputAction* click = inputs->FindAction("UI/Click")) {
        click->Enable();
        // A pass-through action: every change of the button is a performed phase.
        _inputs += click->started.Subscribe(this, &RuneUnlocker::OnClick);
        _inputs += click->performed.Subscribe(this, &RuneUnlocker::OnClick);
        _inputs += click->canceled.Subscribe(this, &RuneUnlocker::OnClickReleased);
    }
}

void RuneUnlocker::OnSubmit(engine::InputAction::CallbackContext& ctx) {
    if (ctx.ReadValue<float>() != 0) StartPress();
}

void RuneUnlocker::OnClick(engine::InputAction::CallbackContext& ctx) {
    const bool down = ctx.ReadValueAsButton();
    // Started and performed may both report one press: act on the change only.
    if (down == _clickDown) return;
    _clickDown = down;
    if (!down) return StopPress();
    if (!_isPointerOn) return;
    // The click selects the slot it lands on, but the action may be heard before the
    // event system has moved the selection there.
    if (engine::Button* b = button.get(); b && b->IsInteractable() && !_isSelected) b->Select();
    StartPress();
}

void RuneUnlocker::OnDeselect(engine::BaseEventData&) {
    _isSelected = false;
    StopPress();
}

void RuneUnlocker::StartPress() {
    StopPress();
    // Only the slot the player is on, and only while its row is open and the screen
    // takes input.
    if (!_isSelected || !gameObject()->activeInHierarchy()) return;
    const engine::Button* b = button.get();
    if (!b || !b->IsInteractable()) return;
    if (engine::Toggle* t = toggle.get(); t && t->interactable) t->SetIsOn(!t->isOn);
    // The balance has to stay above the price: equal is not enough.
    if (level() < maxLevel && PointsTracker::pts() > costPerLevel()) {
        _holding = true;
        _timer = 0;
    }
}

void RuneUnlocker::StopPress() {
    _holding = false;
    _timer = 0;
    if (engine::Slider* s = levelupSlider.get()) s->SetValue(0);
}

void RuneUnlocker::Update() {
    if (!_holding) return;
    _timer += engine::Time::deltaTime;
    if (engine::Slider* s = levelupSlider.get()) s->SetValue(holdToUnlockTime > 0 ? std::min(1.0f, _timer / holdToUnlockTime) : 1.0f);
    if (_timer >= holdToUnlockTime) LevelUp();
}

void RuneUnlocker::LevelUp() {
    _holding = false;
    _timer = 0;
    if (RuneData* d = runeData()) d->level = std::min(d->level + 1, maxLevel);
    RefreshToggle();
    if (RuneIcon* i = rune.get()) i->Refresh();
    if (engine::Toggle* t = toggle.get()) t->SetIsOn(true);
    if (engine::Slider* s = levelupSlider.get()) s->SetValue(0);
    if (engine::ParticleSystem* p = levelupParticles.get()) p->Play();
    PointsTracker::SetPts(PointsTracker::pts() - costPerLevel());
    onLevel.Invoke();
}

// ---- a row ----

void RuneRowUI::Awake() {
    _levels.Clear();
    for (auto& r : runes)
        if (RuneUnlocker* u = r.get()) _levels += u->onLevel.Subscribe([this] { onLevelChanged.Invoke(); });
}

int32_t RuneRowUI::toggleIndex() const {
    for (size_t i = 0; i < runes.size(); ++i) {
        const RuneUnlocker* u = runes[i].get();
        const engine::Toggle* t = u ? u->toggle.get() : nullptr;
        if (t && t->isOn) return static_cast<int32_t>(i);
    }
    return -1;
}

void RuneRowUI::SetToggleIndex(int32_t index) {
    for (size_t i = 0; i < runes.size(); ++i) {
        RuneUnlocker* u = runes[i].get();
        engine::Toggle* t = u ? u->toggle.get() : nullptr;
        if (!t) continue;
        // One choice per row, whether or not a toggle group ties the row together.
        t->SetIsOn(static_cast<int32_t>(i) == index);
    }
}

RuneData* RuneRowUI::toggledRune() const {
    const int32_t i = toggleIndex();
    return i < 0 ? nullptr : runes[static_cast<size_t>(i)]->runeData();
}

int32_t RuneRowUI::totalLevels() const {
    int32_t sum = 0;
    for (const auto& r : runes)
        if (const RuneUnlocker* u = r.get()) sum += u->level();
    return sum;
}

void RuneRowUI::Lock() {
    for (auto& r : runes)
        if (engine::Button* b = r ? r->button.get() : nullptr) b->interactable = false;
}

void RuneRowUI::UnLock() {
    for (auto& r : runes)
        if (engine::Button* b = r ? r->button.get() : nullptr) b->interactable = true;
}

// ---- a tree ----

void RuneTreeUI::Start() {
    _rows.Clear();
    for (auto& r : rows)
        if (RuneRowUI* row = r.get()) _rows += row->onLevelChanged.Subscribe(this, &RuneTreeUI::Refresh);
    Refresh();
}

int32_t RuneTreeUI::totalLevels() const {
    int32_t sum = 0;
    for (const auto& r : rows)
        if (const RuneRowUI* row = r.get()) sum += row->totalLevels();
    return sum;
}

void RuneTreeUI::Refresh() {
    const int32_t total = totalLevels();
    for (auto& r : rows) {
        RuneRowUI* row = r.get();
        if (!row) continue;
        if (row->levelRequirement > total) row->Lock();
        else row->UnLock();
    }
}

std::vector<int32_t> RuneTreeUI::GetSelections() const {
    std::vector<int32_t> out;
    for (const auto& r : rows) out.push_back(r ? r->toggleIndex() : -1);
    return out;
}

void RuneTreeUI::SetSelections(const std::vector<int32_t>* selections) {
    if (!selections) return;
    for (size_t i = 0; i < rows.size() && i < selections->size(); ++i)
        if (RuneRowUI* row = rows[i].get()) row->SetToggleIndex((*selections)[i]);
    Refresh();
}

std::vector<RuneData*> RuneTreeUI::GetActiveRunes() const {
    std::vector<RuneData*> out;
    for (const auto& r : rows)
        if (RuneData* d = r ? r->toggledRune() : nullptr) out.push_back(d);
    return out;
}

}  // namespace kelvane::Title
