#pragma once
// An in-run panel: a canvas group that is shown (interactable, taking the pointer,
// its tweeners played in) and hidden. Panels start hidden.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventData.h"
#include "ui/extensions/PanelFocus.h"

namespace engine {
class Button;
class CanvasGroup;
class Selectable;
}  // namespace engine

namespace kelvane::UI {

class Panel : public PanelFocus, public engine::ICancelHandler {
public:
    /// Focused on Show (keys and pads need a focus as much as a pad does), when the focus
    /// is lost while the panel is up, and by SelectDefault.
    engine::Ref<engine::Selectable> gamepadDefaultSelectable;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The way back that Cancel (Escape, pad East) presses while the focus is inside the
    /// panel; none leaves Cancel without effect (a choice that cannot be refused).
    engine::Ref<engine::Button> cancelButton;

    void Start() override;
    void OnCancel(engine::BaseEventData& e) override;
    virtual void Show();
    virtual void Hide();
    /// Selects gamepadDefaultSelectable, when set.
    void SelectDefault();

    bool interactable() const;
    /// Sets both the group's interactable flag and whether it takes the pointer.
    void SetInteractable(bool value);
    /// True between Show and Hide.
    bool isShown() const { return _shown; }

    engine::GameObject* focusRoot() const override;
    engine::Selectable* defaultFocus() const override;

protected:
    bool isOpen() const override { return _shown; }

private:
    engine::Routine SetOffNextFrame();
    void TakeCanvasGroup();
    bool _shown = false;
};

}  // namespace kelvane::UI
