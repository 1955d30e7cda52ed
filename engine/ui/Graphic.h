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
    /// Fades the transition tint to a colour over real seconds (0: at once).
    void CrossFadeColor(Color tint, float duration = 0.0f);
    void OnDisable() override;

    /// Adds this graphic's quads (screen pixels) with the final colour (alpha of groups included).
    virtual void Populate(UIGeometry& out, Color finalColor) = 0;
    /// True when a screen point hits the graphic's rectangle (masks above it not included).
    virtual bool Raycast(Vector2 screenPoint) const;

    Color GetTweenColor() const override { return color; }
    void SetTweenColor(const Color& c) override { color = c; }

protected:
    /// Takes the current local-to-screen map; call at the start of Populate.
    void BeginPopulate();
    /// Local points mapped to the screen with the map BeginPopulate took.
    void LocalToScreen(const Vector2 local[4], Vector2 out[4]) const;

private:
    mutable Handle _rectTransform;
    int _fadeId = 0;
    Color _fadeTarget = Color::white();
    // Screen = origin + x * axisX + y * axisY.
    Vector2 _origin, _axisX{1, 0}, _axisY{0, 1};
};

/// Clips the graphics below it to its rectangle (for scroll views), for drawing and raycasts.
class RectMask2D : public Behaviour {
public:
    /// The intersection of the enabled masks above a graphic, in screen pixels; false when none.
    static bool ClipRectFor(const GameObject* go, Rect& out);
};

}  // namespace engine
