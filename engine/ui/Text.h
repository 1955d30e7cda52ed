#pragma once
// A text label. Supports the colour tag <color=#RRGGBB>…</color> (also #RRGGBBAA,
// nested), alignment, word wrapping, truncation and best-fit sizing.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UITypes.h"

namespace engine {

class UIFont;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// A character of parsed text with its colour (tags removed).
struct RichChar {
    char32_t c;
    Color color;
    bool tinted;  // inside a colour tag
};

/// Parses colour tags; malformed or unknown tags stay as literal text.
std::vector<RichChar> ParseRichText(const std::string& utf8, bool richText = true);

class Text : public Graphic {
public:
    std::string text;
    /// Font name; empty for the default font.
    std::string font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    /// Picks the largest size in [resizeTextMinSize, resizeTextMaxSize] at which the text fits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void SetText(std::string value) { text = std::move(value); }

    struct Line {
        int begin = 0, end = 0;  // indices into the parsed characters
        float width = 0;
    };
    struct LayoutResult {
        std::vector<RichChar> chars;
        std::vector<Line> lines;  // lines that are shown
        int fontSize = 0;         // size used (best fit may lower it)
        float lineHeight = 0;
        bool truncated = false;
    };
    /// Lays the text out in the current rectangle (canvas units).
    LayoutResult Layout() const;
    /// Text without tags, as shown.
    std::string GetParsedText() const;
    /// Width of the longest unwrapped line and height of all lines at fontSize.
    float preferredWidth() const;
    float preferredHeight() const;

    void Populate(UIGeometry& out, Color finalColor) override;

private:
    UIFont* ResolveFont() const;
};

}  // namespace engine
