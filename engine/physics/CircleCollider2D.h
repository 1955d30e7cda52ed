#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A disc; its radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
public:
    /// Radius in local units.
    float radius = 0.5f;

protected:
    void EmitShapes(ShapeSink& sink) const override;
    bool GeometryChanged() const override { return radius != _keptRadius || offset != _keptOffset; }
    void KeepGeometry() override {
        _keptRadius = radius;
        _keptOffset = offset;
    }

private:
    float _keptRadius = 0.5f;
    Vector2 _keptOffset;
};

}  // namespace engine
