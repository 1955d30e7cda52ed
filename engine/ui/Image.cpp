/*
 * Turns a sprite, or a flat colour, into screen quads for the canvas. Populate takes the
 * local-to-screen map, finds the sprite's texture range and picks a path by image type: one quad,
 * nine quads or a fan of triangles. Simple, sliced and straight fills go through AddLocalQuad,
 * while the radial fill builds its quads itself because their UVs are not axis-aligned boxes.
 * Local y grows upwards and texture v downwards, so v is flipped wherever the two meet.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

ENGINE_ENUM(ImageType, {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
ENGINE_ENUM(FillMethod, {{"Horizontal", FillMethod::Horizontal},
                         {"Vertical", FillMethod::Vertical},
                         {"Radial360", FillMethod::Radial360}});

ENGINE_TYPE(Image, Graphic) {
    t.Field("sprite", &Image::sprite)
        // "type" names the component class in content, so the field goes by another name.
        .Field("imageType", &Image::type)
        .Field("border", &Image::border)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise);
}

// Page -1 marks a quad without a sprite.
int Image::Page() const { return sprite ? sprite->page : -1; }

// v0 is the sprite's top row and v1 its bottom. With a cell at x 10, a sprite 30 wide and a page
// 100 wide, u0 is 11/100 and u1 is 41/100.
void Image::FrameUV(float& u0, float& v0, float& u1, float& v1) const {
    if (!sprite) {
        u0 = v0 = 0, u1 = v1 = 1;
        return;
    }
    const TexturePage* p = TexturePages::Get(sprite->page);
    float w = p ? static_cast<float>(p->width()) : 1.0f, h = p ? static_cast<float>(p->height()) : 1.0f;
    // Inside the cell's one-pixel transparent border.
    u0 = (sprite->cell.x + 1) / w;
    v0 = (sprite->cell.y + 1) / h;
    u1 = (sprite->cell.x + 1 + sprite->width) / w;
    v1 = (sprite->cell.y + 1 + sprite->height) / h;
}

// Corners run counter-clockwise from the bottom left. Empty rectangles are dropped here, so
// callers may pass strips of zero size.
void Image::AddLocalQuad(UIGeometry& out, Rect r, float u0, float v0, float u1, float v1, Color c) const {
    if (r.width <= 0 || r.height <= 0) return;
    Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    Vector2 screen[4];
    LocalToScreen(local, screen);
    out.AddQuad(screen, Page(), u0, v0, u1, v1, c);
}

void Image::Populate(UIGeometry& out, Color c) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Must come before any quad is added, since LocalToScreen uses the map taken here.
    BeginPopulate();
    Rect r = rt->rect();
    float u0, v0, u1, v1;
    FrameUV(u0, v0, u1, v1);
    switch (type) {
        case ImageType::Simple:
            if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0) {
                float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
                // Takes the largest size of the sprite's proportions that fits. A square sprite in
                // a 200 x 100 rectangle gets w = min(200, 100) = 100 and h = 100. The spare 100 is
                // split by the pivot, which keeps the pivot at the local origin.
                float w = std::min(r.width, r.height * aspect), h = w / aspect;
                r = {r.x + (r.width - w) * rt->pivot.x, r.y + (r.height - h) * rt->pivot.y, w, h};
            }
            AddLocalQuad(out, r, u0, v0, u1, v1, c);
            break;
        case ImageType::Sliced: PopulateSliced(out, r, c); break;
        case ImageType::Filled: {
            float f = Mathf::Clamp01(fillAmount);
            if (f <= 0) return;
            if (fillMethod == FillMethod::Radial360) {
                PopulateRadial(out, r, c);
            } else if (fillMethod == FillMethod::Horizontal) {
                // The rectangle and its texture range are cut by the same fraction, so the sprite
                // is uncovered rather than squeezed: at 0.25 a 200 wide bar draws 50 units with a
                // quarter of the u range. An origin other than 1 counts as left, or as bottom for
                // vertical fills.
                float w = r.width * f, du = (u1 - u0) * f;
                if (fillOrigin == 1) AddLocalQuad(out, {r.xMax() - w, r.y, w, r.height}, u1 - du, v0, u1, v1, c);
                else AddLocalQuad(out, {r.x, r.y, w, r.height}, u0, v0, u0 + du, v1, c);
            } else {
                // v grows downwards in the texture.
                float h = r.height * f, dv = (v1 - v0) * f;
                if (fillOrigin == 1) AddLocalQuad(out, {r.x, r.yMax() - h, r.width, h}, u0, v0, u1, v0 + dv, c);
                else AddLocalQuad(out, {r.x, r.y, r.width, h}, u0, v1 - dv, u1, v1, c);
            }
            break;
        }
    }
}

void Image::PopulateSliced(UIGeometry& out, Rect r, Color c) const {
    float u0, v0, u1, v1;
    FrameUV(u0, v0, u1, v1);
    float sw = sprite ? static_cast<float>(sprite->width) : 1.0f, sh = sprite ? static_cast<float>(sprite->height) : 1.0f;
    float k = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
    // Borders shrink together when the rectangle is smaller than both of them.
    float bl = border.left * k, br = border.right * k, bt = border.top * k, bb = border.bottom * k;
    // Two borders of 30 in a width of 40 are scaled by 40/60 to 20 each, which leaves no middle
    // column. The test for a positive sum keeps the division defined.
    if (bl + br > r.width && bl + br > 0) {
        float s = r.width / (bl + br);
        bl *= s, br *= s;
    }
    if (bt + bb > r.height && bt + bb > 0) {
        float s = r.height / (bt + bb);
        bt *= s, bb *= s;
    }
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    // The texture cuts use the unscaled border in sprite pixels; the multiplier and the shrinking
    // above change only the drawn size.
    const float us[4] = {u0, u0 + (u1 - u0) * border.left / sw, u1 - (u1 - u0) * border.right / sw, u1};
    // Texture rows: top of the sprite is v0.
    const float vs[4] = {v1, v1 - (v1 - v0) * border.bottom / sh, v0 + (v1 - v0) * border.top / sh, v0};
    // Rows go from bottom to top while v falls from v1 to v0, so a row's upper edge, vs[iy + 1],
    // is passed as the quad's v0.
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix)
            AddLocalQuad(out, {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]}, us[ix], vs[iy + 1], us[ix + 1],
                         vs[iy], c);
}

void Image::PopulateRadial(UIGeometry& out, Rect r, Color c) const {
    float u0, v0, u1, v1;
    FrameUV(u0, v0, u1, v1);
    const Vector2 center = r.center();
    const float hw = r.width / 2, hh = r.height / 2;
    if (hw <= 0 || hh <= 0) return;
    // Degrees counter-clockwise from the right, indexed by fillOrigin: bottom, right, top, left. A
    // clockwise fill has a negative sweep.
    const float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * Mathf::Clamp01(fillAmount) * (fillClockwise ? -1.0f : 1.0f);
    // Break the sweep at the corners so every triangle's outer edge lies on the border.
    std::vector<float> cuts{0.0f, std::fabs(sweep)};
    const float cornerDeg = std::atan2(hh, hw) * Mathf::Rad2Deg;
    const float corners[4] = {cornerDeg, 180.0f - cornerDeg, 180.0f + cornerDeg, 360.0f - cornerDeg};
    for (float k : corners) {
        for (float turn = 0; turn < 720.0f; turn += 360.0f) {
            float a = k + turn;
            // Adding 1440 keeps the fmod argument positive. For a square filled clockwise from the
            // top by half, the corners lie at 45, 315, 225 and 135 along the way; those below 180
            // are kept, giving cuts 0, 45, 135, 180 and three triangles.
            float along = fillClockwise ? std::fmod(start - a + 1440.0f, 360.0f) : std::fmod(a - start + 1440.0f, 360.0f);
            if (along > 0 && along < std::fabs(sweep)) cuts.push_back(along);
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    auto edge = [&](float along) {
        float a = (start + (fillClockwise ? -along : along)) * Mathf::Deg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        // The ray from the centre stops at the nearer of the vertical and horizontal sides. A ray
        // parallel to a side gets a huge distance instead of a division by nearly zero.
        float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return Vector2{center.x + dx * t, center.y + dy * t};
    };
    auto uvOf = [&](Vector2 p) {
        float fx = (p.x - r.x) / r.width, fy = (p.y - r.y) / r.height;
        return Vector2{u0 + (u1 - u0) * fx, v1 - (v1 - v0) * fy};
    };
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        Vector2 a = edge(cuts[i]), b = edge(cuts[i + 1]);
        // A triangle stored as a quad with its last corner repeated.
        Vector2 local[4] = {center, a, b, b};
        Vector2 screen[4];
        LocalToScreen(local, screen);
        UIQuad q;
        for (int k = 0; k < 4; ++k) q.corners[k] = screen[k], q.uv[k] = uvOf(local[k]);
        q.explicitUV = true;
        q.page = Page();
        q.color = c;
        out.quads.push_back(q);
    }
}

}  // namespace engine
