/*
 * Registers the inset record and the anchor enum with reflection, under the names given here.
 */
#include "engine/ui/UITypes.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(RectOffset, void) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

// Each name is paired with its value, so the order here is free; the enum's own order is not, as
// AnchorX and AnchorY compute from it.
ENGINE_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                         {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                         {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                         {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                         {"LowerRight", TextAnchor::LowerRight}});

}  // namespace engine
