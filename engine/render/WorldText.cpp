/*
 * Draws a string in the world by laying it out in raster pixels and scaling the result to world
 * units. Submit rebuilds the layout only when it is out of date, works out where the block's
 * top-left corner goes, and skips blocks outside the list's view. Colour, scale and position are
 * applied at draw time.
 */
#include "engine/render/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_ENUM(TextAlign, {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
ENGINE_ENUM(TextVAlign, {{"Top", TextVAlign::Top}, {"Middle", TextVAlign::Middle}, {"Bottom", TextVAlign::Bottom}});

ENGINE_TYPE(WorldText, Renderer) {
    t.Field("text", &WorldText::text)
        .Field("color", &WorldText::color)
        .Field("fontSize", &WorldText::fontSize, FieldRange::AtLeast(0))
        .Field("characterSize", &WorldText::characterSize, FieldRange::AtLeast(0))
        .Field("alignment", &WorldText::alignment)
        .Field("verticalAlignment", &WorldText::verticalAlignment)
        .Field("outlineColor", &WorldText::outlineColor);
}

bool WorldText::Submit(DrawList& list) {
    if (text.empty()) return false;
    // Only these three inputs change glyph positions, so moving or recolouring the text costs no
    // new layout.
    if (_laidOut != text || _laidOutSize != fontSize || _layout.style().align != alignment) {
        TextStyle style;
        style.pixelSize = fontSize;
        style.align = alignment;
        style.wrap = false;
        _layout.Build(text, Color::white(), style, 0);
        _laidOut = text;
        _laidOutSize = fontSize;
    }
    const Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 s = t->lossyScale();
    const float lineH = static_cast<float>(Fonts::LineHeight(fontSize));
    // World units per raster pixel: a characterSize of 0.5 and 40-pixel lines give 0.0125 at scale
    // 1. The max avoids dividing by zero.
    const float scale = characterSize / std::max(lineH, 1.0f) * s.y;
    const Vector2 size = _layout.size() * scale;
    float ox = p.x, oy = p.y;
    if (alignment == TextAlign::Center) ox -= size.x * 0.5f;
    else if (alignment == TextAlign::Right) ox -= size.x;
    // World y points up, so centring raises the top edge by half the height.
    if (verticalAlignment == TextVAlign::Middle) oy += size.y * 0.5f;
    else if (verticalAlignment == TextVAlign::Bottom) oy += size.y;
    if (!list.Overlaps(ox, oy - size.y, ox + size.x, oy)) return false;

    // Glyphs are white in their page, so the colour rides on the vertices.
    Material* m = &_rim;
    _rim.kind = outlineColor.a > 0 ? MaterialKind::Outline : MaterialKind::Default;
    _rim.outlineColor = outlineColor;
    _layout.Draw(list, MakeKey(p.z), {ox, oy}, scale, true, m, color * (material ? material->color : Color::white()));
    return true;
}

}  // namespace engine
