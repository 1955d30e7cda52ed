#pragma once
// The rune trees of the title screen: a slot per rune, bought in levels by holding
// submit or the mouse button on it; rows that open as the tree fills; and the widgets
// that show a rune's picture, level and description.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/input/InputAction.h"
#include "engine/ui/EventData.h"
#include "meta/TieredUnlockable.h"

namespace engine {
class Button;
class Image;
class InputActionAsset;
class ParticleSystem;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace kelvane {
class RuneData;
}

namespace kelvane::Title {

/// A rune's picture and level.
class RuneIcon : public engine::Behaviour {
public:
    RuneData* defaultData = nullptr;
    RuneData* data = nullptr;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> levelText;

    void Awake() override { Set(defaultData); }
    void Set(RuneData* d) {
        data = d;
        Refresh();
    }
    void Refresh();
};

/// A rune's picture, cost per level, name and description.
class RuneDescription : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> cost;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;
    RuneData* data = nullptr;

    void Set(RuneData* d);
};

/// Selecting the slot shows its rune in the description.
class RuneDescriptionSetOnSelect : public engine::Behaviour, public engine::ISelectHandler {
public:
    engine::Ref<RuneIcon> runeIcon;
    engine::Ref<RuneDescription> runeDescription;

    void OnSelect(engine::BaseEventData&) override;
};

class RuneUnlocker : public TieredUnlockable,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::ISelectHandler,
                     public engine::IDeselectHandler {
public:
    engine::Ref<RuneIcon> rune;
    engine::InputActionAsset* inputs = nullptr;
    /// On while this rune is the row's choice; usable only once the rune has a level.
    engine::Ref<engine::Toggle> toggle;
    /// Its interactability is the slot's lock.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Slider> levelupSlider;
    engine::Ref<engine::ParticleSystem> levelupParticles;
    int32_t maxLevel = 5;
    float holdToUnlockTime = 0.6f;
    /// Raised on every change of level.
    engine::Event<> onLevel;

    int32_t level() const override;
    void SetLevel(int32_t value) override;
    bool locked() const;
    int32_t costPerLevel() const;
    RuneData* runeData() const;
    bool holding() const { return _holding; }

    void Start() override;
    void Update() override;
    void OnDestroy() override { _inputs.Clear(); }
    void OnPointerEnter(engine::PointerEventData&) override { _isPointerOn = true; }
    void OnPointerExit(engine::PointerEventData&) override { _isPointerOn = false; }
    void OnSelect(engine::BaseEventData&) override { _isSelected = true; }
    void OnDeselect(engine::BaseEventData&) override;

private:
    void OnSubmit(engine::InputAction::CallbackContext& ctx);
    void OnSubmitReleased(engine::InputAction::CallbackContext&) { StopPress(); }
    void OnClick(engine::InputAction::CallbackContext& ctx);
    void OnClickReleased(engine::InputAction::CallbackContext&) {
        _clickDown = false;
        StopPress();
    }
    void StartPress();
    void StopPress();
    void LevelUp();
    void RefreshToggle();
    engine::Subscriptions _inputs;
    bool _holding = false;
    float _timer = 0.0f;
    bool _isSelected = false;
    bool _isPointerOn = false;
    bool _clickDown = false;
};

/// One row of a tree: at most one chosen rune, locked until the tree holds enough levels.
class RuneRowUI : public engine::Behaviour {
public:
    engine::Event<> onLevelChanged;
    int32_t levelRequirement = 0;
    std::vector<engine::Ref<RuneUnlocker>> runes;

    /// The first rune whose toggle is on, or -1.
    int32_t toggleIndex() const;
    /// -1 switches every toggle off; an index switches that rune's on.
    void SetToggleIndex(int32_t index);
    RuneData* toggledRune() const;
    int32_t totalLevels() const;
    void Lock();
    void UnLock();

    void Awake() override;
    void OnDestroy() override { _levels.Clear(); }

private:
    engine::Subscriptions _levels;
};

class RuneTreeUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<RuneRowUI>> rows;

    /// Locks every row whose requirement is above the tree's total of levels.
    void Refresh();
    std::vector<int32_t> GetSelections() const;
    /// Ignored when absent; rows past the record's end keep their choice.
    void SetSelections(const std::vector<int32_t>* selections);
    /// The chosen rune of each row that has one, in row order.
    std::vector<RuneData*> GetActiveRunes() const;
    int32_t totalLevels() const;

    void Start() override;
    void OnDestroy() override { _rows.Clear(); }

private:
    engine::Subscriptions _rows;
};

}  // namespace kelvane::Title
