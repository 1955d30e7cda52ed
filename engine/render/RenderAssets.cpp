// Content hooks: ".sprite" files load as sprites ("sprites/x.sprite#2" or "#name"),
// ".anim.json" files as animator controllers, and the validator checks every sprite
// file line by line.
#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteFile.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {

// Each hook calls this first, because SpriteLibrary keeps its own content root and would otherwise
// resolve paths against an outdated one. The comparison avoids setting an unchanged root again.
void FollowContentRoot() {
    if (SpriteLibrary::contentRoot() != AssetDatabase::contentRoot()) SpriteLibrary::SetContentRoot(AssetDatabase::contentRoot());
}

std::unique_ptr<Asset> LoadSprite(const LoadRequest& req) {
    FollowContentRoot();
    // The library owns the packed frames; the database gets its own handle to one.
    const Sprite* src = SpriteLibrary::Load(req.fragment.empty() ? req.contentPath : req.contentPath + "#" + req.fragment);
    auto s = std::make_unique<Sprite>();
    // Copied field by field, so a new Sprite field that loaded assets need must be added here too.
    s->page = src->page;
    s->cell = src->cell;
    s->width = src->width;
    s->height = src->height;
    s->pivot = src->pivot;
    s->pixelsPerUnit = src->pixelsPerUnit;
    s->frameName = src->frameName;
    s->frameIndex = src->frameIndex;
    s->placeholder = src->placeholder;
    s->name = src->name;
    return s;
}

// Only an unreadable file returns null. Problems found while parsing are reported, and the
// controller is still returned.
std::unique_ptr<Asset> LoadController(const LoadRequest& req) {
    FollowContentRoot();
    std::string text;
    if (!AssetDatabase::ReadText(req.fullPath, text)) {
        req.ctx->Error("$", "file could not be read");
        return nullptr;
    }
    auto c = std::make_unique<AnimatorController>();
    std::vector<std::string> problems;
    AnimatorController::FromJson(text, req.contentPath, *c, problems);
    for (const auto& p : problems) {
        // "file: where: message" -> the database adds the file itself.
        const size_t a = p.find(": "), b = a == std::string::npos ? a : p.find(": ", a + 2);
        // For "a.anim.json: states: bad value", a is 11 and b is 19, so "states" becomes the
        // location and "bad value" the message. Text without two separators is reported whole
        // under "$".
        if (b != std::string::npos)
            req.ctx->Error(p.substr(a + 2, b - a - 2), p.substr(b + 2));
        else
            req.ctx->Error("$", p);
    }
    return c;
}

// Parses with the project palette purely to collect errors; the parsed data is dropped on return.
void ValidateSprite(const std::string& fullPath, const std::string& contentPath, std::vector<ReadIssue>& out) {
    FollowContentRoot();
    std::string text;
    if (!AssetDatabase::ReadText(fullPath, text)) {
        out.push_back({contentPath, "line 0", "file could not be read"});
        return;
    }
    SpriteFileData data;
    std::vector<SpriteFileError> errors;
    ParseSpriteFile(text, SpriteLibrary::projectPalette(), data, errors);
    for (const auto& e : errors) out.push_back({contentPath, "line " + std::to_string(e.line), e.message});
}

// The hooks are registered as a side effect of initialising this constant, whose value is not
// read.
[[maybe_unused]] const bool registered = [] {
    AssetDatabase::RegisterLoader(".sprite", LoadSprite);
    AssetDatabase::RegisterLoader(".anim.json", LoadController);
    AssetDatabase::RegisterValidator(".sprite", ValidateSprite);
    return true;
}();

}  // namespace

}  // namespace engine
