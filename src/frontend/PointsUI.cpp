/*
 * Writes the points balance into a text, once at Start and then on each change event.
 */
#include "frontend/PointsUI.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "meta/PointsTracker.h"

namespace kelvane {

ENGINE_TYPE(PointsUI, engine::Behaviour) { t.Field("ptsTMP", &PointsUI::ptsTMP); }

void PointsUI::Start() {
    OnPointsChanged(PointsTracker::pts());
    PointsTracker::PointsChangedEvent.AddListener(this, &PointsUI::OnPointsChanged);
    _listening = true;
}

void PointsUI::OnDestroy() {
    // The flag covers an object destroyed before Start ran, when no listener was added.
    if (_listening) PointsTracker::PointsChangedEvent.RemoveListener(this, &PointsUI::OnPointsChanged);
    _listening = false;
}

void PointsUI::OnPointsChanged(int32_t pts) {
    if (engine::Text* t = ptsTMP.get()) t->text = std::to_string(pts);
}

}  // namespace kelvane
