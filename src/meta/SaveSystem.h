#pragma once
// The one live save record, read from and written to the persistent data folder.
// Every save writes the same text to the file and to its backup.
#include <optional>
#include <string>

#include "meta/SaveData.h"

namespace kelvane {

class SaveSystem {
public:
    /// Absent until the first Load.
    static inline std::optional<SaveData> data;

    static constexpr const char* FileName = "/gamedata.json";
    static constexpr const char* BackupFileName = "/gamedata_backup.json";
    /// Files larger than this are not save files; they are treated as unreadable.
    static constexpr size_t MaxFileBytes = 4 * 1024 * 1024;

    /// Replaces data from disk: the file, else its backup when the file is unusable,
    /// else a fresh record. Never fails; problems with an existing file are logged.
    static void Load();
    /// Writes data to the file, then the backup. A failed write is logged and leaves
    /// that file as it was; the backup is written even when the file could not be, so
    /// the record persists. Returns false when something was not written.
    static bool Save();

    static std::string PrimaryPath();
    static std::string BackupPath();
};

}  // namespace kelvane
