/*
 * Gives the collider its shape: a single circle centred on the offset, with the unscaled radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(CircleCollider2D, Collider2D) { t.Field("radius", &CircleCollider2D::radius, FieldRange::Between(0, 10000)); }

void CircleCollider2D::EmitShapes(ShapeSink& sink) const { sink.Circle(offset, radius); }

}  // namespace engine
