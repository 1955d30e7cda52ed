#pragma once
// A sprite (or a flat colour when it has none) stretched over the rectangle, cut in
// nine for resizable frames, or partly filled for bars and cooldown dials.
#include "engine/ui/Graphic.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    /// Nine-slice borders in sprite pixels (left, right, top, bottom).
    RectOffset border;
    /// Canvas units per sprite pixel of the border.
    float pixelsPerUnitMultiplier = 1.0f;
    /// Keeps the sprite's proportions inside the rectangle (simple images).
    bool preserveAspect = false;

    FillMethod fillMethod = FillMethod::Horizontal;
    /// Shown part, 0..1.
    float fillAmount = 1.0f;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Populate(UIGeometry& out, Color finalColor) override;

private:
    void FrameUV(float& u0, float& v0, float& u1, float& v1) const;
    int Page() const;
    void AddLocalQuad(UIGeometry& out, Rect local, float u0, float v0, float u1, float v1, Color c) const;
    void PopulateSliced(UIGeometry& out, Rect r, Color c) const;
    void PopulateRadial(UIGeometry& out, Rect r, Color c) const;
};

}  // namespace engine
