#pragma once
// Loads content by path (relative to the content folder), caches it and reports
// problems with the file and the JSON path. Data assets are JSON objects whose
// "type" names a registered Asset class; other file kinds have their own loaders.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Reflect.h"

namespace engine {

struct LoadRequest {
    std::string contentPath;  // as referenced, without the fragment
    std::string fragment;     // text after '#', or empty
    std::string fullPath;     // on disk
    ReadContext* ctx;         // report problems here
    std::string jsonPath;     // where the reference was found ("" for direct loads)
};

class AssetDatabase {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const LoadRequest&)>;

    static void SetContentRoot(std::string dir);
    static const std::string& contentRoot();
    /// Registers a loader for files ending in extension (".sprite", ".sfx.json", ...);
    /// the longest matching extension wins over the default JSON data-asset loader.
    static void RegisterLoader(const std::string& extension, Loader loader);

    /// Loads or returns the cached asset at "path[#fragment]"; null (with the problem
    /// logged) when it cannot be loaded.
    static Asset* Load(const std::string& path);
    template <class T>
    static T* Load(const std::string& path) {
        Asset* a = Load(path);
        return dynamic_cast<T*>(a);
    }
    /// Loads a template (content/templates/...) and returns its root, kept in the
    /// template scene; null when it cannot be loaded.
    static GameObject* LoadTemplate(const std::string& path);
    /// Reads a scene file into scene; returns false (problems logged) on failure. A scene
    /// with any problem, in its own file or in a file it loads, is refused whole: none
    /// of its objects enter the scene.
    static bool LoadSceneInto(Scene& scene, const std::string& path);
    /// Adds an asset made in code under a path, so content can refer to it.
    static Asset* Add(const std::string& path, std::unique_ptr<Asset> asset);

    /// Loads every content file (data assets, templates, scenes and any file kind that
    /// has a loader) and returns every problem found. Nothing is logged.
    static std::vector<ReadIssue> ValidateAll();
    /// Validators for other file kinds (e.g. input actions) run by ValidateAll.
    static void RegisterValidator(const std::string& extension,
                                  std::function<void(const std::string& fullPath, const std::string& contentPath,
                                                     std::vector<ReadIssue>& out)> validator);

    /// Drops every cached asset and template (tests).
    static void Clear();

    // Used by the reflection hooks: load with problems reported into ctx.
    static Asset* LoadFor(const std::string& path, ReadContext& ctx, const std::string& jsonPath);
    static GameObject* LoadTemplateFor(const std::string& path, ReadContext& ctx, const std::string& jsonPath);

    /// Reads a whole file; false when it cannot be read.
    static bool ReadText(const std::string& fullPath, std::string& out);
    /// Parses JSON text; on failure reports the byte position and returns false.
    static bool ParseJson(const std::string& text, Json& out, ReadContext& ctx);
};

/// Builds scene objects from their JSON description (templates and scenes).
class ObjectReader {
public:
    /// Deepest hierarchy a content file may build, counting the objects placed templates
    /// bring with them; deeper is an error, so no file can exhaust the stack.
    static constexpr int MaxDepth = 64;
    /// Most content files that may be loading inside each other at once (a template
    /// placing a template referring to an asset ...).
    static constexpr int MaxNesting = 32;

    explicit ObjectReader(ReadContext& ctx) : _ctx(ctx) {}
    /// Reads one object (and its children) into the template scene, without callbacks.
    GameObject* ReadObject(const Json& j, Transform* parent, const std::string& path);

private:
    void ReadComponents(GameObject* go, const Json& list, const std::string& path);
    void ApplyOverrides(GameObject* go, const Json& overrides, const std::string& path);
    ReadContext& _ctx;
};

}  // namespace engine
