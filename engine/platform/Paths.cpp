#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

namespace {
std::mutex gMutex;
std::string gDataOverride;
std::string gContentDir;
std::string gPrefPath;  // SDL's answer, asked once

std::string StripSlash(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

std::string PlatformPrefPath() {
    if (gPrefPath.empty()) {
        if (char* p = SDL_GetPrefPath("Kelvane", "Kelvane")) {
            gPrefPath = StripSlash(p);
            SDL_free(p);
        } else {
            Log::Warning("No per-user data folder ({}); using the working directory", SDL_GetError());
            gPrefPath = std::string(1, '.');  // (a literal trips a GCC 12 false warning)
        }
    }
    return gPrefPath;
}
}  // namespace

void Paths::SetDataDirOverride(std::string dir) {
    std::lock_guard lock(gMutex);
    gDataOverride = dir.empty() ? std::string() : StripSlash(std::move(dir));
}

std::string Paths::persistentDataPath() {
    std::string dir;
    {
        std::lock_guard lock(gMutex);
        if (!gDataOverride.empty()) {
            dir = gDataOverride;
        } else if (const char* env = std::getenv("KELVANE_DATA_DIR"); env && *env) {
            dir = StripSlash(env);
        } else {
            return PlatformPrefPath();  // SDL already created it
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data folder {}: {}", dir, ec.message());
    return dir;
}

void Paths::SetContentDir(std::string dir) {
    std::lock_guard lock(gMutex);
    gContentDir = dir.empty() ? std::string() : StripSlash(std::move(dir));
}

std::string Paths::contentDir() {
    std::lock_guard lock(gMutex);
    if (!gContentDir.empty()) return gContentDir;
    if (const char* env = std::getenv("KELVANE_CONTENT_DIR"); env && *env) return StripSlash(env);
    return "content";
}

std::string Paths::ContentFile(const std::string& relative) { return contentDir() + "/" + relative; }

// Back to the environment and the platform's folders.
ENGINE_RESET_ENTRY(PathsOverrides, {"Paths overrides",
                                    [] {
                                        std::lock_guard lock(gMutex);
                                        gDataOverride.clear();
                                        gContentDir.clear();
                                    },
                                    [] { Paths::SetContentDir("ResetRegistry"); },
                                    [] {
                                        std::lock_guard lock(gMutex);
                                        return gDataOverride.empty() && gContentDir.empty();
                                    }});

}  // namespace engine
