#pragma once
// What UI text needs from a font: metrics to lay lines out and glyph images to draw.
// The renderer's text support provides one; until it is set, a fallback with fixed
// metrics lays text out (headless runs and tests) and draws no glyphs.
namespace engine {

struct UIGlyph {
    /// Texture page and coordinates (u0, v0 top-left; u1, v1 bottom-right); page -1 draws nothing.
    int page = -1;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    /// Size of the glyph image in pixels, and its top-left corner relative to the pen on the baseline.
    float width = 0, height = 0, bearingX = 0, bearingY = 0;
    float advance = 0;
};

class UIFont {
public:
    virtual ~UIFont() = default;
    /// Distance between baselines at a pixel size.
    virtual float LineHeight(int pixelSize) = 0;
    /// Height above the baseline of the tallest glyphs.
    virtual float Ascent(int pixelSize) = 0;
    /// Advance of one character, in pixels.
    virtual float Advance(char32_t c, int pixelSize) = 0;
    /// Glyph image of a character; false when it has none (spaces, missing glyphs).
    virtual bool Glyph(char32_t c, int pixelSize, UIGlyph& out) = 0;

    /// Font used by Text components whose font name is empty or unknown.
    static UIFont* Default();
    static void SetDefault(UIFont* font);
    /// Fonts by name (the renderer registers them).
    static void Register(const char* name, UIFont* font);
    static UIFont* Find(const char* name);
};

/// Fixed metrics: every character advances 0.55 × size; lines are 1.2 × size.
class FallbackUIFont final : public UIFont {
public:
    float LineHeight(int size) override { return 1.2f * size; }
    float Ascent(int size) override { return 0.9f * size; }
    float Advance(char32_t c, int size) override { return c == U'\n' ? 0.0f : 0.55f * size; }
    bool Glyph(char32_t, int, UIGlyph&) override { return false; }
};

}  // namespace engine
