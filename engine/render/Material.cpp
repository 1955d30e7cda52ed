/*
 * Holds the settings that choose how a sprite is drawn and translates them into what the texture
 * and blending code needs. Colours and the texture can be reached by property name, and the
 * setters and GetColor log a name they do not know. pageVariant picks the baked page and
 * outlineRGBA follows its answer, so the two agree. The built-in materials are shared, while Clone
 * gives a separate copy to alter.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {

ENGINE_ENUM(MaterialKind, {{"Default", MaterialKind::Default},
                           {"FlashWhite", MaterialKind::FlashWhite},
                           {"Outline", MaterialKind::Outline},
                           {"Additive", MaterialKind::Additive}});

ENGINE_TYPE(Material, engine::Asset) {
    t.Field("kind", &Material::kind)
        .Field("color", &Material::color)
        .Field("outlineColor", &Material::outlineColor)
        .Field("mainTexture", &Material::mainTexture);
}

void Material::SetColor(const std::string& property, Color value) {
    if (property == "_Color")
        color = value;
    else if (property == "_OutlineColor")
        outlineColor = value;
    else
        Log::Warning("Material '{}' has no colour property '{}'", name, property);
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_OutlineColor") return outlineColor;
    Log::Warning("Material '{}' has no colour property '{}'", name, property);
    return Color::clear();
}

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_OutlineColor" || property == "_MainTex";
}

void Material::SetTexture(const std::string& property, Sprite* texture) {
    if (property == "_MainTex")
        mainTexture = texture;
    else
        Log::Warning("Material '{}' has no texture property '{}'", name, property);
}

// An unknown name gives null without a warning, the same answer as an unset texture.
Sprite* Material::GetTexture(const std::string& property) const { return property == "_MainTex" ? mainTexture : nullptr; }

PageVariant Material::pageVariant() const {
    switch (kind) {
        case MaterialKind::FlashWhite: return PageVariant::FlashWhite;
        // A fully transparent outline falls back to the plain page, and outlineRGBA then returns
        // 0.
        case MaterialKind::Outline: return outlineColor.a > 0 ? PageVariant::Outline : PageVariant::Normal;
        // Additive lands here too: it uses the plain page and differs through blend().
        default: return PageVariant::Normal;
    }
}

uint32_t Material::outlineRGBA() const {
    if (pageVariant() != PageVariant::Outline) return 0;
    return PackRGBA(ToByte(outlineColor.r), ToByte(outlineColor.g), ToByte(outlineColor.b), ToByte(outlineColor.a));
}

namespace {
Material* Builtin(MaterialKind kind, const char* name) {
    auto* m = new Material();  // lives for the whole process
    m->kind = kind;
    m->name = name;
    m->path = std::string("materials/") + name + ".mat";
    return m;
}
}  // namespace

// Created on the first call and then shared, so a changed colour shows wherever this material is
// used.
Material* Material::Default() {
    static Material* m = Builtin(MaterialKind::Default, "Default");
    return m;
}
Material* Material::FlashWhite() {
    static Material* m = Builtin(MaterialKind::FlashWhite, "FlashWhite");
    return m;
}
Material* Material::Outline() {
    static Material* m = Builtin(MaterialKind::Outline, "Outline");
    return m;
}
Material* Material::Additive() {
    static Material* m = Builtin(MaterialKind::Additive, "Additive");
    return m;
}

std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>();
    m->kind = kind;
    m->color = color;
    m->outlineColor = outlineColor;
    // Only the pointer is copied, so both materials refer to one sprite.
    m->mainTexture = mainTexture;
    // Cloning a clone adds the suffix a second time.
    m->name = name + " (Instance)";
    return m;
}

}  // namespace engine
