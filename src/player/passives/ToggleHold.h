#pragma once
// Holds a passive keeps on the player while it runs.
//
// One flip of a counted toggle owned by a component, handed back when the hold ends or
// is destroyed, so a routine stopped mid-wait (its object switched off) cannot leave the
// player stuck unable to act or invincible.
#include "core/BoolToggle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Gun.h"

namespace kelvane::Player {

class ToggleHold {
public:
    ToggleHold(engine::Component* owner, BoolToggle& toggle) : _owner(owner), _toggle(&toggle) { toggle.Flip(); }
    ToggleHold(const ToggleHold&) = delete;
    ToggleHold& operator=(const ToggleHold&) = delete;
    ~ToggleHold() { Release(); }
    void Release() {
        if (_toggle && _owner.get()) _toggle->UnFlip();
        _toggle = nullptr;
    }

private:
    engine::Ref<engine::Component> _owner;
    BoolToggle* _toggle;
};

/// Shows or hides the gun as the player sees it: its animated sprites and every other
/// sprite of its model (a model without an animator has only the latter).
inline void ShowGun(Gun* gun, bool visible) {
    if (!gun) return;
    gun->SetVisible(visible);
    if (engine::GameObject* model = gun->gunObj.get())
        for (engine::SpriteRenderer* r : model->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetEnabled(visible);
}

}  // namespace kelvane::Player
