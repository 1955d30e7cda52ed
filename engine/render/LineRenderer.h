#pragma once
// A polyline with a width and colour fading from start to end; the material's
// "_MainTex" (if any) stretches along it.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Strip.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Closes the line from the last point back to the first.
    bool loop = false;
    /// Points are world positions; otherwise local to the object.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(n, 0))); }
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    const std::vector<Vector3>& GetPositions() const { return positions; }

    bool Submit(DrawList& list) override;

private:
    std::vector<StripPoint> _strip;
};

}  // namespace engine
