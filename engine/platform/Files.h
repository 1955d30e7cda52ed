#pragma once
// Whole-file text reads and crash-safe writes. A write goes to a temporary file that
// is flushed to disk and then renamed over the target, so a crash or a full disk
// leaves either the old file or the new one, never half of each.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    static bool Exists(const std::string& path);
    /// The whole file as text, or nothing when it cannot be read (reason in *error).
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr);
    /// Replaces the file's content atomically; creates missing parent folders. On
    /// failure the error is logged, the old file is left as it was and false returned.
    static bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);
    /// Removes a file; true when it is gone afterwards.
    static bool Delete(const std::string& path);

    /// The final rename step; returns an error text, empty on success. Tests replace it
    /// to simulate a crash between writing the temporary file and renaming it.
    using RenameStep = std::function<std::string(const std::string& from, const std::string& to)>;
    /// Installs a replacement rename step; an empty function restores the real one.
    static void SetRenameStep(RenameStep step);
    /// The real rename (POSIX rename, atomic on one file system).
    static std::string SystemRename(const std::string& from, const std::string& to);
    /// Name of the temporary file a write of path goes through; unique per process.
    static std::string TempPathFor(const std::string& path);
};

}  // namespace engine
