#pragma once
// How a renderer's pixels are drawn. Without shaders, each kind maps to a baked
// variant of the texture page (flash-white, outline) or a blend mode (additive).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/Asset.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TexturePage.h"

namespace engine {

class Sprite;

enum class MaterialKind {
    Default,     // the sprite's own colours, alpha blended
    FlashWhite,  // every opaque pixel in the material colour, white by default (hit flashes)
    Outline,     // the sprite with a one-pixel outline in outlineColor
    Additive,    // added onto what is below (glows, sparks)
};

class Material : public Asset {
public:
    MaterialKind kind = MaterialKind::Default;
    /// Multiplied with the renderer's colour.
    Color color = Color::white();
    /// Outline colour; an alpha of 0 hides the outline.
    Color outlineColor = Color::white();
    /// Texture for line renderers ("_MainTex"); null draws plain colour.
    Sprite* mainTexture = nullptr;

    /// Named properties as content and gameplay use them: "_Color", "_OutlineColor".
    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    /// "_MainTex".
    void SetTexture(const std::string& property, Sprite* texture);
    Sprite* GetTexture(const std::string& property) const;

    PageVariant pageVariant() const;
    /// Outline colour packed as RGBA bytes (0 when the kind draws no outline).
    uint32_t outlineRGBA() const;
    BlendMode blend() const { return kind == MaterialKind::Additive ? BlendMode::Additive : BlendMode::Alpha; }

    /// Built-in materials, also reachable from content as "materials/Default.mat" and so on.
    static Material* Default();
    static Material* FlashWhite();
    static Material* Outline();
    static Material* Additive();
    /// A copy with no path (per-renderer instances).
    std::unique_ptr<Material> Clone() const;
};

}  // namespace engine
