#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle. It sits next
// to the object's Transform: the Transform keeps rotation and scale, and its local
// position follows the rectangle (moving the Transform moves the anchored position too).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class Camera;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

/// The UI components of one object, found once and kept while its component list stays
/// the same (the UI walks look them up every frame; casts are what they would cost).
struct UIParts {
    CanvasGroup* canvasGroup = nullptr;
    RectMask2D* mask = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    Graphic* graphic = nullptr;  // the first graphic (an object draws at most one)
    LayoutElement* layoutElement = nullptr;
};

class RectTransform : public Component, public ITweenRectTarget {
public:
    /// Anchors as fractions of the parent rectangle; equal anchors pin a point, apart they stretch.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// Point of the element that its position refers to, as a fraction of its size.
    Vector2 pivot{0.5f, 0.5f};
    /// Pivot offset from the anchor reference point, in canvas units.
    Vector2 anchoredPosition;
    /// Size minus the anchors' span of the parent (the plain size when anchors meet).
    Vector2 sizeDelta{100.0f, 100.0f};

    void Awake() override;

    /// The element's rectangle in its own local space (pivot at the origin).
    Rect rect() const;
    /// Parent rectangle in the parent's local space (zero-sized at the origin for roots).
    Rect parentRect() const;
    RectTransform* parentRect_() const;  // parent's RectTransform, or null

    void SetAnchoredPosition(Vector2 p) { anchoredPosition = p; SyncTransform(); }
    void SetSizeDelta(Vector2 s) { sizeDelta = s; SyncTransform(); }
    /// Sets the size along one axis (0 = width, 1 = height) whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Size in canvas units (width, height).
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }

    /// Corners in world space (canvas pixels for screen-space canvases): bottom-left,
    /// top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    /// Screen-aligned bounds of the world corners.
    Rect worldRect() const;

    /// Pushes the rectangle into the Transform's local position (parents first). Picks up
    /// moves made through the Transform since the last sync.
    void SyncTransform();
    /// The same for this rectangle alone, when the parents are known to be in sync.
    void SyncSelf();

    /// A screen point (pixels, bottom-left origin) in the rectangle's local space. The
    /// camera is the canvas camera; null for overlay canvases. False when the point
    /// cannot be mapped (degenerate scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    /// True when the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);

    /// This object's UI components (transient: do not keep the pointers).
    const UIParts& parts() const;

    // Tween target.
    Vector2 GetTweenAnchoredPosition() const override { return anchoredPosition; }
    void SetTweenAnchoredPosition(Vector2 p) override { SetAnchoredPosition(p); }
    Vector2 GetTweenSize() const override { return size(); }
    void SetTweenSize(Vector2 s) override;

private:
    Vector2 LocalPositionFromLayout() const;
    // The parent's rectangle is looked up often; remember it while the parent stays.
    mutable const Transform* _cachedParent = nullptr;
    mutable Handle _cachedParentRect;
    mutable UIParts _parts;
    mutable size_t _partsCount = 0;
    mutable const Component* _partsLast = nullptr;
    mutable Handle _partsHandles[6];
    Vector3 _lastWritten;
    bool _written = false;
};

/// The RectTransform of an object, added when missing (UI components call this in Awake).
RectTransform* EnsureRectTransform(GameObject* go);

}  // namespace engine
