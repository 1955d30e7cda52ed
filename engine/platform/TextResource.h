#pragma once
// Text files that ship with the game (the localization table and the like), looked
// up by name in the content folder.
#include <optional>
#include <string>

namespace engine {

class TextResource {
public:
    /// Text of content/<name> with the first of the extensions "", ".csv", ".txt",
    /// ".json" that exists; nothing (logged) when none does.
    static std::optional<std::string> Load(const std::string& name);
};

}  // namespace engine
