#pragma once
// The rules every screen keeps for keyboard and pad players, written once for both
// panel families (their common base): opening a panel focuses its default entry; while
// any panel is up the focus stays on an entry that is shown and usable, or goes back to
// the default of the panel opened last. A panel reports its Show and Hide here; its
// object coming and going opens and closes it too.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Selectable;
}  // namespace engine

namespace kelvane::UI {

class PanelFocus : public engine::Behaviour {
public:
    ~PanelFocus() override;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The object the panel's entries live under.
    virtual engine::GameObject* focusRoot() const = 0;
    /// Focused on open and when the focus is lost; null means the first usable entry.
    virtual engine::Selectable* defaultFocus() const = 0;

    /// True for an entry a player may focus: active, enabled and interactable under
    /// every canvas group above it.
    static bool Usable(const engine::Selectable* s);
    /// The panels shown now, in the order they were opened.
    static const std::vector<PanelFocus*>& openPanels();
    /// Puts the focus back on a usable entry of an open panel when it is not on one
    /// (runs once per frame however many panels call it).
    static void KeepFocus();

protected:
    /// True between the panel's Show and Hide.
    virtual bool isOpen() const = 0;
    /// Registers the panel as open and focuses its default entry.
    void Opened();
    /// Unregisters it and drops a focus left inside it.
    void Closed();
    /// True in the frame the panel opened: the key that opened it must not act on it.
    bool openedThisFrame() const;

private:
    /// The default entry when usable, else the first usable entry under the root.
    engine::Selectable* FocusTarget() const;
    bool Contains(const engine::GameObject* go) const;
    long long _openedFrame = -1;
};

}  // namespace kelvane::UI
