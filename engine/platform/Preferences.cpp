#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {
struct Store {
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
    bool loadFailed = false;
    bool changed = false;
    /// A damaged file that could not be moved aside: it is never written over.
    bool keepFile = false;
};

Store& S() {
    static Store s;
    return s;
}

// A file that cannot be used is renamed, never overwritten: whatever it held can still
// be recovered by hand. The first free name of "preferences.json.damaged", ".damaged.2" ...
void MoveAside(const std::string& path, const std::string& why) {
    std::error_code ec;
    for (int n = 1; n <= Preferences::MaxDamagedCopies; ++n) {
        const std::string aside = path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (std::filesystem::exists(aside, ec) || std::filesystem::is_symlink(aside, ec)) continue;
        std::filesystem::rename(path, aside, ec);
        if (ec) break;
        Log::Error("Preferences {} are {}; moved aside to {} and using defaults", path, why, aside);
        return;
    }
    Log::Error("Preferences {} are {} and could not be moved aside ({}); using defaults and leaving the file alone", path,
               why, ec ? ec.message() : "every spare name is taken");
    S().keepFile = true;
}

Store& Loaded() {
    Store& s = S();
    if (s.loaded) return s;
    s.loaded = true;
    s.loadFailed = false;
    s.changed = false;
    s.keepFile = false;
    s.values = nlohmann::json::object();
    const std::string path = Preferences::filePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) && !std::filesystem::is_symlink(path, ec)) return s;
    std::string error;
    std::optional<std::string> text;
    if (!std::filesystem::is_regular_file(path, ec))
        error = "not a regular file";
    else if (std::filesystem::file_size(path, ec) > Preferences::MaxFileBytes)
        error = "too large to be preferences";
    else
        text = Files::ReadAllText(path, &error);
    if (!text) {
        s.loadFailed = true;
        MoveAside(path, "unreadable (" + error + ")");
        return s;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        s.loadFailed = true;
        MoveAside(path, "damaged (not a JSON object)");
        return s;
    }
    s.values = std::move(j);
    return s;
}

// Marks the store even if the caller then changes nothing, as when DeleteKey is given an unknown
// key.
nlohmann::json& Changed() {
    Store& s = Loaded();
    s.changed = true;
    return s.values;
}

// The pointer leads into the store, so use it before the next write or reload.
const nlohmann::json* Find(const std::string& key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}
}  // namespace

std::string Preferences::filePath() { return Paths::persistentDataPath() + "/preferences.json"; }

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number_integer()) return defaultValue;
    // A value no int can hold was not written by SetInt: it is read as absent.
    if (v->is_number_unsigned()) return v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? v->get<int>() : defaultValue;
    return std::in_range<int>(v->get<int64_t>()) ? v->get<int>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { Changed()[key] = value; }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_number()) return defaultValue;
    // A value no float can hold (1e300) would read back as infinity: it is read as absent.
    const double d = v->get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()) ? static_cast<float>(d)
                                                                                                        : defaultValue;
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity or NaN; stored, it would come back as null.
        Log::Error("Preference '{}' was not set: {} is not a finite number", key, value);
        return;
    }
    // Stored as a JSON float even when whole, so the kind survives a reload; the
    // shortest decimal form keeps the file readable (0.7, not 0.699999988).
    Changed()[key] = nlohmann::json(std::stod(fmt::format("{}", value)));
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) { Changed()[key] = value; }

bool Preferences::HasKey(const std::string& key) { return Find(key) != nullptr; }

void Preferences::DeleteKey(const std::string& key) { Changed().erase(key); }

void Preferences::DeleteAll() { Changed() = nlohmann::json::object(); }

bool Preferences::Save() {
    Store& s = Loaded();
    if (s.keepFile) {
        Log::Error("Preferences were not saved: {} is damaged and could not be moved aside", filePath());
        return false;
    }
    if (!Files::WriteAllText(filePath(), s.values.dump(2))) return false;
    s.loadFailed = false;
    s.changed = false;
    return true;
}

// A damaged file does not count as a change, so it is left alone until some preference is written.
bool Preferences::SaveIfChanged() { return Loaded().changed ? Save() : true; }

void Preferences::Reload() { S().loaded = false; }

bool Preferences::lastLoadFailed() { return Loaded().loadFailed; }

// As a fresh process: nothing read yet, unsaved changes gone; the file is read again on first use.
ENGINE_RESET_ENTRY(Preferences, {"Preferences", [] { S() = Store(); }, [] { Loaded(); },
                                 [] { return !S().loaded; }});

}  // namespace engine
