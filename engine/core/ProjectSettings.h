#pragma once
// Project-wide tables authored in content/settings/project.json: who the project is, tags,
// the 32 layers, the layer collision matrix, the 2D solver's passes, sorting layers and
// the scene list.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    /// Reads the settings file; problems are logged and leave the defaults in place.
    /// Returns false when the file is missing or malformed.
    static bool Load(const std::string& file);
    /// Parses settings text (tests); errors name the given file label.
    static bool LoadFromText(const std::string& text, const std::string& fileLabel);
    static void ResetToDefaults();

    /// Who the project is ("project" in the file): its per-user data folder is
    /// organisation/product, its window title and web user agent are the product name, and
    /// its environment variables start with the prefix. All empty until settings load.
    static const std::string& organisation();
    static const std::string& productName();
    static const std::string& environmentPrefix();
    /// Name of the project's environment variable for what: prefix + "_" + what (what is
    /// "DATA_DIR", say), or "" when the settings give no prefix.
    static std::string EnvironmentVariable(std::string_view what);
    /// That variable's value, or nullptr when there is no prefix or it is unset or empty.
    static const char* Environment(std::string_view what);

    /// The scene the game opens with ("" = the first of the scene list).
    static const std::string& startScene();
    static const std::vector<std::string>& tags();
    static bool IsTag(const std::string& tag);
    static const std::vector<std::string>& sortingLayers();
    /// Index of a sorting layer by name, or 0 (Default) with a warning when unknown.
    static int SortingLayerIndex(const std::string& name);
    /// Whether layers a and b collide (symmetric).
    static bool LayersCollide(int a, int b);
    static void SetLayersCollide(int a, int b, bool collide);
    /// Bit mask of the layers that collide with layer.
    static uint32_t CollisionMask(int layer);
    /// The 2D physics solver's passes per step: more is stiffer and slower.
    static int velocityIterations();
    static int positionIterations();
    /// Changes whenever the settings are loaded or reset, the only times the sorting
    /// layers or the solver passes change: cached facts (a layer's index, say) compare it.
    static uint32_t version();
};

/// Layer names and masks.
class LayerMask {
public:
    /// Index of a named layer, or -1.
    static int NameToLayer(const std::string& name);
    /// Name of a layer index, or "" when unnamed.
    static std::string LayerToName(int layer);
    /// Mask with the bits of the named layers; unknown names are skipped.
    static uint32_t GetMask(const std::vector<std::string>& names);
    static void SetLayerName(int layer, const std::string& name);
};

}  // namespace engine
