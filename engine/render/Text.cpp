/*
 * Finds fonts, renders characters into texture pages as white pictures, and lays out and draws
 * text with them. Building a layout decodes UTF-8 into code points, fetches a cached glyph for
 * each and places it, wrapping and aligning lines as the style asks. Drawing then turns the placed
 * glyphs into coloured quads. Fonts, glyphs and glyph pages sit in one function-local static that
 * is set up on first use. Layouts point into the glyph cache, so after it is cleared they must be
 * built again before they are drawn.
 */
#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

struct Face {
    std::string path;
    // Open fonts by pixel size; a null entry records a size that failed to open.
    std::map<int, TTF_Font*> sizes;
};

struct FontState {
    ~FontState() {
        for (Face* face : {&latin, &cjk})
            for (auto& [size, f] : face->sizes)
                if (f) TTF_CloseFont(f);
    }
    bool tried = false, ttfUp = false;
    Face latin, cjk;
    std::unordered_map<uint64_t, Glyph> glyphs;
    std::vector<int> pages;
    Glyph empty;
};

FontState& F() {
    static FontState s;
    return s;
}

// Tries every name in one folder before moving to the next, so a font in the FONT_DIR folder wins
// over a preferred name in a system folder. Returns an empty string when nothing is found.
std::string FindFile(const std::vector<std::string>& names) {
    std::vector<std::string> dirs;
    if (const char* env = ProjectSettings::Environment("FONT_DIR")) dirs.emplace_back(env);
    dirs.insert(dirs.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
                             "/usr/share/fonts/truetype", "/usr/share/fonts", "/usr/local/share/fonts",
                             "/system/fonts"});
    for (const auto& d : dirs)
        for (const auto& n : names) {
            // With an error code, exists() reports an unreadable folder as a miss instead of
            // throwing.
            std::error_code ec;
            std::filesystem::path p = std::filesystem::path(d) / n;
            if (std::filesystem::exists(p, ec)) return p.string();
        }
    return {};
}

TTF_Font* Open(Face& face, int size) {
    if (face.path.empty()) return nullptr;
    auto it = face.sizes.find(size);
    if (it != face.sizes.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), size, 0);
    if (!f) Log::Error("Cannot open font {} at {} px: {}", face.path, size, TTF_GetError());
    // Failures are stored as well, so each bad size is tried and logged once.
    face.sizes[size] = f;
    return f;
}

// The font that sets line height and baseline at this size: the Latin one, or the CJK one when
// that cannot be opened.
TTF_Font* Primary(int size) {
    FontState& s = F();
    if (TTF_Font* f = Open(s.latin, size)) return f;
    return Open(s.cjk, size);
}

// Makes one glyph, with metrics and, if it has ink, a picture in a page. An early return leaves
// whatever was filled in so far, so a character whose picture fails can still advance the pen.
Glyph Render(uint32_t cp, int size) {
    FontState& s = F();
    Glyph g;
    TTF_Font* primary = Primary(size);
    if (!primary) return g;
    TTF_Font* font = primary;
    // The CJK font is used only if it has the character; otherwise the primary font stays in
    // charge, even for a character it lacks.
    if (!TTF_GlyphIsProvided32(font, cp)) {
        TTF_Font* cjk = Open(s.cjk, size);
        if (cjk && TTF_GlyphIsProvided32(cjk, cp)) font = cjk;
    }
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = advance;
    // Blank characters need their advance but no picture, so they take no room in a page.
    if (cp == ' ' || cp == '\t' || maxx <= minx) return g;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    // Fixes the byte order to R, G, B, A in memory, whatever format SDL_ttf returned.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return g;
    const int w = rgba->w, h = rgba->h, cw = w + 2, ch = h + 2;
    std::vector<uint32_t> px(static_cast<size_t>(cw * ch), 0u);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w × 4 bytes.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        // Only the coverage in alpha is kept, with the colour set to white, so one cached picture
        // serves every text colour. The +1 offsets leave a transparent border around it.
        for (int x = 0; x < w; ++x) px[static_cast<size_t>((y + 1) * cw + x + 1)] = PackRGBA(255, 255, 255, ChannelA(row[x]));
    }
    SDL_FreeSurface(rgba);
    RectInt cell;
    int pageId = -1;
    for (int id : s.pages)
        if (TexturePages::Get(id) && TexturePages::Get(id)->Allocate(cw, ch, cell)) {
            pageId = id;
            break;
        }
    if (pageId < 0) {
        pageId = TexturePages::Create(1024, 1024);
        s.pages.push_back(pageId);
        if (!TexturePages::Get(pageId)->Allocate(cw, ch, cell)) return g;
    }
    TexturePages::Get(pageId)->Blit(cell, px.data());
    g.page = pageId;
    g.cell = cell;
    g.width = w;
    g.height = h;
    // The picture's top is its own font's line top; line up baselines with the primary font.
    g.top = TTF_FontAscent(primary) - TTF_FontAscent(font);
    return g;
}

