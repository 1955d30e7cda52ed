/*
 * Builds a ribbon mesh by placing a left and a right vertex beside each point and joining
 * neighbouring pairs with two triangles. The curve and gradient lookups here are independent of it
 * and interpolate between keys by time.
 */
#include "engine/render/Strip.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

ENGINE_TYPE(CurveKey, void) { t.Field("time", &CurveKey::time).Field("value", &CurveKey::value); }
ENGINE_TYPE(GradientKey, void) { t.Field("time", &GradientKey::time).Field("color", &GradientKey::color); }

// Keys must be in rising time order. Outside their range the end value holds; with keys (0, 1) and
// (1, 0), t = 0.25 gives 0.75. Two keys at one time make a jump: the first counts at that time,
// the second after it.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t) {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return Mathf::LerpUnclamped(keys[i - 1].value, keys[i].value, f);
        }
    return keys.back().value;
}

// Searches like EvaluateCurve, so the same key order is required.
Color EvaluateGradient(const std::vector<GradientKey>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1.0f);
        }
    return keys.back().color;
}

bool AddStrip(DrawList& list, const DrawKey& key, const std::vector<StripPoint>& pts, bool loop,
              const Sprite* texture, const Material* material) {
    const int n = static_cast<int>(pts.size());
    if (n < 2) return false;
    float minX = pts[0].position.x, maxX = minX, minY = pts[0].position.y, maxY = minY, maxW = 0;
    for (const auto& p : pts) {
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
        maxW = std::max(maxW, p.width);
    }
    // Growing the box by the full width is enough: the mitre at most doubles the half width.
    if (!list.Overlaps(minX - maxW, minY - maxW, maxX + maxW, maxY + maxW)) return false;

    const Sprite* tex = texture ? texture : SpriteLibrary::White();
    float u0, v0, u1, v1;
    tex->CellUV(u0, v0, u1, v1);
    if (!texture) {  // sample well inside the white block
        // Moves each edge in by a quarter, so the middle half of the range is sampled, away from
        // the block's edges.
        const float du = (u1 - u0) * 0.25f, dv = (v1 - v0) * 0.25f;
        u0 += du;
        u1 -= du;
        v0 += dv;
        v1 -= dv;
    }
    // A loop repeats its first point as an extra pair, because the seam needs u1 at the end and u0
    // at the start. Four points give 5 pairs, 10 vertices and 24 indices.
    const int count = loop ? n + 1 : n;
    float total = 0;
    // The modulo brings in the closing segment of a loop.
    for (int i = 1; i < count; ++i) total += (pts[static_cast<size_t>(i % n)].position - pts[static_cast<size_t>(i - 1)].position).magnitude();
    auto mesh = list.BeginMesh(key, list.TextureFor(tex->page, material),
                               material ? material->blend() : BlendMode::Alpha, count * 2, (count - 1) * 6);
    float along = 0;
    for (int i = 0; i < count; ++i) {
        const StripPoint& p = pts[static_cast<size_t>(i % n)];
        // Normal from the neighbours' directions, a mitre clamped so sharp turns stay tidy.
        Vector2 dirIn, dirOut;
        const bool hasPrev = i > 0 || loop, hasNext = i < count - 1 || loop;
        if (hasPrev) dirIn = (p.position - pts[static_cast<size_t>((i - 1 + n) % n)].position).normalized();
        if (hasNext) dirOut = (pts[static_cast<size_t>((i + 1) % n)].position - p.position).normalized();
        Vector2 dir = (dirIn + dirOut).normalized();
        // On a full reversal the two directions cancel out, so one of them is used alone.
        if (dir.sqrMagnitude() < 1e-6f) dir = hasNext ? dirOut : dirIn;
        Vector2 normal{-dir.y, dir.x};
        float scale = 1.0f;
        if (hasPrev && hasNext) {
            // This is the cosine of half the turn. A right angle gives 0.71 and widens the offset
            // by 1.41, which keeps the ribbon's width even; the floor of 0.5 caps it at 2, reached
            // at a 120 degree turn.
            const float d = std::fabs(Vector2::Dot(normal, Vector2{-dirOut.y, dirOut.x}));
            scale = 1.0f / std::max(d, 0.5f);
        }
        const Vector2 off = normal * (p.width * 0.5f * scale);
        if (i > 0) along += (p.position - pts[static_cast<size_t>(i - 1)].position).magnitude();
        // Follows distance and not point count, so uneven spacing does not stretch the texture.
        // Zero total length would divide by zero.
        const float u = total > 0 ? u0 + (u1 - u0) * (along / total) : u0;
        const uint8_t r = ChannelR(p.rgba), g = ChannelG(p.rgba), b = ChannelB(p.rgba), a = ChannelA(p.rgba);
        const Vector2 left = p.position + off, right = p.position - off;
        mesh.vertices[2 * i] = {left.x, left.y, r, g, b, a, u, v0};
        mesh.vertices[2 * i + 1] = {right.x, right.y, r, g, b, a, u, v1};
        if (i > 0) {
            int* idx = mesh.indices + (i - 1) * 6;
            const int a0 = 2 * (i - 1), b0 = a0 + 1, a1 = 2 * i, b1 = a1 + 1;
            // The first quad has left vertices 0 and 2, right ones 1 and 3, giving triangles 0, 1,
            // 3 and 0, 3, 2.
            idx[0] = a0; idx[1] = b0; idx[2] = b1;
            idx[3] = a0; idx[4] = b1; idx[5] = a1;
        }
    }
    list.EndMesh();
    return true;
}

}  // namespace engine
