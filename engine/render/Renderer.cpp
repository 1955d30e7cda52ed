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
    sortingLayerName = name;
    _layerIndex = ProjectSettings::SortingLayerIndex(name);
    _resolvedLayerName = name;
}

Material* Renderer::InstanceMaterial() {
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

Renderer::~Renderer() { RenderSystem::Get().Unregister(this); }

uint32_t Renderer::TintRGBA(Color c) const {
    // A flash ignores the renderer's tint: every opaque pixel takes the material's colour.
    if (material && material->kind == MaterialKind::FlashWhite)
        c = Color(material->color.r, material->color.g, material->color.b, c.a * material->color.a);
    else if (material)
        c = c * material->color;
    return PackRGBA(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

}  // namespace engine
