/*
 * Awake finds the panel on its own object, and Start launches a coroutine that shows it and hides
 * it again, once.
 */
#include "ui/extensions/AutoShowPanel.h"

#include "engine/reflect/Reflect.h"
#include "ui/extensions/Panel.h"

namespace kelvane::UIExtensions {

ENGINE_TYPE_NAMED("UIExtensions.AutoShowPanel", AutoShowPanel, engine::Behaviour) {
    t.Field("delay", &AutoShowPanel::delay, engine::FieldRange::AtLeast(0)).Field("duration", &AutoShowPanel::duration, engine::FieldRange::AtLeast(0));
}

void AutoShowPanel::Awake() { panel = GetComponent<Panel>(); }

void AutoShowPanel::Start() { StartCoroutine(ShowForAWhile()); }

engine::Routine AutoShowPanel::ShowForAWhile() {
    // The panel's own first frame hides it; show only after that.
    co_await engine::NextFrame();
    // With delay 2 and duration 3, the panel shows about 2 seconds after that frame and hides at
    // about 5.
    co_await engine::WaitForSeconds(delay);
    if (panel) panel->Show();
    co_await engine::WaitForSeconds(duration);
    if (panel) panel->Hide();
}

}  // namespace kelvane::UIExtensions
