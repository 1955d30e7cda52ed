#pragma once
// An in-run panel: a canvas group that is shown (interactable, taking the pointer,
// its tweeners played in) and hidden. Panels start hidden.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Selectable;
}  // namespace engine

namespace kelvane::UI {

class Panel : public engine::Behaviour {
public:
    /// Selected on Show when a gamepad is connected, and by SelectDefault.
    engine::Ref<engine::Selectable> gamepadDefaultSelectable;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Start() override;
    virtual void Show();
    virtual void Hide();
    /// Selects gamepadDefaultSelectable, when set.
    void SelectDefault();

    bool interactable() const;
    /// Sets both the group's interactable flag and whether it takes the pointer.
    void SetInteractable(bool value);
    /// True between Show and Hide.
    bool isShown() const { return _shown; }

private:
    engine::Routine SetOffNextFrame();
    void TakeCanvasGroup();
    bool _shown = false;
};

}  // namespace kelvane::UI
