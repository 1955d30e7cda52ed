#pragma once
// A sprite: one frame of a pixel-art file, cut from a texture page.
#include <string>

#include "engine/reflect/Asset.h"
#include "engine/render/TexturePage.h"

namespace engine {

class Sprite : public Asset {
public:
    /// Page the pixels live in.
    int page = 0;
    /// Block in the page, including the transparent one-pixel border around the frame.
    RectInt cell;
    /// Frame size in pixels (without the border).
    int width = 0, height = 0;
    /// Pivot in pixels from the frame's bottom-left corner.
    Vector2 pivot;
    float pixelsPerUnit = 16.0f;
    /// Frame name in its file ("" when unnamed) and index.
    std::string frameName;
    int frameIndex = 0;
    /// True for the magenta checker shown in place of a broken or missing file.
    bool placeholder = false;

    /// Size in world units.
    Vector2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    /// Texture coordinates of the bordered cell: u0, v0 (top-left), u1, v1.
    void CellUV(float& u0, float& v0, float& u1, float& v1) const;
};

}  // namespace engine
