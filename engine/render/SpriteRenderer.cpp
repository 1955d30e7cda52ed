/*
 * Turns a sprite, its object's pose and the tint into draw list entries, either once or as a grid
 * of tiles. Submit picks the path by draw mode and returns false when nothing was added.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(Sprite, engine::Asset) {}

ENGINE_ENUM(SpriteDrawMode, {{"Simple", SpriteDrawMode::Simple}, {"Tiled", SpriteDrawMode::Tiled}});

ENGINE_TYPE(SpriteRenderer, Renderer) {
    // Each string is the name reflection uses, so a member can be renamed while its string stays
    // the same.
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float ppu = sprite->pixelsPerUnit;
    // Steps back from the pivot to the lower left corner. For a 32 pixel width, pivot 8, 16 pixels
    // per unit and scale 2, x0 is -1 and the width 4. The absolute scale keeps the size positive
    // under mirroring.
    float x0 = -sprite->pivot.x / ppu * std::fabs(s.x), y0 = -sprite->pivot.y / ppu * std::fabs(s.y);
    return {p.x + x0, p.y + y0, sprite->width / ppu * std::fabs(s.x), sprite->height / ppu * std::fabs(s.y)};
}

bool SpriteRenderer::Submit(DrawList& list) {
    if (!sprite) return false;
    const Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 s = t->lossyScale();
    if (drawMode == SpriteDrawMode::Tiled) return SubmitTiled(list, p, t->rotation(), s);
    return list.AddSprite(MakeKey(p.z), sprite, material, {p.x, p.y}, t->rotation(), {s.x, s.y}, TintRGBA(color),
                          flipX, flipY);
}

bool SpriteRenderer::SubmitTiled(DrawList& list, Vector3 p, float rotation, Vector3 s) {
    const Vector2 tile = sprite->worldSize();
    // The tile counts below divide by these sizes.
    if (tile.x <= 0 || tile.y <= 0) return false;
    // Rounds up to whole tiles: a size of 2.5 with tiles of 1 draws 3, reaching past the area. At
    // least one is drawn.
    const int nx = std::max(1, static_cast<int>(std::ceil(size.x / tile.x)));
    const int ny = std::max(1, static_cast<int>(std::ceil(size.y / tile.y)));
    const DrawKey key = MakeKey(p.z);
    const uint32_t rgba = TintRGBA(color);
    const Vector2 pivotOffset = sprite->pivot / sprite->pixelsPerUnit;
    bool any = false;
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x) {
            // Tile centres laid out around the object, each drawn from its own pivot.
            Vector2 local{(x - nx * 0.5f) * tile.x + pivotOffset.x, (y - ny * 0.5f) * tile.y + pivotOffset.y};
            // Scale comes before rotation so the grid turns as one piece.
            local = Vector2{local.x * s.x, local.y * s.y}.Rotated(rotation);
            // Every tile is submitted even after one succeeds; the result tells whether at least
            // one was added.
            any |= list.AddSprite(key, sprite, material, {p.x + local.x, p.y + local.y}, rotation, {s.x, s.y}, rgba,
                                  flipX, flipY, true);
        }
    return any;
}

}  // namespace engine
