#pragma once
// A screen-space canvas: the root of a UI tree. Its rectangle is the screen divided by
// its scale factor, so children laid out at the reference resolution keep their place
// and proportion on any screen. Canvases draw over the world in ascending sort order
// (camera canvases first, overlays on top); raycasts go the other way.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
/// How a scale-with-screen-size canvas fits its reference resolution to the screen.
enum class ScreenMatchMode {
    /// By width, by height or in between (matchWidthOrHeight).
    MatchWidthOrHeight,
    /// The whole reference rectangle stays on screen; the canvas grows along the longer side.
    Expand,
};

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Camera of a screen-space camera canvas (the main camera when unset).
    Ref<Camera> worldCamera;
    /// Higher orders draw on top and receive the pointer first.
    int sortingOrder = 0;

    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    /// Scale of a constant-pixel-size canvas.
    float scaleFactor = 1.0f;
    /// Layout resolution of a scale-with-screen-size canvas.
    Vector2 referenceResolution{800.0f, 600.0f};
    /// 0 scales by width, 1 by height, in between blends (in log space).
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// On a screen taller than wide, lay out at the reference resolution turned on its
    /// side (360 × 640 for 640 × 360), so a landscape layout is not shrunk to a strip.
    bool turnReferenceInPortrait = false;

    /// The reference resolution for the current screen (turned in portrait when asked).
    Vector2 activeReferenceResolution() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The scale from canvas units to screen pixels for the current screen.
    float effectiveScale() const;
    /// Fits the root rectangle to the screen (done every frame by the UI system).
    void UpdateRoot();
    RectTransform* rectTransform() const;

    /// Enabled canvases in draw order: camera canvases, then overlays, each by sort order,
    /// then creation order.
    static std::vector<Canvas*> SortedForDraw();
    static const std::vector<Canvas*>& all();
    /// Screen size in pixels the canvases lay out for.
    static Vector2 screenSize();

    ~Canvas() override;

private:
    uint64_t _serial = 0;
};

}  // namespace engine
