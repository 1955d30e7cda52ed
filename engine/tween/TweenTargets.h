#pragma once
// What a component offers so tweens can fade, tint, move or resize it without the tween
// module knowing the renderer or the UI. Sprite renderers, images, texts and canvas
// groups implement the colour target; RectTransform implements the rect target.
#include "engine/core/Math.h"

namespace engine {

/// Something with a colour (or, for a canvas group, only an alpha).
class ITweenColorTarget {
public:
    virtual ~ITweenColorTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(const Color& c) = 0;
};

/// A UI rectangle: anchored position and size, in canvas units.
class ITweenRectTarget {
public:
    virtual ~ITweenRectTarget() = default;
    virtual Vector2 GetTweenAnchoredPosition() const = 0;
    virtual void SetTweenAnchoredPosition(Vector2 p) = 0;
    virtual Vector2 GetTweenSize() const = 0;
    virtual void SetTweenSize(Vector2 s) = 0;
};

}  // namespace engine
