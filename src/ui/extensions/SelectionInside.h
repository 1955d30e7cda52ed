#pragma once
// A panel that hides drops a selection inside it, so keys never act on a screen that
// is gone.
namespace engine {
class GameObject;
}

namespace kelvane::UI {

/// Clears the event system's selection when it lies on or under root.
void DropSelectionInside(engine::GameObject* root);

}  // namespace kelvane::UI
