#pragma once
// The player's preferences: a key-value store of ints, floats and strings, kept in
// memory and written to "preferences.json" in the persistent data directory by Save.
// A file that cannot be parsed is reported and read as empty; it stays on disk
// untouched until the next successful Save replaces it.
#include <string>

namespace engine {

class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    /// Floats also read values stored as ints.
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes every preference to disk; false (logged) when the write failed.
    static bool Save();
    /// Saves only when something changed since the last load or save (at quit).
    static bool SaveIfChanged();

    /// Forgets what is in memory; the next access reads the file again (a changed data
    /// directory, tests that simulate a restart).
    static void Reload();
    /// Full path of the preference file.
    static std::string filePath();
    /// True when the last read found a file it could not parse.
    static bool lastLoadFailed();
};

}  // namespace engine
