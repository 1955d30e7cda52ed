/*
 * Packs pixel blocks into CPU-side pages and derives recoloured copies of them on request.
 * Allocate reserves a rectangle on the current shelf, and Blit or Fill then writes into it and
 * gives the page a new version. Variant compares that version with the one stored beside each
 * baked copy, so a copy is rebuilt only when it is asked for after a change. TexturePages holds
 * the pages in one process-wide list, where a page's id is its index.
 */
#include "engine/render/TexturePage.h"

#include <algorithm>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
// Versions are unique across pages, so a page made after a Clear never passes for an
// older page that a device texture was uploaded from.
uint32_t NextVersion() {
    // Counting starts at 1, which leaves 0 free to mean "never baked".
    static uint32_t v = 0;
    return ++v;
}
}  // namespace

TexturePage::TexturePage(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0u),
      _version(NextVersion()) {}

// Blocks fill a shelf from left to right. On a page 64 wide, two blocks of width 31 land at x = 0
// and x = 32, and a third opens a new shelf below the tallest block so far.
bool TexturePage::Allocate(int w, int h, RectInt& out) {
    const int gap = 1;
    if (w + gap > _width || h + gap > _height) return false;
    if (_shelfX + w + gap > _width) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h + gap > _height) return false;
    out = {_shelfX, _shelfY, w, h};
    _shelfX += w + gap;
    _shelfHeight = std::max(_shelfHeight, h + gap);
    return true;
}

// The rectangle must lie inside the page, normally one returned by Allocate, since nothing is
// clipped here.
void TexturePage::Blit(const RectInt& at, const uint32_t* rgba) {
    for (int y = 0; y < at.height; ++y)
        std::copy_n(rgba + static_cast<size_t>(y) * at.width, at.width,
                    _pixels.begin() + static_cast<ptrdiff_t>((at.y + y) * _width + at.x));
    _version = NextVersion();
}

void TexturePage::Fill(const RectInt& at, uint32_t rgba) {
    for (int y = 0; y < at.height; ++y)
        std::fill_n(_pixels.begin() + static_cast<ptrdiff_t>((at.y + y) * _width + at.x), at.width, rgba);
    _version = NextVersion();
}

const std::vector<uint32_t>& TexturePage::Variant(PageVariant variant, uint32_t outlineRGBA) {
    if (variant == PageVariant::Normal) return _pixels;
    // Only Outline uses the colour, so zeroing it for other variants keeps them to one cache entry
    // whatever the caller passes.
    if (variant != PageVariant::Outline) outlineRGBA = 0;
    for (auto& b : _baked)
        if (b.variant == variant && b.outline == outlineRGBA) {
            if (b.version == _version) return b.pixels;
            b.pixels.clear();
        }
    auto it = std::find_if(_baked.begin(), _baked.end(),
                           [&](const Baked& b) { return b.variant == variant && b.outline == outlineRGBA; });
    if (it == _baked.end()) {
        _baked.push_back({variant, outlineRGBA, 0, {}});
        it = _baked.end() - 1;
    }
    Baked& b = *it;
    b.version = _version;
    b.pixels = _pixels;
    if (variant == PageVariant::FlashWhite) {
        for (uint32_t& p : b.pixels)
            if (ChannelA(p)) p = PackRGBA(255, 255, 255, ChannelA(p));
    } else {
        // Sprites carry a transparent one-pixel border in the page, so the outline has room.
        auto opaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < _width && y < _height &&
                   ChannelA(_pixels[static_cast<size_t>(y * _width + x)]) >= 128;
        };
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x) {
                // The test reads _pixels rather than the copy being written, so new outline pixels
                // never count as opaque and the rim stays one pixel wide. Only the four direct
                // neighbours count, and a faint pixel (alpha below 128) beside an opaque one is
                // replaced.
                if (opaque(x, y)) continue;
                if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1))
                    b.pixels[static_cast<size_t>(y * _width + x)] = outlineRGBA;
            }
    }
    return b.pixels;
}

namespace {
std::vector<std::unique_ptr<TexturePage>>& Pages() {
    static std::vector<std::unique_ptr<TexturePage>> pages;
    return pages;
}
}  // namespace

int TexturePages::Create(int width, int height) {
    Pages().push_back(std::make_unique<TexturePage>(width, height));
    return static_cast<int>(Pages().size()) - 1;
}
TexturePage* TexturePages::Get(int id) {
    return id >= 0 && id < static_cast<int>(Pages().size()) ? Pages()[static_cast<size_t>(id)].get() : nullptr;
}
int TexturePages::count() { return static_cast<int>(Pages().size()); }
void TexturePages::Clear() { Pages().clear(); }

}  // namespace engine
