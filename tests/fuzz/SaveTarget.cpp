/*
 * Takes one input through three round trips: SaveData's parse and write in memory, SaveSystem's
 * load and save as gamedata.json, and Preferences' load and save. What the first read gives is the
 * reference for the second, and a difference ends in Broken, which aborts. The save data, the
 * preferences and the data folder override are shared by the whole process, so each call sets the
 * override on an emptied folder before loading and clears all three at the end.
 */
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "fuzz/FuzzTargets.h"
#include "meta/SaveData.h"
#include "meta/SaveSystem.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

[[noreturn]] void Broken(const char* promise, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n%s\n", promise, detail.c_str());
    std::abort();
}

}  // namespace

int Saves(const uint8_t* data, size_t size) {
    // Set up on the first call only. The process id keeps fuzzers running side by side out of each
    // other's files.
    static const fs::path dir = [] {
        fs::path d = ScratchFolder() / ("kelvane-fuzz-saves-" + std::to_string(::getpid()));
        engine::Log::SetEnabled(false);
        return d;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);

    // A record that parses is written and parsed back to the same text (absent parts
    // are written empty, so the text is what must not change).
    if (auto record = kelvane::SaveData::FromJson(text)) {
        auto again = kelvane::SaveData::FromJson(record->ToJson());
        if (!again || again->ToJson() != record->ToJson()) Broken("a save record reads back as written", record->ToJson());
    }

    // Files saved for the previous input would otherwise be loaded along with this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Paths::SetDataDirOverride(dir.string());
    std::ofstream(dir / "gamedata.json", std::ios::binary) << text;
    kelvane::SaveSystem::Load();
    if (!kelvane::SaveSystem::data) Broken("loading always gives a record");
    // Kept as text because the second Load below changes the shared record it came from.
    const std::string loaded = kelvane::SaveSystem::data->ToJson();
    if (!kelvane::SaveSystem::Save()) Broken("a loaded record can be saved");
    kelvane::SaveSystem::Load();
    if (kelvane::SaveSystem::data->ToJson() != loaded)
        Broken("a saved record loads back unchanged", loaded + "\n" + kelvane::SaveSystem::data->ToJson());

    std::ofstream(engine::Preferences::filePath(), std::ios::binary) << text;
    engine::Preferences::Reload();
    static const char* const keys[] = {"MusicVolume", "SFXVolume", "Language", "a", ""};
    float floats[5];
    int ints[5];
    std::string strings[5];
    for (int i = 0; i < 5; ++i) {
        // Each key is read as all three kinds, whatever the input stored there, so mismatched
        // kinds are tried too.
        floats[i] = engine::Preferences::GetFloat(keys[i], 0.5f);
        ints[i] = engine::Preferences::GetInt(keys[i], 7);
        strings[i] = engine::Preferences::GetString(keys[i], "none");
        if (!std::isfinite(floats[i])) Broken("preference floats are finite");
        // The suffix keeps the written floats apart from the keys being compared: "Language" stays
        // as loaded while "Language.f" is set.
        engine::Preferences::SetFloat(std::string(keys[i]) + ".f", floats[i]);
    }
    if (!engine::Preferences::Save()) Broken("preferences that loaded can be saved");
    engine::Preferences::Reload();
    for (int i = 0; i < 5; ++i) {
        // The fallbacks must match those of the first read, or an absent key would look changed.
        if (engine::Preferences::GetFloat(keys[i], 0.5f) != floats[i] || engine::Preferences::GetInt(keys[i], 7) != ints[i] ||
            engine::Preferences::GetString(keys[i], "none") != strings[i])
            Broken("preferences read back as they were");
        // Exact comparison works because the check above ruled out NaN, which never equals itself.
        if (engine::Preferences::GetFloat(std::string(keys[i]) + ".f", -1) != floats[i]) Broken("a float set reads back as set");
    }
    engine::Paths::SetDataDirOverride("");
    engine::Preferences::Reload();
    kelvane::SaveSystem::data.reset();
    return 0;
}

}  // namespace fuzz
