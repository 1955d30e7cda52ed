#pragma once
// Draws the loaded scenes each frame (Phase::Render): every live renderer is culled
// against the main camera, sorted (sorting layer, order in layer, z, then texture
// and material so that equal keys batch, then creation order), merged into draw calls
// and submitted; then the light mask, then screen-space overlays (UI canvases) in
// their sort order.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Renderer;
class Camera;
class Sprite;
class Material;

/// Drawing in screen pixels (origin bottom-left, y up), in submission order.
class ScreenCanvas {
public:
    ScreenCanvas(DrawList& list, int sortingOrder) : _list(list), _order(sortingOrder) {}
    /// Stretches a sprite over a screen rectangle.
    void DrawSprite(const Sprite* sprite, Rect rect, Color color, const Material* material = nullptr);
    /// A filled rectangle.
    void DrawRect(Rect rect, Color color);
    /// A laid-out text block with its top-left corner at topLeft (screen pixels).
    void DrawText(const class TextLayout& layout, Vector2 topLeft, Color tint = Color::white(),
                  const Material* material = nullptr);
    /// Clips what follows to a screen rectangle, inside any clip already pushed (scroll views).
    void PushClip(Rect rect);
    void PopClip();
    /// The key for the next item: keeps submission order inside this canvas.
    DrawKey NextKey() { return {_order, 0, 0, _seq++}; }
    DrawList& list() { return _list; }

private:
    DrawList& _list;
    int _order;
    uint32_t _seq = 0;
    Rect _clipStack[16];
    int _clipDepth = 0;
};

/// Screen-space content (UI canvases) drawn after the world and the light mask.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    /// Overlays draw in ascending order.
    virtual int overlaySortOrder() const = 0;
    virtual void DrawOverlay(ScreenCanvas& canvas) = 0;
};

struct RenderStats {
    int renderers = 0;      // live renderers looked at
    int visible = 0;        // of which in view
    int items = 0;          // quads and meshes submitted
    int drawCalls = 0;      // device draw calls, render targets included
    int worldBatches = 0;   // draw calls of the world pass
};

class RenderSystem final : public Subsystem {
public:
    static RenderSystem& Get();

    /// Uses this device from now on (not owned; null: draw nothing). Adds the system
    /// to the runtime on first call.
    void SetDevice(RenderDevice* device);
    RenderDevice* device() const { return _device; }

    /// Renders one frame now; presents it when present is true.
    void RenderFrame(bool present = true);
    const RenderStats& lastStats() const { return _stats; }

    void OnPhase(Phase phase) override;
    int priority() const override { return 100; }

    // Registration (renderers and overlays do it themselves).
    void Register(Renderer* r);
    void Unregister(Renderer* r);
    void AddOverlay(OverlayDrawer* o);
    void RemoveOverlay(OverlayDrawer* o);
    int rendererCount() const { return static_cast<int>(_renderers.size()); }

    /// Forgets device textures (after the sprite pages were cleared, or a device change).
    void ResetTextures();

private:
    RenderSystem() = default;
    void RenderWorld(Camera* cam, Vector2Int screen);
    void RaiseVisibilityEvents();

    RenderDevice* _device = nullptr;
    bool _installed = false;
    std::vector<Renderer*> _renderers;
    std::vector<OverlayDrawer*> _overlays;
    std::vector<OverlayDrawer*> _overlayOrder;
    DrawList _world, _lights, _overlay;
    TextureTable _textures;
    TextureId _lightTarget = 0;
    Vector2Int _lightTargetSize;
    RenderStats _stats;
    std::vector<Handle> _becameVisible, _becameInvisible;
    double _lastShakeTime = -1;
};

}  // namespace engine
