#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// An axis-aligned (in local space) rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in local units.
    Vector2 size{1, 1};

protected:
    void EmitShapes(ShapeSink& sink) const override;
    bool GeometryChanged() const override { return size != _keptSize || offset != _keptOffset; }
    void KeepGeometry() override {
        _keptSize = size;
        _keptOffset = offset;
    }

private:
    Vector2 _keptSize{1, 1};
    Vector2 _keptOffset;
};

}  // namespace engine