bool IsBreakable(uint32_t cp) { return cp >= 0x2E80 && cp < 0xFF00; }  // CJK scripts wrap anywhere

}  // namespace

// Runs its search once. Later calls, also after a failure, only report whether a font was found.
bool Fonts::Init() {
    FontState& s = F();
    if (s.tried) return available();
    s.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error("SDL_ttf failed to start: {}", TTF_GetError());
        return false;
    }
    s.ttfUp = true;
    s.latin.path = FindFile({"DejaVuSans.ttf", "dejavu/DejaVuSans.ttf", "DroidSans.ttf", "Roboto-Regular.ttf"});
    s.cjk.path = FindFile({"wqy-microhei.ttc", "wqy/wqy-microhei.ttc", "NotoSansCJK-Regular.ttc", "DroidSansFallbackFull.ttf"});
    if (s.latin.path.empty()) Log::Warning("No Latin font found (looked for DejaVu Sans)");
    if (s.cjk.path.empty()) Log::Warning("No CJK font found (looked for WenQuanYi Micro Hei)");
    return available();
}

bool Fonts::available() { return F().ttfUp && (!F().latin.path.empty() || !F().cjk.path.empty()); }
const std::string& Fonts::latinFontPath() { return F().latin.path; }
const std::string& Fonts::cjkFontPath() { return F().cjk.path; }

// The returned reference stays valid while other glyphs are added, because unordered_map does not
// move its elements when it grows. Layouts rely on this.
const Glyph& Fonts::GetGlyph(uint32_t cp, int size) {
    FontState& s = F();
    if (!s.tried) Init();
    size = std::clamp(size, 4, 256);
    // Size goes in the high half and the code point in the low half: 'A' at 16 px is 0x1000000041.
    const uint64_t key = (static_cast<uint64_t>(size) << 32) | cp;
    auto it = s.glyphs.find(key);
    if (it != s.glyphs.end()) return it->second;
    // Nothing is cached without a font; the shared empty glyph stands in.
    if (!available()) return s.empty;
    return s.glyphs.emplace(key, Render(cp, size)).first->second;
}

// Falls back to the requested size when no font can be opened, so layout still gets a usable line
// height.
int Fonts::LineHeight(int size) {
    if (!F().tried) Init();
    TTF_Font* f = available() ? Primary(std::clamp(size, 4, 256)) : nullptr;
    return f ? TTF_FontLineSkip(f) : size;
}

int Fonts::Ascent(int size) {
    if (!F().tried) Init();
    TTF_Font* f = available() ? Primary(std::clamp(size, 4, 256)) : nullptr;
    return f ? TTF_FontAscent(f) : size;
}

// Only forgets the glyphs and page numbers; the pages themselves are released by the caller.
void Fonts::ClearGlyphs() {
    F().glyphs.clear();
    F().pages.clear();
}

