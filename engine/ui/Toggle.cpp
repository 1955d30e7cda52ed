/*
 * Switches a flag on and off, shows it through a graphic, and lets a group turn the other toggles
 * off when one comes on. Clicks, submits and SetIsOn pass through Toggle::Set, which may refuse
 * the change, then updates the flag and graphic, tells the group and finally its own listeners.
 * Toggles register with their group while enabled, and the group sees only registered ones.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Graphic.h"

namespace engine {

ENGINE_TYPE(Toggle, Selectable) {
    t.Field("isOn", &Toggle::isOn)
        .Field("group", &Toggle::group)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
}
ENGINE_TYPE(ToggleGroup, Behaviour) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.get()) {
        g->RegisterToggle(this);
        // A toggle that comes back on wins over the one that was on meanwhile.
        if (isOn) g->NotifyToggleOn(this);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    // The flag itself is kept, so a toggle disabled while on is still on when it returns.
    if (ToggleGroup* g = group.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group first so that it no longer switches this toggle. A disabled toggle only
    // stores the new group and registers in OnEnable.
    if (ToggleGroup* old = group.get()) old->UnregisterToggle(this);
    group = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    ToggleGroup* g = group.get();
    // The last toggle on in a strict group stays on.
    if (!value && g && isActiveAndEnabled() && !g->allowSwitchOff && g->AnyTogglesOn() &&
        g->ActiveToggles().size() == 1 && g->GetFirstActiveToggle() == this)
        return;
    // Stored before the group is told, so callbacks run by the other toggles already see this one
    // on. Those callbacks come before this toggle's own.
    isOn = value;
    UpdateGraphic();
    if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* gr = graphic.get()) gr->SetEnabled(isOn);
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData&) { InternalToggle(); }
void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::RegisterToggle(Toggle* t) {
    // OnEnable and SetGroup can both register the same toggle, so a repeat is ignored.
    for (auto& r : _toggles)
        if (r.get() == t) return;
    _toggles.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Also clears out references that have become empty.
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   _toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Loops over a copy, because a callback may enable, disable or regroup toggles and so change
    // _toggles.
    for (auto& r : std::vector<Ref<Toggle>>(_toggles)) {
        Toggle* t = r.get();
        if (!t || t == toggle || !t->isOn) continue;
        // Written directly rather than through Set, so the strict-group check does not come into
        // play.
        t->isOn = false;
        t->UpdateGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : _toggles)
        if (Toggle* t = r.get(); t && t->isOn) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (auto& r : _toggles)
        if (Toggle* t = r.get(); t && t->isOn) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff;
    // Lifted for the loop, as Set would otherwise refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (auto& r : std::vector<Ref<Toggle>>(_toggles))
        if (Toggle* t = r.get()) {
            if (sendCallback) t->SetIsOn(false);
            else t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (auto& r : _toggles)
        if (Toggle* t = r.get()) {
            // Picks the first live toggle in registration order. Returning at once also matters
            // because its listeners may have changed _toggles.
            t->SetIsOn(true);
            return;
        }
}

}  // namespace engine
