#pragma once
// Where the game keeps its files. The persistent data directory holds saves and
// preferences; tests and tools point it elsewhere so a real player's files are never
// touched.
#include <string>

namespace engine {

class Paths {
public:
    /// Directory given on the command line (--data-dir); empty clears the override.
    static void SetDataDirOverride(std::string dir);
    /// Persistent data directory, without a trailing slash. Chosen, in order, from the
    /// command-line override, the project's <prefix>_DATA_DIR environment variable, then
    /// the platform's per-user folder for the project's organisation and product (all
    /// named in the project settings). Created on first use.
    static std::string persistentDataPath();

    /// Folder of the authored content. Set by the app (or <prefix>_CONTENT_DIR);
    /// falls back to "content" next to the working directory.
    static void SetContentDir(std::string dir);
    static std::string contentDir();
    /// contentDir() + "/" + relative.
    static std::string ContentFile(const std::string& relative);
};

}  // namespace engine
