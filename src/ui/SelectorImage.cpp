/*
 * Switches one image on when its object is selected, and off on deselect, on disable and in Awake,
 * so the marker stays hidden until a selection arrives.
 */
#include "ui/SelectorImage.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"

namespace kelvane::UI {

ENGINE_TYPE(SelectorImage, engine::Behaviour) { t.Field("img", &SelectorImage::img); }

void SelectorImage::Awake() { SetShown(false); }
// A hidden entry loses its selection without a deselect.
void SelectorImage::OnDisable() { SetShown(false); }
void SelectorImage::OnSelect(engine::BaseEventData&) { SetShown(true); }
void SelectorImage::OnDeselect(engine::BaseEventData&) { SetShown(false); }

void SelectorImage::SetShown(bool shown) {
    if (img) img->SetEnabled(shown);
}

}  // namespace kelvane::UI
