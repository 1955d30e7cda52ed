#pragma once
// An on/off switch; in a toggle group at most one is on (exactly one unless the group
// allows switching all off).
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// Read it freely; change it with SetIsOn so listeners and the group hear of it.
    bool isOn = false;
    Ref<ToggleGroup> group;
    /// Shown while on (a check mark).
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void SetGroup(ToggleGroup* g);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void InternalToggle();
    void UpdateGraphic();
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    void Start() override;
    /// Turns every other toggle of the group off (they notify).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    bool AnyTogglesOn() const;
    /// The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    /// Makes sure one toggle is on when switching all off is not allowed.
    void EnsureValidState();
    const std::vector<Ref<Toggle>>& toggles() const { return _toggles; }

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
