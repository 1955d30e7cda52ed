/*
 * Works out two folders, one for player data and one for authored content, from overrides held in
 * file-level strings. Each lookup tries the stored override first, then an environment variable,
 * then a default, so a later setter call shows at the next lookup. One mutex guards these strings.
 * The reset entry at the end clears both overrides but leaves the cached platform folder alone.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

namespace {
std::mutex gMutex;
std::string gDataOverride;
std::string gContentDir;
// SDL's answer, asked once for each project identity.
std::string gPrefPath, gPrefOrganisation, gPrefProduct;

// A lone "/" survives because the loop stops at one character; "saves//" becomes "saves".
std::string StripSlash(std::string s) {
    while (s.size() > 1 && (s.back() == '/' || s.back() == '\\')) s.pop_back();
    return s;
}

// Takes no lock itself: persistentDataPath calls it with gMutex held, and a std::mutex must not be
// locked twice by the same thread.
std::string PlatformPrefPath() {
    const std::string& organisation = ProjectSettings::organisation();
    const std::string& product = ProjectSettings::productName();
    // A failed lookup is cached as "." too, so its warning is logged once and not on every call,
    // until the organisation or product changes.
    if (gPrefPath.empty() || organisation != gPrefOrganisation || product != gPrefProduct) {
        gPrefOrganisation = organisation;
        gPrefProduct = product;
        char* p = product.empty() ? nullptr : SDL_GetPrefPath(organisation.c_str(), product.c_str());
        if (p) {
            gPrefPath = StripSlash(p);
            SDL_free(p);
        } else {
            if (product.empty())
                Log::Warning("The project settings name no product, so there is no per-user data folder; "
                             "using the working directory");
            else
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
        } else if (const char* env = ProjectSettings::Environment("DATA_DIR")) {
            dir = StripSlash(env);
        } else {
            return PlatformPrefPath();  // SDL already created it
        }
    }
    // The lock is already released here, so slow disk work does not hold up the setters. A failure
    // is only logged: the path is returned all the same.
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
    // Unlike the data folder, this one is never created here.
    if (const char* env = ProjectSettings::Environment("CONTENT_DIR")) return StripSlash(env);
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
