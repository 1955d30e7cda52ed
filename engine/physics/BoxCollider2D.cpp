/*
 * Gives the collider its shape: one four-cornered polygon around the offset.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(BoxCollider2D, Collider2D) { t.Field("size", &BoxCollider2D::size, FieldRange::Between(0, 10000)); }

void BoxCollider2D::EmitShapes(ShapeSink& sink) const {
    // Absolute values keep the corners counter-clockwise for a negative size; size (2, 1) reaches
    // 1 and 0.5 from the centre.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    Vector2 corners[4] = {offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
                          offset + Vector2{-hx, hy}};
    sink.Polygon(corners, 4);
}

}  // namespace engine
