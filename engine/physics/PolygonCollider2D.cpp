/*
 * Turns authored outlines into the convex polygons the solver takes. The path methods only edit
 * the public list. KeepGeometry copies paths and offset for GeometryChanged to compare with and
 * splits the outlines into pieces, and EmitShapes reads just those pieces, so an edited path shows
 * only after KeepGeometry has run again.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(PolygonCollider2D, Collider2D) { t.Field("paths", &PolygonCollider2D::paths); }

void PolygonCollider2D::SetPathCount(int count) { paths.resize(static_cast<size_t>(std::max(0, count))); }

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
    if (index < 0) return;
    // SetPath(3, ...) on a list of one path grows it to four, leaving paths 1 and 2 empty;
    // KeepGeometry skips empty paths without a warning.
    if (static_cast<size_t>(index) >= paths.size()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = points;
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= paths.size()) return {};
    return paths[static_cast<size_t>(index)];
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t n = 0;
    for (auto& p : paths) n += p.size();
    return static_cast<int>(n);
}

void PolygonCollider2D::KeepGeometry() {
    _keptPaths = paths;
    _keptOffset = offset;
    _pieces.clear();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (paths[i].empty() || SplitIntoConvexPieces(paths[i], kMaxPieceVertices, _pieces)) continue;
        Log::Warning("PolygonCollider2D on '{}': path {} encloses no area or crosses itself; it has no shape.",
                     gameObject() ? gameObject()->name : std::string("?"), i);
    }
}

void PolygonCollider2D::EmitShapes(ShapeSink& sink) const {
    std::vector<Vector2> shifted;
    // Pieces are stored without the offset, which is added here.
    for (auto& piece : _pieces) {
        shifted.clear();
        for (Vector2 p : piece) shifted.push_back(p + offset);
        sink.Polygon(shifted.data(), static_cast<int>(shifted.size()));
    }
}

}  // namespace engine
