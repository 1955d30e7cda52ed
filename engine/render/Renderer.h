#pragma once
// Base of everything drawn in the world: sprite, line and trail renderers, particles,
// world text. A live renderer is registered with the render system; sorting layer
// and order in layer decide the draw order.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    /// Sorting layer by name (content/settings/project.json, "sortingLayers").
    std::string sortingLayerName = "Default";
    /// Order within the sorting layer; higher draws later (on top).
    int sortingOrder = 0;
    /// Shared material; null draws with the default one.
    Material* material = nullptr;

    /// Changes the sorting layer (assigning sortingLayerName works too; it is checked each frame).
    void SetSortingLayerName(const std::string& name);
    int sortingLayerIndex() const { return _layerIndex; }

    /// A material of this renderer's own (copied from the shared one on first use),
    /// for changes that must not touch other renderers.
    Material* InstanceMaterial();

    /// Whether the last rendered frame had any of it in a camera's view.
    bool isVisible() const { return _visible; }
    /// Raised after a frame in which the renderer came into / left every camera's view.
    Event<> onBecameVisible;
    Event<> onBecameInvisible;

    /// Adds this renderer's geometry to the list; true when anything was in view.
    virtual bool Submit(DrawList& list) = 0;

    /// Register with / leave the render system. Subclasses that override these call them.
    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

protected:
    /// Key for this renderer's items; depth is the world z.
    DrawKey MakeKey(float depth) const { return {_layerIndex, sortingOrder, depth, GetInstanceID()}; }
    /// Packs colour × material colour into RGBA bytes.
    uint32_t TintRGBA(Color c) const;

private:
    friend class RenderSystem;
    int _layerIndex = 0;
    std::string _resolvedLayerName = "Default";
    uint32_t _resolvedVersion = 0;
    bool _layerKnown = false;
    int _registryIndex = -1;
    bool _visible = false;
    std::unique_ptr<Material> _instanceMaterial;
};

}  // namespace engine
