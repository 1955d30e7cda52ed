/*
 * Reads the settings file, cuts out one block and loads it alone as the project settings, once
 * during static initialisation and again whenever called.
 */
#include "testkit/ProjectIdentity.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"

namespace testkit {

bool LoadProjectIdentity() {
    const std::string file = std::string(KELVANE_CONTENT_DIR) + "/settings/project.json";
    std::ifstream in(file, std::ios::binary);
    // With exceptions off, a missing or malformed file parses to a discarded value, which the
    // is_object() test below turns into the logged failure.
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains("project")) {
        engine::Log::Error("{}: no \"project\" block to run the tests as", file);
        return false;
    }
    return engine::ProjectSettings::LoadFromText(nlohmann::json{{"project", settings["project"]}}.dump(), file);
}

namespace {
[[maybe_unused]] const bool loadedAtStart = LoadProjectIdentity();
}

}  // namespace testkit
