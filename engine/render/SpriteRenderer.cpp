#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_TYPE(Sprite, engine::Asset) {}

ENGINE_TYPE(SpriteRenderer, Renderer) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float ppu = sprite->pixelsPerUnit;
    float x0 = -sprite->pivot.x / ppu * std::fabs(s.x), y0 = -sprite->pivot.y / ppu * std::fabs(s.y);
    return {p.x + x0, p.y + y0, sprite->width / ppu * std::fabs(s.x), sprite->height / ppu * std::fabs(s.y)};
}

bool SpriteRenderer::Submit(DrawList& list) {
    if (!sprite) return false;
    const Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 s = t->lossyScale();
    return list.AddSprite(MakeKey(p.z), sprite, material, {p.x, p.y}, t->rotation(), {s.x, s.y}, TintRGBA(color),
                          flipX, flipY);
}

}  // namespace engine
