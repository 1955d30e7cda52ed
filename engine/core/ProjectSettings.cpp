/*
 * Keeps the project-wide settings in one Settings object, built with defaults on first use, and
 * fills it from a JSON file. Load reads the file and passes its text to LoadFromText, which goes
 * back to the defaults and then lays each section of the file over them. A bad entry is logged and
 * skipped while the rest still applies, so a false result can come with most settings in place.
 * The accessors and the LayerMask functions read and write the same object, which has no lock.
 * Layer numbers are checked against 0..31 before they index or shift.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// The collision matrix has one row per layer: bit b of matrix[a] is set when layers a and b
// collide. SetLayersCollide writes both rows, so the matrix stays symmetric and one row is enough
// to answer for a layer.
struct Settings {
    std::string organisation;
    std::string productName;
    std::string environmentPrefix;
    std::vector<std::string> tags;
    std::array<std::string, 32> layers;
    std::array<uint32_t, 32> matrix{};
    std::vector<std::string> sortingLayers;
    int velocityIterations = 8;
    int positionIterations = 3;
    // Bumped on every load or reset, so cached facts such as sorting layer indices can tell.
    uint32_t version = 0;
    std::string startScene;

    Settings() { Defaults(); }
    // Serves the constructor, the reset and the start of each load. It goes through the fields one
    // by one instead of assigning a fresh Settings, so version keeps counting up; a new field
    // needs its default here too.
    void Defaults() {
        organisation.clear();
        productName.clear();
        environmentPrefix.clear();
        startScene.clear();
        tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
        // Wipes names from an earlier load before the built-in ones go in; index 3 and those from
        // 6 up stay unnamed.
        layers = {};
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        matrix.fill(0xFFFFFFFFu);
        sortingLayers = {"Default"};
        velocityIterations = 8;
        positionIterations = 3;
        ++version;
    }
};

Settings& S() {
    static Settings s;
    return s;
}

}  // namespace

void ProjectSettings::ResetToDefaults() { S().Defaults(); }

namespace {
// Compares with a freshly built Settings. The version is left out because it grows with every
// reset: a fresh object has 1, while the shared one has at least 2 after its first reset.
bool AtDefaults() {
    const Settings& s = S();
    const Settings d;
    return s.tags == d.tags && s.layers == d.layers && s.matrix == d.matrix && s.sortingLayers == d.sortingLayers &&
           s.velocityIterations == d.velocityIterations && s.positionIterations == d.positionIterations &&
           s.startScene == d.startScene;
}
}  // namespace

// A test or tool that loads the shipped settings does so after the reset.
ENGINE_RESET_ENTRY(ProjectSettings, {"ProjectSettings", [] { ProjectSettings::ResetToDefaults(); },
                                     [] { LayerMask::SetLayerName(31, "ResetRegistry"); }, [] { return AtDefaults(); }});

bool ProjectSettings::Load(const std::string& file) {
    // Binary mode keeps the bytes as they are on disk, so the byte offset in a parse error fits
    // the file even where text mode would translate line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Project settings file '{}' could not be opened.", file);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadFromText(ss.str(), file);
}

bool ProjectSettings::LoadFromText(const std::string& text, const std::string& fileLabel) {
    using nlohmann::json;
    json j;
    // Parsing comes before the shared settings are touched, so malformed text leaves the earlier
    // settings and version as they were. The parse_error handler must stand first, since
    // json::exception is its base class and would catch it too.
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        Log::Error("{}: malformed JSON at byte {}: {}", fileLabel, e.byte, e.what());
        return false;
    } catch (const json::exception& e) {
        Log::Error("{}: unreadable JSON: {}", fileLabel, e.what());  // a number past every double
        return false;
    }
    if (!j.is_object()) {
        Log::Error("{}: expected an object at the top level.", fileLabel);
        return false;
    }
    Settings& s = S();
    // A load doesn't build on the one before it: sections missing from this file fall back to
    // their defaults. This also raises version, once per load.
    s.Defaults();
    bool ok = true;
    // Logs the problem with its JSON path and makes the final result false, but doesn't leave the
    // function; callers skip the bad value themselves.
    auto fail = [&](const std::string& path, const std::string& msg) {
        Log::Error("{}: {}: {}", fileLabel, path, msg);
        ok = false;
    };
    if (auto it = j.find("project"); it != j.end()) {
        // {"organisation": ..., "product": ..., "environmentPrefix": ...}
        if (!it->is_object()) {
            fail("$.project", "expected an object");
        } else {
            for (auto l = it->begin(); l != it->end(); ++l) {
                const std::string path = "$.project." + l.key();
                const bool isPrefix = l.key() == "environmentPrefix";
                std::string* target = l.key() == "organisation" ? &s.organisation
                                      : l.key() == "product"    ? &s.productName
                                      : isPrefix                ? &s.environmentPrefix
                                                                : nullptr;
                if (!target) {
                    fail(path, "unknown setting");
                    continue;
                }
                // A value that isn't a string turns into an empty one, which the plain test
                // refuses, so both mistakes share one message.
                const std::string v = l->is_string() ? l->get<std::string>() : std::string();
                // The names become a folder path and variable names, so they stay plain.
                const bool plain =
                    !v.empty() && std::all_of(v.begin(), v.end(), [&](char ch) {
                        // The cctype functions are undefined for negative values, which a plain
                        // char can hold for bytes above 127, hence the cast.
                        const auto u = static_cast<unsigned char>(ch);
                        return isPrefix ? (std::isupper(u) || std::isdigit(u) || ch == '_')
                                        : (std::isprint(u) && ch != '/' && ch != '\\');
                    });
                // Both dot names pass the character test but mean the current and the parent
                // folder in a path.
                if (!plain || v == "." || v == "..")
                    fail(path, isPrefix ? "expected capital letters, digits and _"
                                        : "expected a name that can be a folder name");
                else
                    *target = v;
            }
        }
    }
    if (auto it = j.find("tags"); it != j.end()) {
        if (!it->is_array()) {
            fail("$.tags", "expected a list of names");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                if (!(*it)[i].is_string()) {
                    fail("$.tags[" + std::to_string(i) + "]", "expected a string");
                    continue;
                }
                std::string t = (*it)[i].get<std::string>();
                // File tags are added to the built-in ones and duplicates are dropped: ["Player",
                // "Enemy"] adds just "Enemy", giving eight tags.
                if (std::find(s.tags.begin(), s.tags.end(), t) == s.tags.end()) s.tags.push_back(t);
            }
        }
    }
    if (auto it = j.find("layers"); it != j.end()) {
        // {"8": "Player", ...} or a list of up to 32 names ("" for unused).
        if (it->is_array()) {
            // A longer list is reported, yet its first 32 names still apply. A shorter one leaves
            // the later defaults alone: three names keep "Water" at index 4.
            if (it->size() > 32) fail("$.layers", "at most 32 layers");
            for (size_t i = 0; i < it->size() && i < 32; ++i) {
                if (!(*it)[i].is_string()) {
                    fail("$.layers[" + std::to_string(i) + "]", "expected a string");
                    continue;
                }
                s.layers[i] = (*it)[i].get<std::string>();
            }
        } else if (it->is_object()) {
            for (auto l = it->begin(); l != it->end(); ++l) {
                // stoi throws on a key with no leading number or one too large for int; idx then
                // stays -1 and the range check below reports it.
                int idx = -1;
                try {
                    idx = std::stoi(l.key());
                } catch (...) {
                }
                if (idx < 0 || idx > 31 || !l->is_string()) {
                    fail("$.layers." + l.key(), "expected a layer index 0..31 mapped to a name");
                    continue;
                }
                s.layers[static_cast<size_t>(idx)] = l->get<std::string>();
            }
        } else {
            fail("$.layers", "expected a list or an object");
        }
    }
    // Must come after the layers section, because the names are looked up in the table it has just
    // filled. With {"8": "Enemy"} read there, "Enemy" resolves to 8 here.
    if (auto it = j.find("ignoreCollisions"); it != j.end()) {
        // {"LayerA": ["LayerB", ...]}: the pairs that never touch.
        if (!it->is_object()) {
            fail("$.ignoreCollisions", "expected an object of layer name to list of layer names");
        } else {
            for (auto l = it->begin(); l != it->end(); ++l) {
                int a = LayerMask::NameToLayer(l.key());
                if (a < 0) {
                    fail("$.ignoreCollisions." + l.key(), "unknown layer '" + l.key() + "'");
                    continue;
                }
                if (!l->is_array()) {
                    fail("$.ignoreCollisions." + l.key(), "expected a list of layer names");
                    continue;
                }
                for (size_t i = 0; i < l->size(); ++i) {
                    std::string path = "$.ignoreCollisions." + l.key() + "[" + std::to_string(i) + "]";
                    // A non-string entry becomes -1 as well, so it is reported like an unknown
                    // name.
                    int b = (*l)[i].is_string() ? LayerMask::NameToLayer((*l)[i].get<std::string>()) : -1;
                    if (b < 0) {
                        fail(path, "unknown layer");
                        continue;
                    }
                    // Works on the same object as s, through S(). It clears both directions, so
                    // naming a pair under one of its layers is enough, and naming it under both
                    // does no harm.
                    SetLayersCollide(a, b, false);
                }
            }
        }
    }
    if (auto it = j.find("physics2D"); it != j.end()) {
        // {"velocityIterations": 8, "positionIterations": 3}
        if (!it->is_object()) {
            fail("$.physics2D", "expected an object");
        } else {
            for (auto l = it->begin(); l != it->end(); ++l) {
                int* target = l.key() == "velocityIterations"   ? &s.velocityIterations
                              : l.key() == "positionIterations" ? &s.positionIterations
                                                                : nullptr;
                if (!target) {
                    fail("$.physics2D." + l.key(), "unknown setting");
                } else if (!l->is_number_integer() || l->get<int64_t>() < 1 || l->get<int64_t>() > 100) {
                    fail("$.physics2D." + l.key(), "expected a whole number from 1 to 100");
                } else {
                    *target = l->get<int>();
                }
            }
        }
    }
    if (auto it = j.find("sortingLayers"); it != j.end()) {
        if (!it->is_array()) {
            fail("$.sortingLayers", "expected a list of names");
        } else {
            // Unlike tags, a list here replaces the default one, because its order sets the
            // indices.
            s.sortingLayers.clear();
            for (size_t i = 0; i < it->size(); ++i) {
                if ((*it)[i].is_string())
                    s.sortingLayers.push_back((*it)[i].get<std::string>());
                else
                    fail("$.sortingLayers[" + std::to_string(i) + "]", "expected a string");
            }
            // SortingLayerIndex falls back on "Default", so it has to be in the list. ["Back",
            // "Front"] becomes Default 0, Back 1, Front 2; a file that lists "Default" itself
            // keeps it where it put it.
            if (std::find(s.sortingLayers.begin(), s.sortingLayers.end(), "Default") == s.sortingLayers.end())
                s.sortingLayers.insert(s.sortingLayers.begin(), "Default");
        }
    }
    if (auto it = j.find("scenes"); it != j.end()) {
        // The build list: [{"name": "Battle", "path": "scenes/Battle.json"}, ...]
        std::vector<SceneManager::Entry> list;
        if (!it->is_array()) {
            fail("$.scenes", "expected a list");
        } else {
            for (size_t i = 0; i < it->size(); ++i) {
                const json& e = (*it)[i];
                if (!e.is_object() || !e.contains("name") || !e.contains("path") || !e["name"].is_string() ||
                    !e["path"].is_string()) {
                    fail("$.scenes[" + std::to_string(i) + "]", "expected {\"name\": ..., \"path\": ...}");
                    continue;
                }
                list.push_back({e["name"].get<std::string>(), e["path"].get<std::string>()});
            }
        }
        // The build list lives in SceneManager, not in Settings. It is replaced as a whole, and
        // only when the file has a "scenes" key.
        SceneManager::SetBuildList(std::move(list));
    }
    if (auto it = j.find("startScene"); it != j.end()) {
        if (it->is_string())
            s.startScene = it->get<std::string>();
        else
            fail("$.startScene", "expected a scene name");
    }
    // Catches misspelt sections, which the lookups above would pass over in silence. A new section
    // needs its name in this list; "//" is there so a file can carry a note.
    for (auto l = j.begin(); l != j.end(); ++l) {
        static const char* known[] = {"project", "tags",   "layers",     "ignoreCollisions", "physics2D",
                                      "sortingLayers", "scenes", "startScene", "//"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return l.key() == k; }))
            fail("$." + l.key(), "unknown setting");
    }
    return ok;
}

// These return references into the shared object, so a later load or reset changes the text behind
// them; copy it to keep it.
const std::string& ProjectSettings::organisation() { return S().organisation; }
const std::string& ProjectSettings::productName() { return S().productName; }
const std::string& ProjectSettings::environmentPrefix() { return S().environmentPrefix; }

std::string ProjectSettings::EnvironmentVariable(std::string_view what) {
    const std::string& prefix = S().environmentPrefix;
    // Without a prefix there is no variable name, and Environment takes the empty result as "not
    // set". With prefix "GAME", asking for "LANG" gives "GAME_LANG".
    if (prefix.empty()) return {};
    std::string name = prefix;
    name += '_';
    name += what;
    return name;
}

const char* ProjectSettings::Environment(std::string_view what) {
    const std::string name = EnvironmentVariable(what);
    if (name.empty()) return nullptr;
    const char* value = std::getenv(name.c_str());
    // A variable set to nothing counts as unset. The pointer belongs to the C runtime: don't free
    // it, and copy the text if the environment may change.
    return value && *value ? value : nullptr;
}

const std::vector<std::string>& ProjectSettings::tags() { return S().tags; }
const std::string& ProjectSettings::startScene() { return S().startScene; }

bool ProjectSettings::IsTag(const std::string& tag) {
    auto& t = S().tags;
    return std::find(t.begin(), t.end(), tag) != t.end();
}

const std::vector<std::string>& ProjectSettings::sortingLayers() { return S().sortingLayers; }

// With a repeated name the first position wins. An unknown name logs a warning on each call, so
// callers that ask often can keep the index until version() changes.
int ProjectSettings::SortingLayerIndex(const std::string& name) {
    auto& l = S().sortingLayers;
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) {
        Log::Warning("Unknown sorting layer '{}'; using Default.", name);
        auto d = std::find(l.begin(), l.end(), "Default");
        return static_cast<int>(d - l.begin());
    }
    return static_cast<int>(it - l.begin());
}

bool ProjectSettings::LayersCollide(int a, int b) {
    // Also keeps the shift below defined, as shifting a 32-bit value by a negative count or by 32
    // and more is not.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (S().matrix[static_cast<size_t>(a)] >> b) & 1u;
}

// Starting from the defaults, (4, 5, false) clears bit 5 of row 4, giving 0xFFFFFFDF, and bit 4 of
// row 5, giving 0xFFFFFFEF. When a equals b, both statements hit the same bit.
void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    auto& m = S().matrix;
    if (collide) {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    } else {
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }
}

int ProjectSettings::velocityIterations() { return S().velocityIterations; }
int ProjectSettings::positionIterations() { return S().positionIterations; }
uint32_t ProjectSettings::version() { return S().version; }

// Returns the layer's whole row: bit n is set when it collides with layer n. A layer out of range
// gets 0 and so collides with nothing.
uint32_t ProjectSettings::CollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    return S().matrix[static_cast<size_t>(layer)];
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unused layers hold empty names, so without this test an empty name would match the first
    // unused one, index 3 by default.
    if (name.empty()) return -1;
    auto& l = S().layers;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i] == name) return static_cast<int>(i);
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return S().layers[static_cast<size_t>(layer)];
}

// Unknown names add no bit and are not reported. {"Default", "UI"} gives bits 0 and 5, which is
// 33.
uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
    uint32_t m = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) S().layers[static_cast<size_t>(layer)] = name;
}

}  // namespace engine
