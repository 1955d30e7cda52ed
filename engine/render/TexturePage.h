#pragma once
// CPU-side RGBA pages that sprites and glyphs are packed into. The render system
// uploads a page (and the material variants made from it) when its version changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const RectInt&) const = default;
};

/// How a material recolours a page: the variants are baked on the CPU, so the SDL
/// backend needs no shaders and each (page, variant) pair is one texture.
enum class PageVariant : uint8_t {
    Normal,
    FlashWhite,  // every opaque pixel white, alpha kept
    Outline,     // one-pixel outline in a given colour around every opaque shape
};

class TexturePage {
public:
    TexturePage(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    /// Bumped on every change, so uploads and baked variants know they are stale.
    uint32_t version() const { return _version; }
    const std::vector<uint32_t>& pixels() const { return _pixels; }

    /// Finds room for a width × height block (shelf packing, 1 px gap); false when full.
    bool Allocate(int width, int height, RectInt& out);
    /// Copies a block of RGBA pixels (row-major, top row first) into the page.
    void Blit(const RectInt& at, const uint32_t* rgba);
    void Fill(const RectInt& at, uint32_t rgba);

    /// Pixels of a variant; outline colour applies to Outline only. Baked on demand, cached.
    const std::vector<uint32_t>& Variant(PageVariant variant, uint32_t outlineRGBA);

private:
    int _width, _height;
    std::vector<uint32_t> _pixels;
    uint32_t _version;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    struct Baked {
        PageVariant variant;
        uint32_t outline;
        uint32_t version;
        std::vector<uint32_t> pixels;
    };
    std::vector<Baked> _baked;
};

/// The pages of this process. Page ids are stable until Clear.
class TexturePages {
public:
    static int Create(int width, int height);
    static TexturePage* Get(int id);
    static int count();
    /// Drops every page (tests); sprites and glyph caches must be cleared with it.
    static void Clear();
};

}  // namespace engine
