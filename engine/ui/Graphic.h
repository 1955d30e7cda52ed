#pragma once
// Base of everything a canvas draws: a colour, a raycast flag and the geometry it adds.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class Canvas;
class RectTransform;
class UIGeometry;

class Graphic : public Behaviour, public ITweenColorTarget {
public:
    Color color = Color::white();
    /// Whether the pointer can hit this graphic.
    bool raycastTarget = true;

    void Awake() override;

    RectTransform* rectTransform() const;
    /// The nearest canvas above (or on) the object.
    Canvas* canvas() const;

    /// Colour of a selectable's transition, multiplied over `color` (not saved).
    Color transitionTint = Color::white();
    void CrossFadeColor(Color tint) { transitionTint = tint; }

    /// Adds this graphic's quads (screen pixels) with the final colour (alpha of groups included).
    virtual void Populate(UIGeometry& out, Color finalColor) = 0;
    /// True when a screen point hits the graphic (the rectangle, by default).
    virtual bool Raycast(Vector2 screenPoint) const;

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(const Color& c) override { color = c; }

protected:
    /// Local rectangle corners mapped to the screen.
    void LocalToScreen(const Vector2 local[4], Vector2 out[4]) const;
};

/// Clips the graphics below it to its rectangle (for scroll views), for drawing and raycasts.
class RectMask2D : public Behaviour {
public:
    /// The intersection of the enabled masks above a graphic, in screen pixels; false when none.
    static bool ClipRectFor(const GameObject* go, Rect& out);
};

}  // namespace engine
