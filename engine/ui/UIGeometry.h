#pragma once
// Quads a canvas produces for one frame, in screen pixels (bottom-left origin). Each
// graphic appends its quads; the UI renderer clips them and hands them to the draw list.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIQuad {
    /// Bottom-left, bottom-right, top-right, top-left (a triangle repeats its last corner).
    Vector2 corners[4];
    /// Texture page, or -1 for a flat colour.
    int page = -1;
    /// Texture coordinates of the bottom-left corner (u0, v1) and top-right corner (u1, v0).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    /// Per-corner texture coordinates are implied by the corners' place in the rectangle
    /// u0..u1 × v0..v1 unless explicit ones are given (radial fills).
    bool explicitUV = false;
    Vector2 uv[4];
    Color color;
};

/// Axis-aligned clip rectangle in screen pixels; none when disabled.
struct UIClip {
    bool enabled = false;
    Rect rect;
};

class UIGeometry {
public:
    std::vector<UIQuad> quads;
    void Clear() { quads.clear(); }
    /// A screen-aligned or transformed rectangle: four corners and the UV box.
    void AddQuad(const Vector2 corners[4], int page, float u0, float v0, float u1, float v1, Color color);
    /// Clips the quads added since `first` against the clip (screen-aligned quads are cut
    /// exactly, with their texture coordinates; others are kept or dropped whole).
    void Clip(size_t first, const UIClip& clip);
};

}  // namespace engine
