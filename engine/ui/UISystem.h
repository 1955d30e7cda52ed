#pragma once
// Runs the UI each frame: after the tweens it lays every canvas out; at render time
// it turns the canvases into quads for the screen pass.
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;
class DrawList;

class UISystem final : public Subsystem, public OverlayDrawer {
public:
    static UISystem& Get();
    /// Adds the system to the runtime and the renderer (idempotent; canvases call it).
    void Install();

    void OnPhase(Phase phase) override;
    /// After the tween system (priority 0), before the renderer.
    int priority() const override { return 100; }

    /// Quads of one canvas in screen pixels, back to front.
    static void BuildGeometry(Canvas* canvas, UIGeometry& out);
    /// Quads of every enabled canvas, in draw order.
    void BuildAll(UIGeometry& out);
    /// Adds every canvas to a draw list whose space is screen pixels (bottom-left origin).
    /// Canvases use sorting layer `layer` and their sort order as the order in layer.
    void Draw(DrawList& list, int layer);

    // Overlay of the render system: canvases draw over the world and the light mask.
    int overlaySortOrder() const override { return 0; }
    void DrawOverlay(ScreenCanvas& canvas) override;

    /// Geometry of the last BuildAll (tests and tools look at it).
    const UIGeometry& lastGeometry() const { return _geometry; }

private:
    UISystem() = default;
    bool _installed = false;
    UIGeometry _geometry;
};

}  // namespace engine
