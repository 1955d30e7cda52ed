#pragma once
// States reach their screens as scene objects; these show, hide and focus whichever
// panel an object carries (in-run, front-end, or none: then its active flag).
namespace engine {
class GameObject;
}

namespace kelvane::UI {

void ShowPanel(engine::GameObject* go);
void HidePanel(engine::GameObject* go);
/// Selects the panel's default entry (in-run panels only).
void SelectPanelDefault(engine::GameObject* go);

}  // namespace kelvane::UI
