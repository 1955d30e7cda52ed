/*
 * Converts a sprite's pixel cell to texture coordinates by dividing by its page's size, or by 1
 * without a page.
 */
#include "engine/render/Sprite.h"

namespace engine {

void Sprite::CellUV(float& u0, float& v0, float& u1, float& v1) const {
    const TexturePage* p = TexturePages::Get(page);
    float w = p ? static_cast<float>(p->width()) : 1.0f, h = p ? static_cast<float>(p->height()) : 1.0f;
    u0 = cell.x / w;
    v0 = cell.y / h;
    u1 = (cell.x + cell.width) / w;
    v1 = (cell.y + cell.height) / h;
}

}  // namespace engine
