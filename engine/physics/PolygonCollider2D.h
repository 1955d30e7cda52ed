#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// One or more closed outlines (paths) in local units. Each path is a simple polygon,
/// convex or not, in either winding; it is split into convex pieces for the solver.
class PolygonCollider2D : public Collider2D {
public:
    /// The outlines; authored directly or through SetPath.
    std::vector<std::vector<Vector2>> paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};

    int pathCount() const { return static_cast<int>(paths.size()); }
    /// Grows or shrinks the list of paths; new paths are empty.
    void SetPathCount(int count);
    /// Replaces path i, adding empty paths up to it when needed.
    void SetPath(int index, const std::vector<Vector2>& points);
    /// Path i, or an empty list when out of range.
    std::vector<Vector2> GetPath(int index) const;
    /// Total number of points over all paths.
    int GetTotalPointCount() const;

protected:
    void EmitShapes(ShapeSink& sink) const override;
    bool GeometryChanged() const override { return paths != _keptPaths || offset != _keptOffset; }
    void KeepGeometry() override;

private:
    std::vector<std::vector<Vector2>> _keptPaths;
    Vector2 _keptOffset;
    /// Convex pieces of each path, rebuilt when the paths change.
    std::vector<std::vector<Vector2>> _pieces;
};

}  // namespace engine
