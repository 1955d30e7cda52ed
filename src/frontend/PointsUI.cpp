/*
 * Writes the points balance into a text at start and again on each change event, until it is
 * destroyed.
 */
#include "frontend/PointsUI.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "meta/PointsTracker.h"

namespace kelvane {

ENGINE_TYPE(PointsUI, engine::Behaviour) { t.Field("ptsTMP", &PointsUI::ptsTMP); }

void PointsUI::Start() {
    // The event tells only of changes, so the balance held now is written first.
    OnPointsChanged(PointsTracker::pts());
    _points = PointsTracker::PointsChangedEvent.Subscribe(this, &PointsUI::OnPointsChanged);
}

void PointsUI::OnDestroy() { _points.Reset(); }

void PointsUI::OnPointsChanged(int32_t pts) {
    if (engine::Text* t = ptsTMP.get()) t->text = std::to_string(pts);
}

}  // namespace kelvane
