#pragma once
// The player's preferences: a key-value store of ints, floats and strings, kept in
// memory and written to "preferences.json" in the persistent data directory by Save.
// A file that cannot be read or parsed is moved aside (never overwritten), reported and
// read as empty. Values come back as written or not at all: non-finite floats are
// refused on write, and stored numbers the asked type cannot hold read as absent.
// Ranges of particular settings (volumes 0..1) are kept by the code that reads them.
#include <cstddef>
#include <string>

namespace engine {

class Preferences {
public:
    /// Larger files are not preferences; they are moved aside unread.
    static constexpr size_t MaxFileBytes = 1024 * 1024;
    /// Damaged files kept aside at most ("preferences.json.damaged", ".damaged.2" ...).
    static constexpr int MaxDamagedCopies = 100;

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
    /// True when the last read found a file it could not read or parse (and moved aside).
    static bool lastLoadFailed();
};

}  // namespace engine