void Fonts::Shutdown() {
    FontState& s = F();
    for (Face* face : {&s.latin, &s.cjk}) {
        for (auto& [size, f] : face->sizes)
            if (f) TTF_CloseFont(f);
        // Emptied so that the destructor does not close the same fonts again. The paths stay, so a
        // later request can reopen them without a new search.
        face->sizes.clear();
    }
    s.glyphs.clear();
    s.pages.clear();
}

// Reads one code point at i, which must be inside the string, and moves i past it. A malformed or
// cut-off sequence gives U+FFFD and moves one byte, so callers' loops always advance.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = b(i);
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
    // stray continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra; ++k) {
        if (i + static_cast<size_t>(k) >= s.size() || (b(i + static_cast<size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        // Each following byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
        cp = (cp << 6) | (b(i + static_cast<size_t>(k)) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void TextLayout::Build(std::string_view text, Color color, const TextStyle& style, float maxWidth) {
    // One run without building a vector of runs.
    _chars.clear();
    const uint32_t rgba = PackRGBA(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    for (size_t i = 0; i < text.size();) _chars.push_back({DecodeUtf8(text, i), rgba});
    static const std::vector<TextRun> none;
    // The empty run list tells the other overload to use the characters just decoded into _chars.
    Build(none, style, maxWidth);
}

// Places glyphs in one pass with y growing downwards, wrapping as it goes, then shifts them for
// alignment in a second pass, once the line widths are known.
void TextLayout::Build(const std::vector<TextRun>& runs, const TextStyle& style, float maxWidth) {
    _style = style;
    if (!runs.empty()) {
        _chars.clear();
        for (const auto& r : runs) {
            const uint32_t rgba = PackRGBA(ToByte(r.color.r), ToByte(r.color.g), ToByte(r.color.b), ToByte(r.color.a));
            for (size_t i = 0; i < r.text.size();) _chars.push_back({DecodeUtf8(r.text, i), rgba});
        }
    }
    _glyphs.clear();
    _lineWidths.clear();
    const int px = style.pixelSize;
    const float lineH = static_cast<float>(Fonts::LineHeight(px)) * style.lineSpacing;
    const bool limit = style.wrap && maxWidth > 0;

    float penX = 0;
    int line = 0;
    size_t lineStart = 0;       // first glyph of the current line
    size_t lastBreakGlyph = 0;  // glyph index after the last break chance on this line
    float widthAtBreak = 0;
    bool haveBreak = false;
    auto newLine = [&](float width) {
        _lineWidths.push_back(width);
        ++line;
        penX = 0;
        lineStart = _glyphs.size();
        haveBreak = false;
    };
    for (const Item& it : _chars) {
        if (it.cp == '\n') {
            newLine(penX);
            continue;
        }
        const Glyph& g = Fonts::GetGlyph(it.cp, px);
        // A line takes at least one glyph, so a character wider than maxWidth cannot cause endless
        // wrapping. Spaces never start a wrap; they may run past the edge.
        if (limit && penX + g.advance > maxWidth && _glyphs.size() > lineStart && it.cp != ' ') {
            // A break before the line's first glyph would move the whole line down and gain
            // nothing, so the line is then cut right here.
            if (haveBreak && lastBreakGlyph > lineStart) {
                // Move the glyphs after the break to the next line.
                const float shift = _glyphs[lastBreakGlyph < _glyphs.size() ? lastBreakGlyph : _glyphs.size() - 1].x;
                const size_t moveFrom = lastBreakGlyph;
                newLine(widthAtBreak);
                // With a limit of 50 and advances of 10, "abc defg" overflows at e. The first line
                // gets width 30, d moves from x 40 to 0, and e follows at 10. After a break with
                // no glyph behind it, the loop does nothing and the pen stays at 0.
                for (size_t k = moveFrom; k < _glyphs.size(); ++k) {
                    _glyphs[k].x -= shift;
                    _glyphs[k].y += lineH;
                    penX = _glyphs[k].x + static_cast<float>(_glyphs[k].glyph->advance);
                }
                lineStart = moveFrom;
            } else {
                newLine(penX);
            }
        }
        if (it.cp == ' ') {
            // Measured before the space, so a space at the wrap point does not count in the line's
            // width when aligning.
            widthAtBreak = penX;
            penX += static_cast<float>(g.advance);
            lastBreakGlyph = _glyphs.size();
            haveBreak = true;
            continue;
        }
        // The line may also be split in front of this character, with no space needed.
        if (IsBreakable(it.cp) && _glyphs.size() > lineStart) {
            widthAtBreak = penX;
            lastBreakGlyph = _glyphs.size();
            haveBreak = true;
        }
        _glyphs.push_back({&g, penX, line * lineH + static_cast<float>(g.top), it.rgba});
        penX += static_cast<float>(g.advance);
    }
    // The last line has no newline to close it, so empty text counts as one line of width 0 and
    // "a\n" as two.
    _lineWidths.push_back(penX);
    _lines = line + 1;
    float widest = 0;
    for (float w : _lineWidths) widest = std::max(widest, w);
    _size = {widest, _lines * lineH};

    if (style.align != TextAlign::Left) {
        const float box = limit ? maxWidth : widest;
        for (auto& g : _glyphs) {
            const int l = std::clamp(static_cast<int>((g.y - static_cast<float>(g.glyph->top)) / lineH + 0.5f), 0, _lines - 1);
            // In a box of 100, a line of 60 leaves 40: centred text moves by 20, right-aligned
            // text by 40.
            const float slack = box - _lineWidths[static_cast<size_t>(l)];
            g.x += style.align == TextAlign::Center ? slack * 0.5f : slack;
        }
        if (limit) _size.x = maxWidth;
    }
}

// The origin is the top-left corner of the text in both directions. With yUp the vertical scale is
// negated, so later lines go to smaller y.
void TextLayout::Draw(DrawList& list, const DrawKey& key, Vector2 origin, float scale, bool yUp,
                      const Material* material, Color tint) const {
    const bool tinted = !(tint == Color::white());
    for (const auto& pg : _glyphs) {
        const Glyph& g = *pg.glyph;
        // Glyphs without a picture have nothing to draw.
        if (g.page < 0) continue;
        const TexturePage* page = TexturePages::Get(g.page);
        if (!page) continue;
        // The quad covers the bordered cell, one pixel out on every side.
        const float x0 = pg.x - 1, y0 = pg.y - 1, x1 = pg.x + g.width + 1, y1 = pg.y + g.height + 1;
        const float sy = yUp ? -scale : scale;
        // Corners run bottom-left, bottom-right, top-right, top-left as the text is read.
        const Vector2 c[4] = {{origin.x + x0 * scale, origin.y + y1 * sy},
                              {origin.x + x1 * scale, origin.y + y1 * sy},
                              {origin.x + x1 * scale, origin.y + y0 * sy},
                              {origin.x + x0 * scale, origin.y + y0 * sy}};
        const float pw = static_cast<float>(page->width()), ph = static_cast<float>(page->height());
        list.AddQuad(key, list.TextureFor(g.page, material), material ? material->blend() : BlendMode::Alpha, c,
                     g.cell.x / pw, g.cell.y / ph, (g.cell.x + g.cell.width) / pw, (g.cell.y + g.cell.height) / ph,
                     tinted ? PackRGBA(ToByte(ChannelR(pg.rgba) / 255.0f * tint.r), ToByte(ChannelG(pg.rgba) / 255.0f * tint.g),
                                       ToByte(ChannelB(pg.rgba) / 255.0f * tint.b), ToByte(ChannelA(pg.rgba) / 255.0f * tint.a))
                            : pg.rgba);
    }
}

// Reuses one static layout so its buffers keep their capacity between calls; calls from different
// threads must therefore not overlap. A maxWidth of 0 or less measures without wrapping.
Vector2 MeasureText(std::string_view text, int pixelSize, float maxWidth) {
    static TextLayout layout;
    TextStyle style;
    style.pixelSize = pixelSize;
    style.wrap = maxWidth > 0;
    layout.Build(text, Color::white(), style, maxWidth);
    return layout.size();
}

}  // namespace engine
