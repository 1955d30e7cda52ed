// UI text through the renderer's fonts, once they are available.
#include "engine/render/Text.h"
#include "engine/render/TexturePage.h"
#include "engine/ui/UIFont.h"

namespace engine {

namespace {

// Serves line metrics, advances and glyph quads to UI text from the renderer's Fonts, turning a
// glyph's cell in a texture page into UVs. RendererUIFont hands out one shared instance, or null
// while Fonts is not available, so its callers must test the result.
class RenderUIFont final : public UIFont {
public:
    float LineHeight(int size) override { return static_cast<float>(Fonts::LineHeight(size)); }
    float Ascent(int size) override { return static_cast<float>(Fonts::Ascent(size)); }
    float Advance(char32_t c, int size) override {
        if (c == U'\n') return 0.0f;
        return static_cast<float>(Fonts::GetGlyph(static_cast<uint32_t>(c), size).advance);
    }
    // False means there is nothing to draw: no page, an empty bitmap or a missing page. out is
    // then left untouched.
    bool Glyph(char32_t c, int size, UIGlyph& out) override {
        const engine::Glyph& g = Fonts::GetGlyph(static_cast<uint32_t>(c), size);
        if (g.page < 0 || g.width <= 0 || g.height <= 0) return false;
        const TexturePage* p = TexturePages::Get(g.page);
        if (!p) return false;
        const float w = static_cast<float>(p->width()), h = static_cast<float>(p->height());
        // Inside the cell's one-pixel border.
        out.page = g.page;
        // With a cell at x 10, a glyph 8 wide and a page 256 wide, u runs from 11/256 to 19/256.
        out.u0 = (g.cell.x + 1) / w;
        out.v0 = (g.cell.y + 1) / h;
        out.u1 = (g.cell.x + 1 + g.width) / w;
        out.v1 = (g.cell.y + 1 + g.height) / h;
        out.width = static_cast<float>(g.width);
        out.height = static_cast<float>(g.height);
        out.bearingX = 0;
        out.bearingY = static_cast<float>(Fonts::Ascent(size) - g.top);
        out.advance = static_cast<float>(g.advance);
        return true;
    }
};

}  // namespace

UIFont* RendererUIFont() {
    static RenderUIFont font;
    return Fonts::available() ? &font : nullptr;
}

}  // namespace engine
