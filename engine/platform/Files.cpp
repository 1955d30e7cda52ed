/*
 * Reads, replaces and deletes whole files, reporting failure through return values and, for reads
 * and writes, an optional error text. A write creates the parent folder, fills and flushes a
 * temporary file beside the target, closes it, renames it over the target and then syncs the
 * folder. The rename goes through a replaceable step that a mutex guards, since writes and
 * replacements may come from different threads.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

namespace {
std::mutex gRenameMutex;
Files::RenameStep gRename;

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Makes the rename itself durable; best effort, some file systems refuse it.
void SyncFolder(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception; a folder
    // also gives false.
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = ErrnoText("cannot open");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "read failed";
        return std::nullopt;
    }
    // An empty file gives an empty string, not nullopt, so callers can tell it from one that could
    // not be opened.
    return ss.str();
}

// The process id keeps two games writing into one data folder off each other's temporary file.
std::string Files::TempPathFor(const std::string& path) { return path + "." + std::to_string(::getpid()) + ".tmp"; }

std::string Files::SystemRename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return ErrnoText("rename");
    return {};
}

void Files::SetRenameStep(RenameStep step) {
    std::lock_guard lock(gRenameMutex);
    gRename = std::move(step);
}

bool Files::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::string problem;
    const std::string temp = TempPathFor(path);

    auto fail = [&](std::string why) {
        problem = std::move(why);
        Log::Error("Could not write {}: {}", path, problem);
        if (error) *error = problem;
        ::unlink(temp.c_str());
        return false;
    };

    std::error_code ec;
    // A bare name such as "save.txt" has no parent, so no folder is made, and SyncFolder later
    // opens "." for it.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail("cannot create folder: " + ec.message());
    }

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ErrnoText("cannot create temporary file"));
    size_t done = 0;
    // write may take fewer bytes than offered: of 10 bytes, a first call returning 4 leaves 6 for
    // the next. An interrupted call is retried with done unchanged, and empty text skips the loop,
    // leaving an empty file.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The text is built before close, which may overwrite errno.
            std::string why = ErrnoText("write");
            ::close(fd);
            return fail(why);
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        std::string why = ErrnoText("fsync");
        ::close(fd);
        return fail(why);
    }
    if (::close(fd) != 0) return fail(ErrnoText("close"));

    RenameStep rename;
    {
        // Copied under the lock but called after its release, so a step may itself call
        // SetRenameStep without deadlock.
        std::lock_guard lock(gRenameMutex);
        rename = gRename;
    }
    std::string why = rename ? rename(temp, path) : SystemRename(temp, path);
    if (!why.empty()) return fail(why);
    SyncFolder(target.parent_path());
    return true;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Judged by the end state: deleting a file that was never there also returns true.
    return !Exists(path);
}

// The real rename again, after a test stood in a failing one.
ENGINE_RESET_ENTRY(FilesRename, {"Files rename step", [] { Files::SetRenameStep({}); },
                                 [] { Files::SetRenameStep([](const std::string&, const std::string&) { return std::string(); }); },
                                 [] {
                                     std::lock_guard lock(gRenameMutex);
                                     return !gRename;
                                 }});

}  // namespace engine
