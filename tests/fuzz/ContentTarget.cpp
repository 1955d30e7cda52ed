/*
 * Splits one fuzz input at a separator into up to four JSON files, writes them as a content folder
 * and runs the asset validation over it.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace fuzz {

int Content(const uint8_t* data, size_t size) {
    // Set up once per process. The process id in the name keeps fuzzers running side by side out
    // of each other's folders.
    static const fs::path root = [] {
        fs::path r = ScratchFolder() / ("kelvane-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(r);
        engine::Log::SetEnabled(false);  // a fuzzer logs millions of errors; counting them is enough
        return r;
    }();
    static const char* const names[] = {"scenes/Fuzz.json", "templates/A.json", "templates/B.json", "data/D.json"};
    // Files from the previous input must not leak into this one, as an input with fewer pieces
    // writes fewer files.
    fs::remove_all(root);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* name : names) {
        const size_t cut = text.find(kFileSeparator);
        const fs::path file = root / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text.substr(0, cut);
        if (cut == std::string_view::npos) break;
        // Text after a fourth separator is ignored.
        text.remove_prefix(cut + kFileSeparator.size());
    }
    const std::string before = engine::AssetDatabase::contentRoot();
    engine::AssetDatabase::SetContentRoot(root.string());
    engine::AssetDatabase::ValidateAll();
    engine::Runtime::Get().Reset();
    engine::AssetDatabase::Clear();
    engine::AssetDatabase::SetContentRoot(before);
    return 0;
}

}  // namespace fuzz
