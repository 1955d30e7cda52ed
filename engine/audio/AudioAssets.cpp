// Sound files load through the asset database like any other asset, so content refers
// to "audio/sfx/shoot.sfx.json" wherever a clip is expected.
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
std::unique_ptr<Asset> LoadClip(const LoadRequest& req) {
    std::string error;
    std::vector<std::string> warnings;
    auto clip = AudioClip::LoadFile(req.fullPath, &error, &warnings);
    for (const std::string& w : warnings) req.ctx->Error("$", w);
    if (!clip) {
        req.ctx->Error("$", error);
        return nullptr;
    }
    clip->path = req.contentPath;
    return clip;
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const char* ext : {".wav", ".ogg", ".sfx.json", ".music.json"}) AssetDatabase::RegisterLoader(ext, &LoadClip);
    return true;
}();
}  // namespace

}  // namespace engine
