/*
 * Turns sprite and clip references into pointers, loading each sprite file on first use and
 * packing its frames into shared texture pages. One function-local static holds the sheets by
 * path, the page list, the built-in sprites and the palette. A lookup splits the reference,
 * fetches or builds the sheet, and then searches it for the frame or clip. Building a sheet parses
 * the text against the palette and sends each frame through AddPixels, which also makes the
 * built-ins. Sheets own their sprites and clips, so handed-out pointers die when a sheet is
 * replaced or everything is cleared.
 */
#include "engine/render/SpriteLibrary.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Text.h"

namespace engine {

namespace {

struct State {
    std::string root = "content";
    std::unordered_map<std::string, std::unique_ptr<SpriteSheet>> sheets;
    std::vector<int> pages;  // sprite pages, in fill order
    // Owns the two sprites that the raw pointers below refer to.
    std::vector<std::unique_ptr<Sprite>> builtins;
    Sprite* placeholder = nullptr;
    Sprite* white = nullptr;
    Palette palette;
    bool paletteLoaded = false;
};

State& S() {
    static State s;
    return s;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    out = ss.str();
    return true;
}

// Splits at the first separator: "a.sprite#2" gives "a.sprite" and "2". Without one, substr(0,
// npos) takes the whole string as the path and the fragment is empty.
void SplitReference(const std::string& ref, char sep, std::string& path, std::string& fragment) {
    size_t at = ref.find(sep);
    path = ref.substr(0, at);
    fragment = at == std::string::npos ? std::string() : ref.substr(at + 1);
}

// A non-empty page list means the built-ins exist, so repeated calls cost one check. Clear empties
// the list, which makes the next call build them again.
void EnsurePage0() {
    State& s = S();
    if (!s.pages.empty()) return;
    // The page must be listed before AddPixels runs, because AddPixels looks for room only in
    // listed pages.
    s.pages.push_back(TexturePages::Create(SpriteLibrary::kPageSize, SpriteLibrary::kPageSize));
    // The white block comes first so untextured geometry shares page 0 with the sprites.
    std::vector<uint32_t> white(16, PackRGBA(255, 255, 255, 255));
    s.white = SpriteLibrary::AddPixels(4, 4, white.data(), {2, 2}, 4, s.builtins);
    s.white->name = "white";
    std::vector<uint32_t> checker(256);
    // Squares are 4 pixels wide: (0,0) has sum 0 and is magenta, (4,0) has sum 1 and is black,
    // (4,4) has sum 2 and is magenta again.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            checker[static_cast<size_t>(y * 16 + x)] =
                ((x / 4 + y / 4) % 2) ? PackRGBA(0, 0, 0, 255) : PackRGBA(255, 0, 255, 255);
    s.placeholder = SpriteLibrary::AddPixels(16, 16, checker.data(), {8, 8}, 16, s.builtins);
    s.placeholder->placeholder = true;
    s.placeholder->name = "placeholder";
}

std::unique_ptr<SpriteSheet> BrokenSheet(const std::string& path) {
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->path = path;
    sheet->broken = true;
    return sheet;
}

// Parses text into a new sheet without storing it; the callers put it in the cache. A parse
// failure logs each error with its line and yields an empty sheet marked broken, so the result is
// never null.
std::unique_ptr<SpriteSheet> BuildSheet(const std::string& path, const std::string& text) {
    SpriteFileData data;
    std::vector<SpriteFileError> errors;
    if (!ParseSpriteFile(text, SpriteLibrary::projectPalette(), data, errors)) {
        for (auto& e : errors) Log::Error("{}:{}: {}", path, e.line, e.message);
        return BrokenSheet(path);
    }
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->path = path;
    for (size_t i = 0; i < data.frames.size(); ++i) {
        Sprite* sp = SpriteLibrary::AddPixels(data.frameWidth, data.frameHeight, data.frames[i].data(), data.pivot,
                                              data.pixelsPerUnit, sheet->frames);
        sp->frameIndex = static_cast<int>(i);
        sp->frameName = data.frameNames[i];
        sp->path = path + "#" + std::to_string(i);
        // Unnamed frames are called by their reference, for example "sprites/player.sprite#0".
        sp->name = data.frameNames[i].empty() ? sp->path : data.frameNames[i];
    }
    for (auto& c : data.clips) {
        auto clip = std::make_unique<AnimationClip>();
        clip->path = path + "@" + c.name;
        clip->name = c.name;
        clip->frameRate = c.fps;
        clip->loop = c.loop;
        // Clips keep raw pointers into this sheet's frames. They stay valid when the vector or the
        // sheet moves, since each sprite is a separate heap object. The frame numbers must be in
        // range by now, as they are used unchecked.
        for (int f : c.frames) clip->frames.push_back(sheet->frames[static_cast<size_t>(f)].get());
        for (auto& e : c.events) clip->events.push_back({e.frame, e.name});
        sheet->clips.push_back(std::move(clip));
    }
    return sheet;
}

}  // namespace

// An empty fragment means the first frame, one made only of digits is an index, and anything else
// is compared with the frame names. A name made only of digits therefore cannot be found by name.
// A broken sheet gives the placeholder without another message, as its cause was logged at load.
Sprite* SpriteSheet::Frame(const std::string& fragment) const {
    if (broken || frames.empty()) return SpriteLibrary::Placeholder();
    if (fragment.empty()) return frames[0].get();
    bool digits = fragment.find_first_not_of("0123456789") == std::string::npos;
    if (digits) {
        size_t i = std::stoul(fragment);
        if (i < frames.size()) return frames[i].get();
    } else {
        for (auto& f : frames)
            if (f->frameName == fragment) return f.get();
    }
    Log::Error("{}: no frame '{}' (the file has {} frames)", path, fragment, frames.size());
    return SpriteLibrary::Placeholder();
}

// Returns null without logging; LoadClip decides whether a miss is worth reporting.
AnimationClip* SpriteSheet::Clip(const std::string& name) const {
    for (auto& c : clips)
        if (c->name == name) return c.get();
    return nullptr;
}

void SpriteLibrary::SetContentRoot(std::string dir) {
    // The palette is project-wide: it is read once, from the folder in use at first need.
    S().root = std::move(dir);
}
const std::string& SpriteLibrary::contentRoot() { return S().root; }

const Palette& SpriteLibrary::projectPalette() {
    State& s = S();
    if (!s.paletteLoaded) {
        std::string file = s.root + "/sprites/project.palette", text;
        // Set before reading, so a missing or faulty palette is reported once and not again for
        // each sprite file.
        s.paletteLoaded = true;
        std::vector<SpriteFileError> errors;
        if (!ReadFile(file, text))
            Log::Error("{}: cannot read the project palette", file);
        else if (!ParsePalette(text, s.palette, errors))
            for (auto& e : errors) Log::Error("{}:{}: {}", file, e.line, e.message);
        else if (s.palette.empty())
            // Said once here, or every sprite that uses a colour fails without naming the cause.
            Log::Error("{}: the project palette defines no colours; sprites that use its keys cannot load", file);
    }
    return s.palette;
}

// The cache key is the path without the root, so changing the root does not reload sheets already
// held. Broken sheets are cached too, which keeps a bad file from being read and logged on every
// request.
const SpriteSheet* SpriteLibrary::Sheet(const std::string& path) {
    EnsurePage0();
    State& s = S();
    auto it = s.sheets.find(path);
    if (it != s.sheets.end()) return it->second.get();
    std::string text;
    std::unique_ptr<SpriteSheet> sheet;
    if (!ReadFile(s.root + "/" + path, text)) {
        Log::Error("{}:0: cannot read the sprite file", path);
        sheet = BrokenSheet(path);
    } else {
        sheet = BuildSheet(path, text);
    }
    return s.sheets.emplace(path, std::move(sheet)).first->second.get();
}

// Replacing a label destroys its earlier sheet, so sprites and clips obtained from that one must
// no longer be used.
const SpriteSheet* SpriteLibrary::LoadFromText(const std::string& path, const std::string& text) {
    EnsurePage0();
    auto sheet = BuildSheet(path, text);
    auto& slot = S().sheets[path];
    slot = std::move(sheet);
    return slot.get();
}

Sprite* SpriteLibrary::Load(const std::string& reference) {
    std::string path, fragment;
    SplitReference(reference, '#', path, fragment);
    return Sheet(path)->Frame(fragment);
}

AnimationClip* SpriteLibrary::LoadClip(const std::string& reference) {
    std::string path, name;
    SplitReference(reference, '@', path, name);
    const SpriteSheet* sheet = Sheet(path);
    AnimationClip* clip = sheet->Clip(name);
    // A broken sheet has already logged its cause, so only a clip missing from a good file is
    // reported.
    if (!clip && !sheet->broken) Log::Error("{}: no clip '{}'", path, name);
    return clip;
}

Sprite* SpriteLibrary::Placeholder() {
    EnsurePage0();
    return S().placeholder;
}

Sprite* SpriteLibrary::White() {
    EnsurePage0();
    return S().white;
}

// Copies the pixels into the first listed page with room and gives the new sprite to owner, which
// decides how long the returned pointer lives. rgba must hold width × height pixels, row by row.
Sprite* SpriteLibrary::AddPixels(int width, int height, const uint32_t* rgba, Vector2 pivot, float pixelsPerUnit,
                                 std::vector<std::unique_ptr<Sprite>>& owner) {
    State& s = S();
    RectInt cell;
    const int cw = width + 2, ch = height + 2;  // transparent border for outlines and clean edges
    int pageId = -1;
    for (int id : s.pages) {
        if (TexturePages::Get(id)->Allocate(cw, ch, cell)) {
            pageId = id;
            break;
        }
    }
    if (pageId < 0) {
        // A block too big for a normal page gets a larger one: a frame 1100 wide needs 1102 with
        // its border, so the page is 1103 square.
        int size = std::max(kPageSize, std::max(cw, ch) + 1);
        pageId = TexturePages::Create(size, size);
        s.pages.push_back(pageId);
        TexturePages::Get(pageId)->Allocate(cw, ch, cell);
    }
    TexturePage* page = TexturePages::Get(pageId);
    std::vector<uint32_t> bordered(static_cast<size_t>(cw * ch), 0u);
    // Shifts the frame one pixel right and down inside the zeroed block. For a 4 × 4 frame cw is
    // 6, so its first pixel lands at index 7.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bordered[static_cast<size_t>((y + 1) * cw + x + 1)] = rgba[static_cast<size_t>(y * width + x)];
    page->Blit(cell, bordered.data());
    auto sp = std::make_unique<Sprite>();
    sp->page = pageId;
    sp->cell = cell;
    sp->width = width;
    sp->height = height;
    sp->pivot = pivot;
    sp->pixelsPerUnit = pixelsPerUnit;
    owner.push_back(std::move(sp));
    return owner.back().get();
}

// Returns to the unloaded state but keeps the content root, so the palette is read again from the
// current folder at next use. Every sprite and clip pointer handed out before becomes invalid.
void SpriteLibrary::Clear() {
    State& s = S();
    s.sheets.clear();
    s.builtins.clear();
    s.pages.clear();
    // Both pointed into the built-ins destroyed above.
    s.placeholder = s.white = nullptr;
    s.palette.clear();
    s.paletteLoaded = false;
    Fonts::ClearGlyphs();  // glyph pages go with the sprite pages
    TexturePages::Clear();
}

}  // namespace engine
