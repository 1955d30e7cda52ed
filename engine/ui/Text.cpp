/*
 * Turns a label's UTF-8 string into glyph quads. ParseRichText decodes it into coloured
 * characters, BreakLines cuts those into lines held as index ranges, Layout settles the font size
 * and drops lines that do not fit, and Populate places a quad for each visible glyph. The
 * preferred sizes run the same parse and line breaking, but at fontSize, without best fit. Nothing
 * is cached between calls, and fonts are looked up anew each time in a process-wide registry, so a
 * changed font or text takes effect at the next layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

ENGINE_ENUM(HorizontalWrapMode, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
ENGINE_ENUM(VerticalWrapMode, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});

ENGINE_TYPE(Text, Graphic) {
    t.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize, FieldRange::AtLeast(0))
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize, FieldRange::AtLeast(0))
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize, FieldRange::AtLeast(0));
}

// --- fonts ---

namespace {
UIFont*& DefaultFont() {
    static UIFont* f = nullptr;
    return f;
}
// Built on first use, so fonts can be registered even while other files' statics are being
// initialised. The map holds plain pointers and deletes none of them: a font must outlive its
// entry.
std::map<std::string, UIFont*>& Fonts() {
    static std::map<std::string, UIFont*> m;
    return m;
}
}  // namespace

UIFont* RendererUIFont();  // RenderUIFont.cpp

// Tries the font given to SetDefault, then the renderer's, then the fixed-metric fallback, so the
// result is never null and callers dereference it unchecked.
UIFont* UIFont::Default() {
    static FallbackUIFont fallback;
    if (DefaultFont()) return DefaultFont();
    if (UIFont* f = RendererUIFont()) return f;
    return &fallback;
}
void UIFont::SetDefault(UIFont* font) { DefaultFont() = font; }
void UIFont::Register(const char* name, UIFont* font) {
    // Registering null removes the name; registering a name again replaces its font.
    if (font) Fonts()[name] = font;
    else Fonts().erase(name);
}
UIFont* UIFont::Find(const char* name) {
    auto it = Fonts().find(name);
    return it == Fonts().end() ? nullptr : it->second;
}

// --- parsing ---

namespace {

void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length: 0xE2 >> 4 is 14, so three bytes. A
        // stray continuation byte gives 0.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end of the string yields one U+FFFD and
        // skips a single byte, so decoding resumes at the next one.
        if (n == 0 || i + n > s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC (the euro sign).
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
}

void EncodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int Hex(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

bool Matches(const std::vector<char32_t>& s, size_t at, std::u32string_view word) {
    if (at + word.size() > s.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (s[at + k] != word[k]) return false;
    return true;
}

// Reads "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at i; returns its length or 0.
size_t ReadColorTag(const std::vector<char32_t>& s, size_t i, Color& out) {
    if (!Matches(s, i, U"<color=#")) return 0;
    // 8 is the length of "<color=#".
    size_t j = i + 8;
    int digits[8];
    int n = 0;
    while (j < s.size() && n < 8 && Hex(s[j]) >= 0) digits[n++] = Hex(s[j++]);
    // Seven digits fail the count, and a ninth fails because '>' must follow the eighth. `out` is
    // written only after this test, so a rejected tag leaves it untouched.
    if ((n != 6 && n != 8) || j >= s.size() || s[j] != U'>') return 0;
    auto byte = [&](int k) { return static_cast<uint8_t>(digits[2 * k] * 16 + digits[2 * k + 1]); };
    out = Color::FromBytes(byte(0), byte(1), byte(2), n == 8 ? byte(3) : 255);
    return j + 1 - i;
}

}  // namespace

std::vector<RichChar> ParseRichText(const std::string& utf8, bool richText) {
    std::vector<char32_t> cps;
    DecodeUtf8(utf8, cps);
    std::vector<RichChar> out;
    out.reserve(cps.size());
    // Open colours, innermost last: a closing tag returns to the enclosing colour, and a tag left
    // unclosed tints the rest of the text.
    std::vector<Color> stack;
    for (size_t i = 0; i < cps.size();) {
        if (richText && cps[i] == U'<') {
            Color c;
            if (size_t n = ReadColorTag(cps, i, c)) {
                stack.push_back(c);
                i += n;
                continue;
            }
            // With no colour open, a closing tag is kept as literal text.
            if (!stack.empty() && Matches(cps, i, U"</color>")) {
                stack.pop_back();
                i += 8;
                continue;
            }
        }
        out.push_back({cps[i], stack.empty() ? Color::white() : stack.back(), !stack.empty()});
        ++i;
    }
    return out;
}

// --- layout ---

UIFont* Text::ResolveFont() const {
    if (!font.empty())
        if (UIFont* f = UIFont::Find(font.c_str())) return f;
    return UIFont::Default();
}

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Greedy word wrap; maxWidth < 0 means no wrapping (explicit line breaks only).
std::vector<Text::Line> BreakLines(const std::vector<RichChar>& chars, UIFont& font, int size, float maxWidth) {
    std::vector<Text::Line> lines;
    Text::Line cur;
    // Last space seen on the current line, or -1; widthAtSpace is the line's width before that
    // space.
    int lastSpace = -1;
    float widthAtSpace = 0, x = 0;
    auto finish = [&](int end, float width) {
        cur.end = end;
        cur.width = width;
        lines.push_back(cur);
    };
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        char32_t c = chars[static_cast<size_t>(i)].c;
        if (c == U'\n') {
            finish(i, x);
            // The newline itself belongs to neither line.
            cur = {i + 1, i + 1, 0};
            x = 0, lastSpace = -1;
            continue;
        }
        float adv = font.Advance(c, size);
        // Spaces never force a break, so they may hang past the edge. Requiring i > cur.begin
        // leaves at least one character on a line even when the width is smaller than a glyph.
        // With advances of 5.5 and a width of 20, "ab cd" reaches 16.5 after the space; 'c' would
        // make 22, so the line ends at the space with width 11.
        if (maxWidth >= 0 && x + adv > maxWidth + 0.01f && !IsSpace(c) && i > cur.begin) {
            if (lastSpace >= cur.begin) {
                // Break at the last space; the space itself is dropped.
                finish(lastSpace, widthAtSpace);
                cur = {lastSpace + 1, lastSpace + 1, 0};
                x = 0;
                // The start of the carried-over word was measured on the old line, so its width is
                // summed again for the new one.
                for (int k = cur.begin; k < i; ++k) x += font.Advance(chars[static_cast<size_t>(k)].c, size);
            } else {
                finish(i, x);  // a word longer than the line breaks mid-word
                cur = {i, i, 0};
                x = 0;
            }
            lastSpace = -1;
        }
        if (IsSpace(c)) {
            lastSpace = i;
            widthAtSpace = x;
        }
        x += adv;
    }
    // Runs even for empty text, so there is always at least one line and callers can take
    // lines.size() - 1.
    finish(static_cast<int>(chars.size()), x);
    // Trailing spaces do not count towards alignment.
    for (auto& l : lines) {
        while (l.end > l.begin && IsSpace(chars[static_cast<size_t>(l.end - 1)].c)) {
            l.width -= font.Advance(chars[static_cast<size_t>(l.end - 1)].c, size);
            --l.end;
        }
    }
    return lines;
}

}  // namespace

Text::LayoutResult Text::Layout() const {
    LayoutResult res;
    res.chars = ParseRichText(text, supportRichText);
    UIFont& f = *ResolveFont();
    RectTransform* rt = rectTransform();
    // Without a rectangle the box is practically unbounded.
    Rect r = rt ? rt->rect() : Rect{0, 0, 1e9f, 1e9f};
    const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    auto fits = [&](int size, std::vector<Line>& lines) {
        lines = BreakLines(res.chars, f, size, wrap ? r.width : -1.0f);
        float lh = f.LineHeight(size) * lineSpacing;
        // Spacing applies between lines but not after the last: three lines of height 12 at
        // spacing 1.5 take 18 * 2 + 12 = 48.
        float h = lh * static_cast<float>(lines.size() - 1) + f.LineHeight(size);
        if (h > r.height + 0.01f) return false;
        // Unwrapped lines, and wrapped words longer than a line, must fit across too.
        for (auto& l : lines)
            if (l.width > r.width + 0.01f) return false;
        return true;
    };
    int size = std::max(1, fontSize);
    std::vector<Line> lines;
    if (resizeTextForBestFit) {
        int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
        // The smallest size stands if no size fits. The search assumes that a size below a fitting
        // one fits too: for 10 to 40 it tries 25, then 33 if that fits or 17 if not.
        size = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            std::vector<Line> tmp;
            if (fits(mid, tmp)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // Broken again at the chosen size, since the last size tried may have been one that failed.
    lines = BreakLines(res.chars, f, size, wrap ? r.width : -1.0f);
    res.fontSize = size;
    res.lineHeight = f.LineHeight(size) * lineSpacing;
    if (verticalOverflow == VerticalWrapMode::Truncate) {
        // Keep the lines that fit whole.
        size_t keep = 0;
        // In a height of 30, lines of 12 end at 12, 24 and 36, so two are kept. A box shorter than
        // one line keeps none.
        float fullHeight = f.LineHeight(size);
        while (keep < lines.size() && res.lineHeight * static_cast<float>(keep) + fullHeight <= r.height + 0.01f) ++keep;
        if (keep < lines.size()) {
            res.truncated = true;
            lines.resize(keep);
        }
    }
    res.lines = std::move(lines);
    return res;
}

// Works from the parse, not the layout, so characters lost to truncation are still included.
std::string Text::GetParsedText() const {
    std::string out;
    for (const RichChar& c : ParseRichText(text, supportRichText)) EncodeUtf8(c.c, out);
    return out;
}

float Text::preferredWidth() const {
    auto chars = ParseRichText(text, supportRichText);
    UIFont& f = *ResolveFont();
    float w = 0;
    for (auto& l : BreakLines(chars, f, std::max(1, fontSize), -1.0f)) w = std::max(w, l.width);
    return w;
}

float Text::preferredHeight() const {
    auto chars = ParseRichText(text, supportRichText);
    UIFont& f = *ResolveFont();
    RectTransform* rt = rectTransform();
    // When wrapping, the height depends on the current width, so the width must be set before this
    // is asked.
    float maxW = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width : -1.0f;
    int size = std::max(1, fontSize);
    auto lines = BreakLines(chars, f, size, maxW);
    return f.LineHeight(size) * lineSpacing * static_cast<float>(lines.size() - 1) + f.LineHeight(size);
}

void Text::Populate(UIGeometry& out, Color finalColor) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    BeginPopulate();
    LayoutResult lay = Layout();
    // Also keeps lines.size() - 1 below from wrapping around.
    if (lay.lines.empty()) return;
    UIFont& f = *ResolveFont();
    Rect r = rt->rect();
    const float lineH = lay.lineHeight, firstH = f.LineHeight(lay.fontSize);
    const float blockH = lineH * static_cast<float>(lay.lines.size() - 1) + firstH;
    const float ax = AnchorX(alignment), ay = AnchorY(alignment);
    // Glyphs are drawn at the screen's pixel size so they stay crisp at any canvas scale.
    Vector3 ls = transform()->lossyScale();
    const float pxScale = std::max(0.01f, std::fabs(ls.y));
    // Size 14 at scale 1.5 is rasterised at 21 pixels, and toLocal (14 / 21) brings the glyph's
    // measures back to canvas units.
    const int rasterSize = std::max(1, static_cast<int>(std::lround(lay.fontSize * pxScale)));
    const float toLocal = static_cast<float>(lay.fontSize) / static_cast<float>(rasterSize);
    // Y grows upwards. A block of 40 centred in a height of 100 has its top at 30 + 40 = 70 above
    // the bottom edge.
    float top = r.yMin() + (r.height - blockH) * ay + blockH;
    const float ascent = f.Ascent(lay.fontSize);
    for (size_t li = 0; li < lay.lines.size(); ++li) {
        const Line& line = lay.lines[li];
        float x = r.xMin() + (r.width - line.width) * ax;
        float baseline = top - ascent - lineH * static_cast<float>(li);
        for (int i = line.begin; i < line.end; ++i) {
            const RichChar& rc = lay.chars[static_cast<size_t>(i)];
            UIGlyph g;
            // Characters without an image draw nothing but still move the pen below.
            if (f.Glyph(rc.c, rasterSize, g) && g.page >= 0 && g.width > 0 && g.height > 0) {
                float x0 = x + g.bearingX * toLocal, y1 = baseline + g.bearingY * toLocal;
                float x1 = x0 + g.width * toLocal, y0 = y1 - g.height * toLocal;
                Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
                Vector2 screen[4];
                LocalToScreen(local, screen);
                Color c = finalColor;
                // A tag's colour replaces the label's own but keeps the transition tint, and its
                // alpha multiplies the final alpha, so tagged text fades along with the rest.
                if (rc.tinted) c = Color{rc.color.r * transitionTint.r, rc.color.g * transitionTint.g,
                                         rc.color.b * transitionTint.b, finalColor.a * rc.color.a};
                out.AddQuad(screen, g.page, g.u0, g.v0, g.u1, g.v1, c);
            }
            // Advances use the layout size, not the raster size, to match the widths BreakLines
            // measured; otherwise aligned lines would drift.
            x += f.Advance(rc.c, lay.fontSize);
        }
    }
}

}  // namespace engine
