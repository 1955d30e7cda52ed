#pragma once
// A front-end panel: a canvas group with transitions on its object and children. It
// starts hidden; hidden, it takes input only when interactableWhenHidden is set.
#include <vector>

#include "engine/core/Component.h"
#include "ui/extensions/PanelFocus.h"

namespace engine {
class CanvasGroup;
}

namespace kelvane::UIExtensions {

class PanelTransition;

class Panel : public UI::PanelFocus {
public:
    bool interactableWhenHidden = false;
    /// Shown whenever its object comes on and hidden when it goes, for panels that are
    /// opened by switching them on (an unlock notice) rather than by a menu state.
    bool showWhenEnabled = false;
    engine::Ref<engine::CanvasGroup> cg;
    std::vector<engine::Ref<PanelTransition>> transitions;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Show();
    virtual void Hide();

    bool interactable() const;
    /// Sets both the group's interactable flag and whether it takes the pointer.
    void SetInteractable(bool value);

    engine::GameObject* focusRoot() const override;
    engine::Selectable* defaultFocus() const override { return nullptr; }

protected:
    bool isOpen() const override { return _shown; }

private:
    bool _shown = false;
};

}  // namespace kelvane::UIExtensions
