#pragma once
// Draws one sprite at its object's pose: colour and alpha, mirroring, material.
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  // the sprite once, at its own size times the object's scale
    Tiled,   // the sprite repeated to fill `size` (world units), centred on the pivot point
};

class SpriteRenderer : public Renderer {
public:
    Sprite* sprite = nullptr;
    /// Tint and alpha.
    Color color = Color::white();
    /// Mirrors around the pivot.
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Area a tiled sprite fills, in world units (before the object's scale).
    Vector2 size{1, 1};

    /// Pivot (pixels from the bottom-left) and pixels per unit come with the sprite.
    Vector2 pivot() const { return sprite ? sprite->pivot : Vector2{}; }
    float pixelsPerUnit() const { return sprite ? sprite->pixelsPerUnit : 16.0f; }
    /// World-space bounds of the drawn sprite (without rotation).
    Rect bounds() const;

    bool Submit(DrawList& list) override;

private:
    bool SubmitTiled(DrawList& list, Vector3 position, float rotation, Vector3 scale);
};

}  // namespace engine
