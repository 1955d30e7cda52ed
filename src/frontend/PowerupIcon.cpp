/*
 * Puts the bound powerup's icon and description on this object's image and tooltip, and clears
 * both when nothing is bound.
 */
#include "frontend/PowerupIcon.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"
#include "frontend/ToolTipText.h"
#include "powerups/Powerup.h"

namespace kelvane {

ENGINE_TYPE(PowerupIcon, engine::Behaviour) { t.Field("image", &PowerupIcon::image); }

void PowerupIcon::Refresh() {
    engine::Image* i = image.get();
    if (!i) i = GetComponent<engine::Image>();
    if (!i) return;
    i->sprite = _data ? _data->icon : nullptr;
    // An image with no sprite is disabled, so it does not draw as a blank box.
    i->SetEnabled(i->sprite != nullptr);
    // Pointing at a taken powerup tells what it does.
    if (ToolTipText* tip = GetComponent<ToolTipText>()) tip->tooltip = _data ? _data->description() : "";
}

}  // namespace kelvane
