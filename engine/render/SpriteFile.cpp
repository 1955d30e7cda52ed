/*
 * Parses text palettes and text sprite sheets, where one character stands for one pixel, into
 * packed colours, frames, clips and clip events. ParseSpriteFile first sorts the lines into
 * directives and grid rows, then checks the grid and cuts it into frames, and last resolves clips
 * and events, which refer to frames and so need them complete. Errors are appended to the caller's
 * list, and success means that this call added none. The output is filled along the way, so after
 * a failure it may hold partial data.
 */
#include "engine/render/SpriteFile.h"

#include <charconv>
#include <sstream>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Splits on runs of whitespace, so no token is empty. Callers pass trimmed, non-empty lines, which
// is why they can read tok[0] unchecked.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string t;
    while (in >> t) out.push_back(t);
    return out;
}

// The whole string must be a number: "-3" parses, while "12x", "+3" and values too big for int
// fail. v may be changed even on failure, as "12x" leaves 12 in it.
bool ToInt(const std::string& s, int& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& v) {
    try {
        size_t used = 0;
        // stof throws when there is no number or it is out of range, and stops quietly at trailing
        // text; for "1.5px" used is 3 of 5, so the result is false.
        v = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

std::string Trimmed(const std::string& s) {
    // Removing '\r' lets files with Windows line endings parse the same, since getline leaves it
    // on the line.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool IsComment(const std::string& trimmed) { return !trimmed.empty() && trimmed[0] == '#'; }

}  // namespace

bool ParseHexColor(const std::string& text, uint32_t& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    uint32_t v = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        // At most eight digits are read, which exactly fill the 32 bits.
        v = v * 16 + static_cast<uint32_t>(d);
    }
    uint8_t a = 255;
    // With alpha, "#11223380" gives a = 0x80 and shifts v down to 0x112233, so the line below
    // unpacks both forms alike.
    if (text.size() == 9) {
        a = v & 0xff;
        v >>= 8;
    }
    out = PackRGBA((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff, a);
    return true;
}

// Adds to whatever out already holds, and a repeated key takes the later colour. Bad lines are
// reported and skipped, so the good ones are still stored when this returns false.
bool ParsePalette(const std::string& text, Palette& out, std::vector<SpriteFileError>& errors) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    size_t before = errors.size();
    while (std::getline(in, line)) {
        ++n;
        std::string t = Trimmed(line);
        if (t.empty() || IsComment(t)) continue;
        auto tok = Tokens(t);
        uint32_t c = 0;
        if (tok.size() < 2 || tok[0].size() != 1 || !ParseHexColor(tok[1], c)) {
            errors.push_back({n, "expected 'KEY #RRGGBB [name]'"});
            continue;
        }
        if (tok[0][0] == '.' || tok[0][0] == '#') {
            errors.push_back({n, "'.' and '#' cannot be palette keys"});
            continue;
        }
        out[tok[0][0]] = c;
    }
    return errors.size() == before;
}

// Expects a fresh out: frames and clips are appended, and the frame count is taken from the whole
// list.
bool ParseSpriteFile(const std::string& text, const Palette& projectPalette, SpriteFileData& out,
                     std::vector<SpriteFileError>& errors) {
    size_t errorsBefore = errors.size();
    auto fail = [&](int line, std::string msg) { errors.push_back({line, std::move(msg)}); };
    // A copy, so "color" lines add or replace keys for this file alone.
    Palette palette = projectPalette;
    std::vector<std::string> names;
    struct PendingClip {
        int line;
        std::vector<std::string> tokens;
    };
    // Held back until the frames exist, so clip and event lines may stand before the names line.
    std::vector<PendingClip> clipLines, eventLines;
    std::vector<std::string> rows;
    std::vector<int> rowLines;
    bool inGrid = false, hasSize = false;

    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        std::string t = Trimmed(raw);
        // After "grid" every remaining line is a row, and directives are no longer recognised.
        // Spacing between pixels is dropped, so "a a . b" is the row "aa.b".
        if (inGrid) {
            if (t.empty() || IsComment(t)) continue;
            std::string row;
            for (char c : t)
                if (c != ' ' && c != '\t') row.push_back(c);
            rows.push_back(row);
            // Runs parallel to rows, because skipped blank and comment lines make a row's index
            // differ from its line number.
            rowLines.push_back(n);
            continue;
        }
        if (t.empty() || IsComment(t)) continue;
        auto tok = Tokens(t);
        const std::string& d = tok[0];
        if (d == "size") {
            if (tok.size() != 3 || !ToInt(tok[1], out.frameWidth) || !ToInt(tok[2], out.frameHeight) ||
                out.frameWidth <= 0 || out.frameHeight <= 0 || out.frameWidth > 512 || out.frameHeight > 512)
                fail(n, "size needs two whole numbers from 1 to 512: 'size W H'");
            else
                hasSize = true;
        } else if (d == "pivot") {
            if (tok.size() != 3 || !ToFloat(tok[1], out.pivot.x) || !ToFloat(tok[2], out.pivot.y))
                fail(n, "pivot needs two numbers: 'pivot X Y' (pixels from the bottom-left)");
            else
                out.hasPivot = true;
        } else if (d == "ppu") {
            if (tok.size() != 2 || !ToFloat(tok[1], out.pixelsPerUnit) || out.pixelsPerUnit <= 0)
                fail(n, "ppu needs one positive number");
        } else if (d == "color") {
            uint32_t c = 0;
            if (tok.size() != 3 || tok[1].size() != 1 || tok[1] == "." || tok[1] == "#" || !ParseHexColor(tok[2], c))
                fail(n, "expected 'color K #RRGGBB' or '#RRGGBBAA' (K one character, not '.' or '#')");
            else
                palette[tok[1][0]] = c;
        } else if (d == "names") {
            names.assign(tok.begin() + 1, tok.end());
        } else if (d == "clip") {
            clipLines.push_back({n, tok});
        } else if (d == "event") {
            eventLines.push_back({n, tok});
        } else if (d == "grid") {
            inGrid = true;
        } else if (d.find_first_not_of(".") == std::string::npos || (palette.count(d[0]) && tok.size() == 1)) {
            // A lone word starting with a known palette key is most likely a pixel row, so it gets
            // a more useful message than "unknown directive".
            fail(n, "pixel rows must follow a 'grid' line");
        } else {
            fail(n, "unknown directive '" + d + "'");
        }
    }
    if (!hasSize && errors.size() == errorsBefore) fail(0, "missing 'size W H'");
    if (!inGrid && errors.size() == errorsBefore) fail(n, "missing 'grid' and its rows");
    // Must come before the grid checks: a rejected size may have left 0 in out, and the modulo
    // below would divide by it.
    if (errors.size() != errorsBefore) return false;
    if (rows.empty()) {
        fail(n, "the grid has no rows");
        return false;
    }

    const size_t width = rows[0].size();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() != width) {
            fail(rowLines[i], "row has " + std::to_string(rows[i].size()) + " pixels, the first row has " +
                                  std::to_string(width));
            return false;
        }
        for (size_t x = 0; x < rows[i].size(); ++x) {
            char c = rows[i][x];
            // This check is what lets palette.at() below find every key without throwing.
            if (c != '.' && !palette.count(c)) {
                fail(rowLines[i], std::string("unknown colour key '") + c + "' at pixel " + std::to_string(x + 1));
                return false;
            }
        }
    }
    const int W = out.frameWidth, H = out.frameHeight;
    // With "size 16 16", a 32x16 grid is two frames side by side, while a 33x16 grid is refused.
    if (width % static_cast<size_t>(W) != 0 || rows.size() % static_cast<size_t>(H) != 0) {
        fail(rowLines[0], "the grid is " + std::to_string(width) + "x" + std::to_string(rows.size()) +
                              " pixels, not a whole number of " + std::to_string(W) + "x" + std::to_string(H) +
                              " frames");
        return false;
    }
    const int cols = static_cast<int>(width) / W, frameRows = static_cast<int>(rows.size()) / H;
    // Frames are numbered left to right, then top to bottom: with three columns, fx = 1 and fy = 1
    // is frame 4. Rows keep the file's order, top row first.
    for (int fy = 0; fy < frameRows; ++fy)
        for (int fx = 0; fx < cols; ++fx) {
            std::vector<uint32_t> px(static_cast<size_t>(W * H));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    char c = rows[static_cast<size_t>(fy * H + y)][static_cast<size_t>(fx * W + x)];
                    px[static_cast<size_t>(y * W + x)] = c == '.' ? 0u : palette.at(c);
                }
            out.frames.push_back(std::move(px));
        }
    if (!out.hasPivot) out.pivot = {W / 2.0f, H / 2.0f};
    const int frameCount = static_cast<int>(out.frames.size());
    if (names.size() > out.frames.size()) {
        fail(0, std::to_string(names.size()) + " names for " + std::to_string(frameCount) + " frames");
        return false;
    }
    out.frameNames = names;
    // Fewer names than frames is fine; the remaining frames get empty names.
    out.frameNames.resize(out.frames.size());

    auto frameOf = [&](const std::string& s, int& index) {
        // Numbers are tried first, so a frame named "2" cannot be reached by that name; the token
        // means index 2. Among equal names the first frame wins.
        if (ToInt(s, index)) return index >= 0 && index < frameCount;
        for (int i = 0; i < frameCount; ++i)
            if (out.frameNames[static_cast<size_t>(i)] == s) {
                index = i;
                return true;
            }
        return false;
    };
    for (auto& c : clipLines) {
        SpriteClipDef clip;
        if (c.tokens.size() < 3) {
            fail(c.line, "expected 'clip NAME FRAMES... [fps N] [loop|once]'");
            // A bad clip is left out but the loop goes on, so one run reports the errors of all
            // clips.
            continue;
        }
        clip.name = c.tokens[1];
        bool ok = true;
        for (size_t i = 2; i < c.tokens.size() && ok; ++i) {
            const std::string& tk = c.tokens[i];
            if (tk == "loop") {
                clip.loop = true;
            } else if (tk == "once") {
                clip.loop = false;
            } else if (tk == "fps") {
                if (i + 1 >= c.tokens.size() || !ToFloat(c.tokens[i + 1], clip.fps) || clip.fps <= 0) {
                    fail(c.line, "fps needs a positive number");
                    ok = false;
                }
                // Steps over the number that belongs to fps, which would otherwise be read as a
                // frame.
                ++i;
            } else if (size_t dash = tk.find('-'); dash != std::string::npos && dash > 0) {
                int a = 0, b = 0;
                if (!frameOf(tk.substr(0, dash), a) || !frameOf(tk.substr(dash + 1), b)) {
                    fail(c.line, "frame range '" + tk + "' is outside the " + std::to_string(frameCount) + " frames");
                    ok = false;
                } else {
                    // Ranges include both ends and may run backwards: "5-3" adds 5, 4, 3, and
                    // "2-2" adds 2 once.
                    for (int f = a; a <= b ? f <= b : f >= b; f += (a <= b ? 1 : -1)) clip.frames.push_back(f);
                }
            } else {
                int f = 0;
                if (!frameOf(tk, f)) {
                    fail(c.line, "clip frame '" + tk + "' is not a frame of this file");
                    ok = false;
                } else {
                    clip.frames.push_back(f);
                }
            }
        }
        // Three tokens are not proof of a frame: "clip walk loop" passes the length check and is
        // caught here.
        if (ok && clip.frames.empty()) {
            fail(c.line, "clip '" + clip.name + "' has no frames");
            ok = false;
        }
        if (ok) out.clips.push_back(std::move(clip));
    }
    for (auto& e : eventLines) {
        int frame = 0;
        if (e.tokens.size() != 4 || !ToInt(e.tokens[2], frame)) {
            fail(e.line, "expected 'event CLIP FRAME NAME'");
            continue;
        }
        SpriteClipDef* clip = nullptr;
        // There is no early exit, so when clips share a name the last one gets the event. Clips
        // rejected above are absent, and their events are reported as naming an unknown clip.
        for (auto& c : out.clips)
            if (c.name == e.tokens[1]) clip = &c;
        if (!clip) {
            fail(e.line, "event names unknown clip '" + e.tokens[1] + "'");
            continue;
        }
        // The frame counts positions within the clip, not frames of the file: for a clip "4-7",
        // valid values are 0 to 3, and 1 means file frame 5.
        if (frame < 0 || frame >= static_cast<int>(clip->frames.size())) {
            fail(e.line, "event frame " + e.tokens[2] + " is outside clip '" + clip->name + "'");
            continue;
        }
        clip->events.push_back({frame, e.tokens[3]});
    }
    return errors.size() == errorsBefore;
}

}  // namespace engine
