/*
 * Finds a content text file by trying the name with a fixed list of extensions and returning the
 * first match.
 */
#include "engine/platform/TextResource.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"

namespace engine {

std::optional<std::string> TextResource::Load(const std::string& name) {
    const std::string base = Paths::ContentFile(name);
    // The empty extension lets a full name like "table.csv" match as given. A file that exists but
    // cannot be read ends the search.
    for (const char* ext : {"", ".csv", ".txt", ".json"}) {
        const std::string path = base + ext;
        if (!Files::Exists(path)) continue;
        std::string error;
        if (auto text = Files::ReadAllText(path, &error)) return text;
        Log::Error("Text resource {} could not be read: {}", path, error);
        return std::nullopt;
    }
    Log::Error("No text resource named \"{}\" in {}", name, Paths::contentDir());
    return std::nullopt;
}

}  // namespace engine
