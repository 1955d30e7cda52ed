#pragma once
// Text with SDL2_ttf: a Latin font and a CJK font found at run time, glyphs rendered
// once per (character, pixel size) into glyph pages, and a layout that wraps, aligns
// and colours runs. Each character comes from the first font that has it, so mixed
// Latin and CJK strings work. The UI module lays out and draws its text with this.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TexturePage.h"

namespace engine {

struct Glyph {
    int page = -1;          // -1: nothing to draw (space, missing font)
    RectInt cell;           // in the page, with a one-pixel transparent border
    int width = 0, height = 0;
    int advance = 0;        // pixels to the next character
    int top = 0;            // pixels from the line top to the picture's top
};

class Fonts {
public:
    /// Starts SDL2_ttf and looks for the fonts; true when at least one font was found.
    /// Looks in the project's $<prefix>_FONT_DIR first, then the system font folders.
    static bool Init();
    static bool available();
    static const std::string& latinFontPath();
    static const std::string& cjkFontPath();

    /// The glyph for a character at a pixel size (rendered on first use).
    static const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
    /// Line height and ascent of the primary font at a pixel size.
    static int LineHeight(int pixelSize);
    static int Ascent(int pixelSize);
    /// Drops every glyph and closes the fonts.
    static void Shutdown();
    /// Forgets the rendered glyphs (their pages are gone after SpriteLibrary::Clear).
    static void ClearGlyphs();
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// A piece of text in one colour (UTF-8).
struct TextRun {
    std::string text;
    Color color = Color::white();
};

struct TextStyle {
    int pixelSize = 24;
    TextAlign align = TextAlign::Left;
    TextVAlign verticalAlign = TextVAlign::Top;
    /// Wrap at spaces (and between CJK characters) to fit the width; otherwise overflow.
    bool wrap = true;
    float lineSpacing = 1.0f;
};

/// Glyphs placed in text pixels: x right, y down from the block's top-left.
struct PlacedGlyph {
    const Glyph* glyph;
    float x, y;
    uint32_t rgba;
};

class TextLayout {
public:
    /// Lays runs out within maxWidth pixels (<= 0: no limit). Buffers are reused.
    void Build(const std::vector<TextRun>& runs, const TextStyle& style, float maxWidth);
    void Build(std::string_view text, Color color, const TextStyle& style, float maxWidth);

    /// Size of the laid-out block in pixels.
    Vector2 size() const { return _size; }
    int lineCount() const { return _lines; }
    const std::vector<PlacedGlyph>& glyphs() const { return _glyphs; }
    const TextStyle& style() const { return _style; }

    /// Adds the glyph quads. origin is where the block's top-left goes in list space;
    /// scale is list units per text pixel; yUp flips for world space (y up).
    /// tint multiplies every run's colour (fades, material colour).
    void Draw(DrawList& list, const DrawKey& key, Vector2 origin, float scale, bool yUp,
              const class Material* material = nullptr, Color tint = Color::white()) const;

private:
    struct Item {
        uint32_t cp;
        uint32_t rgba;
    };
    std::vector<Item> _chars;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<float> _lineWidths;
    TextStyle _style;
    Vector2 _size;
    int _lines = 0;
};

/// Measures text at a pixel size, wrapped to maxWidth (<= 0: one line per '\n').
Vector2 MeasureText(std::string_view text, int pixelSize, float maxWidth = 0);

/// Decodes one UTF-8 character at i (advancing i); invalid bytes give U+FFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace engine
