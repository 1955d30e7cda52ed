/*
 * Start looks up the Panel on its own object, and a coroutine shows it after startTime and hides
 * it duration seconds later.
 */
#include "ui/AutoShowPanel.h"

#include "engine/reflect/Reflect.h"
#include "ui/Panel.h"

namespace kelvane::UI {

ENGINE_TYPE_NAMED("UI.AutoShowPanel", AutoShowPanel, engine::Behaviour) {
    t.Field("startTime", &AutoShowPanel::startTime, engine::FieldRange::AtLeast(0)).Field("duration", &AutoShowPanel::duration, engine::FieldRange::AtLeast(0));
}

void AutoShowPanel::Start() {
    panel = GetComponent<Panel>();
    StartCoroutine(ShowForAWhile());
}

engine::Routine AutoShowPanel::ShowForAWhile() {
    co_await engine::WaitForSecondsRealtime(startTime);
    if (panel) panel->Show();
    co_await engine::WaitForSecondsRealtime(duration);
    // The reference is tested again because the panel may have been destroyed during the wait.
    if (panel) panel->Hide();
}

}  // namespace kelvane::UI
