/*
 * Clears the selection when the selected object is root itself or lies below it; a selection
 * elsewhere, a null root or a missing event system changes nothing.
 */
#include "ui/extensions/SelectionInside.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"

namespace kelvane::UI {

void DropSelectionInside(engine::GameObject* root) {
    engine::EventSystem* es = engine::EventSystem::current();
    engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    if (!selected || !root) return;
    if (selected == root || selected->transform()->IsChildOf(root->transform())) es->SetSelectedGameObject(nullptr);
}

}  // namespace kelvane::UI
