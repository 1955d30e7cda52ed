/*
 * Collects quads and trims them to a mask rectangle. The caller notes the list size, appends a
 * graphic's quads, then clips from that index, so quads clipped earlier under other masks stay
 * untouched. Clipping compacts the list in place, so indices past the starting one may change.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>

namespace engine {

void UIGeometry::AddQuad(const Vector2 corners[4], int page, float u0, float v0, float u1, float v1, Color color) {
    UIQuad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
    q.page = page;
    q.u0 = u0, q.v0 = v0, q.u1 = u1, q.v1 = v1;
    q.color = color;
    quads.push_back(q);
}

namespace {
// True only for an upright rectangle of positive width and height, which Clip divides by.
// Explicit-UV quads fail because a cut rewrites just the UV box.
bool ScreenAligned(const UIQuad& q) {
    return !q.explicitUV && q.corners[0].y == q.corners[1].y && q.corners[2].y == q.corners[3].y &&
           q.corners[0].x == q.corners[3].x && q.corners[1].x == q.corners[2].x && q.corners[1].x > q.corners[0].x &&
           q.corners[3].y > q.corners[0].y;
}
}  // namespace

void UIGeometry::Clip(size_t first, const UIClip& clip) {
    if (!clip.enabled) return;
    const Rect& c = clip.rect;
    // w never passes r, so kept quads slide down over dropped ones in their original order.
    size_t w = first;
    for (size_t r = first; r < quads.size(); ++r) {
        UIQuad q = quads[r];
        float x0 = q.corners[0].x, x1 = q.corners[0].x, y0 = q.corners[0].y, y1 = q.corners[0].y;
        for (const Vector2& p : q.corners) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        if (x1 <= c.xMin() || x0 >= c.xMax() || y1 <= c.yMin() || y0 >= c.yMax()) continue;  // fully outside
        if (ScreenAligned(q) && (x0 < c.xMin() || x1 > c.xMax() || y0 < c.yMin() || y1 > c.yMax())) {
            float nx0 = std::max(x0, c.xMin()), nx1 = std::min(x1, c.xMax());
            float ny0 = std::max(y0, c.yMin()), ny1 = std::min(y1, c.yMax());
            auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
            float fu0 = (nx0 - x0) / (x1 - x0), fu1 = (nx1 - x0) / (x1 - x0);
            float fv0 = (ny0 - y0) / (y1 - y0), fv1 = (ny1 - y0) / (y1 - y0);
            // v runs top to bottom in the texture while y runs bottom to top on screen.
            float u0 = lerp(q.u0, q.u1, fu0), u1 = lerp(q.u0, q.u1, fu1);
            // With y 0..100 cut at 80, fv1 is 0.8, so a v range of 0..1 now starts at 0.2.
            float vTop = lerp(q.v1, q.v0, fv1), vBottom = lerp(q.v1, q.v0, fv0);
            q.u0 = u0, q.u1 = u1, q.v0 = vTop, q.v1 = vBottom;
            q.corners[0] = {nx0, ny0}, q.corners[1] = {nx1, ny0}, q.corners[2] = {nx1, ny1}, q.corners[3] = {nx0, ny1};
        }
        quads[w++] = q;
    }
    quads.resize(w);
}

}  // namespace engine
