#include "engine/platform/Preferences.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>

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
};

Store& S() {
    static Store s;
    return s;
}

Store& Loaded() {
    Store& s = S();
    if (s.loaded) return s;
    s.loaded = true;
    s.loadFailed = false;
    s.changed = false;
    s.values = nlohmann::json::object();
    const std::string path = Preferences::filePath();
    if (!Files::Exists(path)) return s;
    std::string error;
    auto text = Files::ReadAllText(path, &error);
    if (!text) {
        Log::Error("Preferences {} could not be read ({}); using defaults", path, error);
        s.loadFailed = true;
        return s;
    }
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Preferences {} are damaged (not a JSON object); using defaults until the next save", path);
        s.loadFailed = true;
        return s;
    }
    s.values = std::move(j);
    return s;
}

nlohmann::json& Changed() {
    Store& s = Loaded();
    s.changed = true;
    return s.values;
}

const nlohmann::json* Find(const std::string& key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}
}  // namespace

std::string Preferences::filePath() { return Paths::persistentDataPath() + "/preferences.json"; }

int Preferences::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && v->is_number_integer() ? v->get<int>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { Changed()[key] = value; }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* v = Find(key);
    return v && v->is_number() ? v->get<float>() : defaultValue;
}

void Preferences::SetFloat(const std::string& key, float value) {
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
    if (!Files::WriteAllText(filePath(), s.values.dump(2))) return false;
    s.loadFailed = false;
    s.changed = false;
    return true;
}

bool Preferences::SaveIfChanged() { return Loaded().changed ? Save() : true; }

void Preferences::Reload() { S().loaded = false; }

bool Preferences::lastLoadFailed() { return Loaded().loadFailed; }

// As a fresh process: nothing read yet, unsaved changes gone; the file is read again on first use.
ENGINE_RESET_ENTRY(Preferences, {"Preferences", [] { S() = Store(); }, [] { Loaded(); },
                                 [] { return !S().loaded; }});

}  // namespace engine
