/*
 * Shared base for things that draw: it resolves the sorting layer, keeps the renderer registered
 * with RenderSystem while enabled, and combines its colour with the material's.
 */
#include "engine/render/Renderer.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_TYPE(Renderer, engine::Behaviour) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::material)
        .Field("onBecameVisible", &Renderer::onBecameVisible)
        .Field("onBecameInvisible", &Renderer::onBecameInvisible);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    // Pooled renderers are enabled again and again under the same layer; skip the
    // lookup unless the name or the layer list changed (unknown names still warn).
    const uint32_t version = ProjectSettings::version();
    if (_layerKnown && version == _resolvedVersion && name == _resolvedLayerName) {
        // OnEnable passes the member itself, which needs no copy.
        if (&name != &sortingLayerName) sortingLayerName = name;
        return;
    }
    sortingLayerName = name;
    _layerIndex = ProjectSettings::SortingLayerIndex(name);
    const auto& layers = ProjectSettings::sortingLayers();
    // Checks that the returned index really holds this name; without an exact match the shortcut
    // above stays off and the next call looks it up again.
    _layerKnown = _layerIndex >= 0 && static_cast<size_t>(_layerIndex) < layers.size() &&
                  layers[static_cast<size_t>(_layerIndex)] == name;
    _resolvedLayerName = name;
    _resolvedVersion = version;
}

Material* Renderer::InstanceMaterial() {
    // Clones on first use and again after material was pointed elsewhere; the new clone replaces
    // the old one, so do not hold the returned pointer across such a change.
    if (!_instanceMaterial || material != _instanceMaterial.get()) {
        _instanceMaterial = (material ? material : Material::Default())->Clone();
        material = _instanceMaterial.get();
    }
    return _instanceMaterial.get();
}

void Renderer::OnEnable() {
    SetSortingLayerName(sortingLayerName);
    RenderSystem::Get().Register(this);
}

void Renderer::OnDisable() {
    RenderSystem::Get().Unregister(this);
    _visible = false;
}

// Covers destruction without a prior OnDisable, since RenderSystem keeps raw pointers.
Renderer::~Renderer() { RenderSystem::Get().Unregister(this); }

// Flashes still honour the caller's alpha: a white flash material with c.a 0.5 packs to 255, 255,
// 255, 128.
uint32_t Renderer::TintRGBA(Color c) const {
    // A flash ignores the renderer's tint: every opaque pixel takes the material's colour.
    if (material && material->kind == MaterialKind::FlashWhite)
        c = Color(material->color.r, material->color.g, material->color.b, c.a * material->color.a);
    else if (material)
        c = c * material->color;
    return PackRGBA(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

}  // namespace engine
