/*
 * Turns content paths into cached assets, template objects and filled scenes, and gathers the
 * problems found on the way. A file that refers to another comes back in through the reflection
 * hooks, so loads nest; each asset or template load has its own ReadContext for the file's own
 * problems, while problems with the reference go to the caller's context. One shared Database
 * holds the caches, the nesting counters and a running count of reported problems. That count is
 * how an outer file learns that something beneath it failed, even when its own context is empty.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Instantiate.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct Database {
    std::string root = "content";
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
    std::unordered_map<std::string, Ref<GameObject>> templates;
    std::vector<std::pair<std::string, AssetDatabase::Loader>> loaders;
    std::vector<std::pair<std::string, std::function<void(const std::string&, const std::string&, std::vector<ReadIssue>&)>>>
        validators;
    // While validating, problems are collected here instead of logged.
    std::vector<ReadIssue>* collector = nullptr;
    /// Problems reported so far, so a scene can tell whether anything it loaded had any.
    size_t reported = 0;
    /// Templates being read, outermost first: placing one of them again is a cycle.
    std::vector<std::string> reading;
    /// Files loading inside each other and objects nested inside each other right now.
    int nesting = 0;
    // Kept here and not in ObjectReader because each template load makes its own reader, and the
    // object count has to carry on across them.
    int depth = 0;
    /// Files whose read reported problems (their own or those of files they loaded):
    /// served from the cache, they report again, so no later scene starts on them.
    std::unordered_set<std::string> broken;
};


Database& Db() {
    static Database db;
    return db;
}

// Puts an issue into the referring file's context, so that file counts as broken in turn although
// nothing was read again.
void ReportCachedBroken(const std::string& path, ReadContext& ref, const std::string& jsonPath) {
    if (Db().broken.count(path)) ref.Error(jsonPath, "'" + path + "' has errors (reported where it was first read)");
}

// Moves a context's issues to the collector or the log. The count rises in both cases, because
// callers compare it before and after a load. Clearing the list keeps a second Report on the same
// context from counting the same issue twice.
void Report(ReadContext& ctx) {
    Database& db = Db();
    db.reported += ctx.issues.size();
    for (auto& issue : ctx.issues) {
        if (db.collector)
            db.collector->push_back(issue);
        else
            Log::Error("{}", issue.ToString());
    }
    ctx.issues.clear();
}

// Accepts relative paths with forward slashes. The ".." test compares whole path components, so
// "a..b/c.json" passes while "a/../c.json" is refused.
bool SafeContentPath(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(p))
        if (part == "..") return false;
    return true;
}

// Splits at the first '#': "ui/a.png#icon" gives "ui/a.png" and "icon". Without one, hash is npos
// and substr takes the whole path.
void SplitFragment(const std::string& path, std::string& file, std::string& fragment) {
    auto hash = path.find('#');
    file = path.substr(0, hash);
    fragment = hash == std::string::npos ? std::string() : path.substr(hash + 1);
}

// Picks the longest matching suffix: for "hit.sfx.json", ".sfx.json" (9 characters) beats ".json"
// (5), whatever the order of registration. The result points into the loaders vector, so it must
// not be held across a registration that adds an entry.
const AssetDatabase::Loader* FindLoader(const std::string& file) {
    const AssetDatabase::Loader* best = nullptr;
    size_t bestLen = 0;
    for (auto& [ext, loader] : Db().loaders) {
        if (ext.size() > bestLen && file.size() >= ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
            best = &loader;
            bestLen = ext.size();
        }
    }
    return best;
}

/// Counts one level of nesting for as long as it lives.
class Nested {
public:
    explicit Nested(int& counter) : _counter(counter) { ++_counter; }
    ~Nested() { --_counter; }
    // A copy would lower the counter a second time on destruction, so copying is ruled out.
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;

private:
    int& _counter;
};

/// Levels of objects from t down to its deepest descendant (1 for a leaf).
int Height(const Transform* t) {
    int below = 0;
    for (int i = 0; i < t->childCount(); ++i) below = std::max(below, Height(t->GetChild(i)));
    return below + 1;
}

// Runs before the caller raises the counter: with 31 files open a 32nd may start, and with 32 open
// the next is refused. This bounds recursion through files, which the object depth limit does not
// see when assets refer to assets.
bool TooDeeplyNested(ReadContext& ref, const std::string& jsonPath, const std::string& path) {
    if (Db().nesting < ObjectReader::MaxNesting) return false;
    ref.Error(jsonPath, "'" + path + "' is loaded " + std::to_string(ObjectReader::MaxNesting) +
                            " files deep; content may not nest deeper");
    return true;
}

// Registers the reflection hooks once, before the first load.
struct HookInstaller {
    // Passes the caller's context through, so a bad reference is reported at the field that holds
    // it.
    HookInstaller() {
        ReflectHooks::loadAsset = [](const std::string& p, ReadContext& ctx, const std::string& jp) {
            return AssetDatabase::LoadFor(p, ctx, jp);
        };
        ReflectHooks::loadTemplate = [](const std::string& p, ReadContext& ctx, const std::string& jp) {
            return AssetDatabase::LoadTemplateFor(p, ctx, jp);
        };
    }
};
// Constructing this object at static initialisation is its whole effect; nothing reads it
// afterwards.
[[maybe_unused]] const HookInstaller hookInstaller;

// Returns null on success as well as on failure. A good asset is already in the cache by then, and
// LoadFor tells the two cases apart by looking there.
std::unique_ptr<Asset> LoadDataAsset(const LoadRequest& req) {
    ReadContext& ctx = *req.ctx;
    std::string text;
    if (!AssetDatabase::ReadText(req.fullPath, text)) {
        ctx.Error("$", "file could not be read");
        return nullptr;
    }
    Json j;
    if (!AssetDatabase::ParseJson(text, j, ctx)) return nullptr;
    if (!j.is_object()) {
        ctx.Error("$", "expected an object with a \"type\"");
        return nullptr;
    }
    auto it = j.find("type");
    if (it == j.end() || !it->is_string()) {
        ctx.Error("$", "missing \"type\" naming the asset class");
        return nullptr;
    }
    const TypeInfo* t = TypeRegistry::Find(it->get<std::string>());
    if (!t) {
        ctx.Error("$.type", "unknown type '" + it->get<std::string>() + "'");
        return nullptr;
    }
    if (t->kind != TypeKind::Asset || !t->create) {
        ctx.Error("$.type", "type '" + t->name + "' is not a data asset");
        return nullptr;
    }
    // Two pointers to one object: ReadFields needs p as create returned it, while the cache owns
    // the object through its Asset base. Moving the unique_ptr does not move the object, so p
    // stays usable after Add.
    void* p = t->create();
    auto asset = std::unique_ptr<Asset>(static_cast<Asset*>(t->asObject(p)));
    asset->path = req.contentPath;
    asset->name = fs::path(req.contentPath).stem().string();
    // Cache before reading fields so that assets may refer to each other in cycles.
    AssetDatabase::Add(req.contentPath, std::move(asset));
    // A bad field does not take the asset out of the cache; LoadFor marks the path as broken
    // instead, and later references report it.
    ReadFields(t, p, j, ctx, "$");
    ctx.ResolveRefs();
    return nullptr;  // already cached
}

}  // namespace

void AssetDatabase::SetContentRoot(std::string dir) { Db().root = std::move(dir); }
const std::string& AssetDatabase::contentRoot() { return Db().root; }

// Registering an extension again replaces its loader, so there is one loader per extension.
// Validators are appended instead, and several may run on the same file.
void AssetDatabase::RegisterLoader(const std::string& extension, Loader loader) {
    auto& l = Db().loaders;
    for (auto& [ext, fn] : l)
        if (ext == extension) {
            fn = std::move(loader);
            return;
        }
    l.emplace_back(extension, std::move(loader));
}

void AssetDatabase::RegisterValidator(
    const std::string& extension,
    std::function<void(const std::string&, const std::string&, std::vector<ReadIssue>&)> validator) {
    Db().validators.emplace_back(extension, std::move(validator));
}

// Opens in binary so that byte offsets in parse errors match the file on disk. An empty file
// succeeds with empty text; on failure out keeps its old value.
bool AssetDatabase::ReadText(const std::string& fullPath, std::string& out) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

bool AssetDatabase::ParseJson(const std::string& text, Json& out, ReadContext& ctx) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        // Byte offset to line and column, for a message a person can follow.
        size_t byte = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
        size_t lastNl = text.rfind('\n', byte == 0 ? 0 : byte - 1);
        size_t col = lastNl == std::string::npos ? byte + 1 : byte - lastNl;
        ctx.Error("$", "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(col) + " (byte " +
                           std::to_string(e.byte) + "): " + e.what());
        return false;
    } catch (const Json::exception& e) {
        // Well-formed text the parser still refuses: a number past every double (1e400).
        ctx.Error("$", std::string("unreadable JSON: ") + e.what());
        return false;
    }
}

// Stores under path and destroys whatever asset was there before, so raw pointers to the old one
// become invalid. A path already set on the asset is kept and may differ from the cache key.
Asset* AssetDatabase::Add(const std::string& path, std::unique_ptr<Asset> asset) {
    Asset* raw = asset.get();
    if (raw && raw->path.empty()) raw->path = path;
    Db().assets[path] = std::move(asset);
    return raw;
}

// The cache key is the full path with its fragment, so "a#x" and "a#y" are separate entries made
// from one file. A failed load leaves no entry, so the next reference to it reads the file again.
Asset* AssetDatabase::LoadFor(const std::string& path, ReadContext& ref, const std::string& jsonPath) {
    Database& db = Db();
    if (auto it = db.assets.find(path); it != db.assets.end()) {
        ReportCachedBroken(path, ref, jsonPath);
        return it->second.get();
    }
    std::string file, fragment;
    SplitFragment(path, file, fragment);
    if (!SafeContentPath(file)) {
        ref.Error(jsonPath, "asset path '" + path + "' must stay inside the content folder");
        return nullptr;
    }
    std::string full = db.root + "/" + file;
    if (!fs::exists(full)) {
        ref.Error(jsonPath, "dangling reference: asset '" + path + "' does not exist");
        return nullptr;
    }
    if (TooDeeplyNested(ref, jsonPath, path)) return nullptr;
    Nested nested(db.nesting);
    // Taken before the loader runs, since files loaded from inside it report through the same
    // counter.
    const size_t reportedBefore = db.reported;
    ReadContext ctx;
    ctx.file = file;
    LoadRequest req{file, fragment, full, &ctx, jsonPath};
    std::unique_ptr<Asset> made;
    if (const Loader* loader = FindLoader(file)) {
        made = (*loader)(req);
    } else {
        made = LoadDataAsset(req);  // caches itself
    }
    if (made) {
        if (made->path.empty()) made->path = path;
        if (made->name.empty()) made->name = fs::path(file).stem().string();
        Add(path, std::move(made));
    }
    // Has to be read before Report, which empties the list.
    bool explained = !ctx.issues.empty();
    Report(ctx);
    // Compares the shared count and not this context's issues, so an asset is also marked when
    // only a file it refers to had problems.
    if (db.reported != reportedBefore) db.broken.insert(path);
    auto it = db.assets.find(path);
    if (it == db.assets.end()) {
        // The file's own problems were reported above; only say more when it said nothing.
        if (!explained) ref.Error(jsonPath, "asset '" + path + "' could not be loaded");
        return nullptr;
    }
    return it->second.get();
}

namespace {
/// A load asked for by code rather than by a field: problems are reported at once.
template <class Fn>
auto LoadDirect(const std::string& path, Fn load) {
    // This context stands in for a referring file, so errors about the reference itself carry the
    // requested path as their file.
    ReadContext ctx;
    ctx.file = path;
    auto result = load(path, ctx, "$");
    Report(ctx);
    return result;
}
}  // namespace

Asset* AssetDatabase::Load(const std::string& path) { return LoadDirect(path, &AssetDatabase::LoadFor); }

// Reads a template into the template scene and returns the shared root, which callers clone to
// place it. Unlike LoadFor, a failed read also puts an error on the caller's reference after the
// file's own problems have been reported.
GameObject* AssetDatabase::LoadTemplateFor(const std::string& path, ReadContext& ref, const std::string& jsonPath) {
    Database& db = Db();
    // An entry whose Ref no longer points to an object counts as not cached, and the file is read
    // again.
    if (auto it = db.templates.find(path); it != db.templates.end() && it->second) {
        ReportCachedBroken(path, ref, jsonPath);
        return it->second.get();
    }
    if (!SafeContentPath(path)) {
        ref.Error(jsonPath, "template path '" + path + "' must stay inside the content folder");
        return nullptr;
    }
    std::string full = db.root + "/" + path;
    if (TooDeeplyNested(ref, jsonPath, path)) return nullptr;
    Nested nested(db.nesting);
    const size_t reportedBefore = db.reported;
    ReadContext ctx;
    ctx.file = path;
    std::string text;
    if (!ReadText(full, text)) {
        ref.Error(jsonPath, "dangling reference: template '" + path + "' does not exist or cannot be read");
        return nullptr;
    }
    Json j;
    if (!ParseJson(text, j, ctx)) {
        Report(ctx);
        ref.Error(jsonPath, "template '" + path + "' could not be loaded");
        return nullptr;
    }
    ObjectReader reader(ctx);
    // The root is cached as soon as it exists (inside ReadObject) so a template may refer to itself.
    ctx.templateCacheKey = path;
    // The path stays on the list just while its objects are being built, which is when ReadObject
    // can meet a placement that leads back here.
    db.reading.push_back(path);
    GameObject* root = reader.ReadObject(j, nullptr, "$");
    db.reading.pop_back();
    // A root without a name in its own JSON takes the file's stem: "templates/foe.json" gives
    // "foe". This also replaces the name copied from another template when the root places one.
    if (root && !(j.is_object() && j.contains("name"))) root->name = fs::path(path).stem().string();
    // References wait until the whole tree is read, so an object may refer to an id that appears
    // later in the file.
    ctx.ResolveRefs();
    Report(ctx);
    if (db.reported != reportedBefore) db.broken.insert(path);
    if (!root) {
        db.templates.erase(path);
        ref.Error(jsonPath, "template '" + path + "' could not be loaded");
        return nullptr;
    }
    return root;
}

GameObject* AssetDatabase::LoadTemplate(const std::string& path) { return LoadDirect(path, &AssetDatabase::LoadTemplateFor); }

// Builds all objects outside the target scene first and moves them in only when neither this file
// nor a file it loaded reported a problem. Each early return reports its own error first, since no
// caller sees this context.
bool AssetDatabase::LoadSceneInto(Scene& scene, const std::string& path) {
    ReadContext ctx;
    ctx.file = path;
    std::string text;
    if (!SafeContentPath(path) || !ReadText(Db().root + "/" + path, text)) {
        ctx.Error("$", "scene file could not be read");
        Report(ctx);
        return false;
    }
    Json j;
    if (!ParseJson(text, j, ctx)) {
        Report(ctx);
        return false;
    }
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        ctx.Error("$", "expected {\"objects\": [...]}");
        Report(ctx);
        return false;
    }
    // An unknown top-level key is an issue like any other, so a misspelt field is enough to refuse
    // the scene; "//" is left free for remarks.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "objects" && it.key() != "//") ctx.Error("$." + it.key(), "unknown field '" + it.key() + "'");
    const size_t reportedBefore = Db().reported;
    ObjectReader reader(ctx);
    std::vector<GameObject*> roots;
    const Json& objects = j["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* g = reader.ReadObject(objects[i], nullptr, "$.objects[" + std::to_string(i) + "]")) roots.push_back(g);
    ctx.ResolveRefs();
    if (objects.empty()) ctx.Error("$.objects", "the scene has no objects");
    // Read before Report clears the issues. If the list is empty here, Report adds nothing to the
    // count, so any rise since reportedBefore came from other files.
    bool ok = ctx.issues.empty();
    Report(ctx);
    // A file this scene loaded may have reported its own problems; those count too.
    ok = ok && Db().reported == reportedBefore;
    if (!ok) {
        // Broken content never starts: its objects are dropped before any Awake runs.
        for (GameObject* g : roots) Object::DestroyImmediate(g);
        return false;
    }
    // Every reference is in place before the first Awake runs.
    for (GameObject* g : roots) Runtime::Get().MoveToScene(g, &scene);
    return ok;
}

// Asset pointers handed out earlier are invalid after this. The content root, loaders and
// validators stay. The reported count stays too, which does no harm because it is only compared
// with an earlier reading of itself.
void AssetDatabase::Clear() {
    Database& db = Db();
    db.assets.clear();
    db.templates.clear();
    db.broken.clear();
}

// --- objects ---

GameObject* ObjectReader::ReadObject(const Json& j, Transform* parent, const std::string& path) {
    // Builds one object and then its children by recursion. Trouble with the object's shape, depth
    // or template returns null; trouble with a single field is recorded and reading goes on, so
    // one pass finds many problems. A non-null result therefore does not mean the object was free
    // of errors.
    if (!j.is_object()) {
        _ctx.Error(path, "expected an object, found " + reflect_detail::JsonTypeName(j));
        return nullptr;
    }
    static const char* known[] = {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                                  "components", "children", "template", "overrides", "//"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            _ctx.Error(path + "." + it.key(), "unknown field '" + it.key() + "' for a scene object");

    Database& db = Db();
    // Tested before this object is counted, so 64 levels fit and the 65th is refused. The count
    // includes objects still open in files further out.
    if (db.depth >= MaxDepth) {
        _ctx.Error(path, "objects nest more than " + std::to_string(MaxDepth) + " deep");
        return nullptr;
    }
    Nested nested(db.depth);
    GameObject* go = nullptr;
    Scene* templates = Runtime::Get().templateScene();
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            _ctx.Error(path + ".template", "expected a template path");
            return nullptr;
        }
        const std::string placed = t->get<std::string>();
        // A template placing itself, directly or through others, would copy its own half-read root.
        if (auto in = std::find(db.reading.begin(), db.reading.end(), placed); in != db.reading.end()) {
            std::string chain;
            // Lists the templates from the first placement of this one onward: with a and b being
            // read and b placing a, the message ends in "a -> b -> a".
            for (auto it = in; it != db.reading.end(); ++it) chain += *it + " -> ";
            _ctx.Error(path + ".template", "templates place each other in a cycle: " + chain + placed);
            return nullptr;
        }
        GameObject* source = AssetDatabase::LoadTemplateFor(placed, _ctx, path + ".template");
        if (!source) return nullptr;
        // A template read earlier, elsewhere, was checked at its own depth; placed here it
        // must still fit under this object.
        if (const int height = Height(source->transform()); db.depth + height - 1 > MaxDepth) {
            // The depth already includes this object, which takes the place of the template's
            // root, hence the minus one. At depth 60 a template 5 high reaches 64 and fits, while
            // one 6 high reaches 65 and does not.
            _ctx.Error(path + ".template", "objects nest more than " + std::to_string(MaxDepth) + " deep: '" + placed +
                                               "' is " + std::to_string(height) + " deep itself");
            return nullptr;
        }
        CopyContext copy;
        // Works on a copy, so the fields and overrides read below leave the cached template as it
        // was.
        go = CloneDetached(source, copy);
        if (parent) go->transform()->SetParent(parent, false);
    } else {
        go = GameObject::Create("GameObject", templates);
        if (parent) go->transform()->SetParent(parent, false);
    }
    // Only a template's root is cached: children have a parent, and a scene's context carries no
    // key. Clearing the key makes this happen once per file. When the root places another
    // template, it is the clone that is stored under this path.
    if (!_ctx.templateCacheKey.empty() && !parent) {
        Db().templates[_ctx.templateCacheKey] = Ref<GameObject>(go);
        _ctx.templateCacheKey.clear();
    }
    ReadContext& c = _ctx;
    // From here on a key that is absent leaves the value alone, so a placed template keeps what
    // its own file set.
    if (auto it = j.find("name"); it != j.end()) FieldTraits<std::string>::Read(go->name, *it, c, path + ".name");
    if (auto it = j.find("tag"); it != j.end()) {
        FieldTraits<std::string>::Read(go->tag, *it, c, path + ".tag");
        if (!ProjectSettings::IsTag(go->tag)) c.Error(path + ".tag", "unknown tag '" + go->tag + "' (see settings/project.json)");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_string()) {
            int l = LayerMask::NameToLayer(it->get<std::string>());
            if (l < 0)
                c.Error(path + ".layer", "unknown layer '" + it->get<std::string>() + "'");
            else
                go->layer = l;
        } else if (it->is_number_integer() &&
                   (it->is_number_unsigned() ? it->get<uint64_t>() < 32 : it->get<int64_t>() >= 0 && it->get<int64_t>() < 32)) {
            // The range test above reads unsigned numbers as uint64_t, so a value past the int64_t
            // range is refused and does not wrap to a negative one. What arrives here is 0 to 31.
            go->layer = static_cast<int>(it->get<int64_t>());
        } else {
            c.Error(path + ".layer", "expected a layer name or index 0..31");
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        bool a = true;
        FieldTraits<bool>::Read(a, *it, c, path + ".active");
        go->SetActive(a);
    }
    Transform* tr = go->transform();
    if (auto it = j.find("position"); it != j.end()) {
        // Starts from the present value, so whatever the read leaves untouched stays as the
        // template had it.
        Vector3 p = tr->localPosition();
        FieldTraits<Vector3>::Read(p, *it, c, path + ".position");
        tr->SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        float r = tr->localRotation();
        FieldTraits<float>::Read(r, *it, c, path + ".rotation");
        tr->SetLocalRotation(r);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vector3 s = tr->localScale();
        // A single number scales x and y and sets z to 1, so 2 gives (2, 2, 1). A list of two also
        // gets z = 1, even if the template had another value there.
        if (it->is_number()) {
            float f = s.x;
            FieldTraits<float>::Read(f, *it, c, path + ".scale");
            s = {f, f, 1};
        } else {
            FieldTraits<Vector3>::Read(s, *it, c, path + ".scale");
            if (it->is_array() && it->size() == 2) s.z = 1;
        }
        tr->SetLocalScale(s);
    }
    // Ids are unique per file, shared between objects and components. On a duplicate, emplace
    // keeps the first owner and the second is reported. A template is read with a context of its
    // own, so its ids do not clash with those of the file placing it.
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_number_integer())
            c.Error(path + ".id", "expected an integer id");
        else if (!c.locals.emplace(it->get<int64_t>(), go).second)
            c.Error(path + ".id", "id " + std::to_string(it->get<int64_t>()) + " is used twice in this file");
    }
    // Comes before the components below, so overrides reach the ones copied from the template and
    // not those this entry adds.
    if (auto it = j.find("overrides"); it != j.end()) {
        if (!j.contains("template"))
            c.Error(path + ".overrides", "overrides only apply to template instances");
        else
            ApplyOverrides(go, *it, path + ".overrides");
    }
    if (auto it = j.find("components"); it != j.end()) ReadComponents(go, *it, path + ".components");
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            c.Error(path + ".children", "expected a list of objects");
        } else {
            // A child that comes back null has already recorded its issue, so the result is not
            // needed and its siblings are still read.
            for (size_t i = 0; i < it->size(); ++i) ReadObject((*it)[i], tr, path + ".children[" + std::to_string(i) + "]");
        }
    }
    return go;
}

// A bad entry is reported and skipped, and the rest of the list is still read. Entries are added
// to those already on the object, so a placed template keeps its own components.
void ObjectReader::ReadComponents(GameObject* go, const Json& list, const std::string& path) {
    if (!list.is_array()) {
        _ctx.Error(path, "expected a list of components");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        std::string p = path + "[" + std::to_string(i) + "]";
        const Json& cj = list[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            _ctx.Error(p, "expected a component object with a \"type\"");
            continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* t = TypeRegistry::Find(typeName);
        if (!t) {
            _ctx.Error(p + ".type", "unknown type '" + typeName + "'");
            continue;
        }
        if (t->kind != TypeKind::Component || !t->create) {
            _ctx.Error(p + ".type", "type '" + typeName + "' is not a component that can be added");
            continue;
        }
        // ReadFields at the end of the loop takes raw, the pointer as create returned it, while
        // comp is its Component base, used for attaching and for the id table.
        void* raw = t->create();
        auto* comp = static_cast<Component*>(t->asObject(raw));
        comp->SetCallbackMask(t->callbackMask);
        comp->SetTypeName(t->name.c_str());
        // The object owns the component from here on, so a failure in the fields below needs no
        // clean-up.
        go->AttachComponent(std::unique_ptr<Component>(comp));
        if (auto e = cj.find("enabled"); e != cj.end()) {
            bool en = true;
            FieldTraits<bool>::Read(en, *e, _ctx, p + ".enabled");
            // Only a Behaviour has an enabled flag; on any other component the key is an error,
            // even when it says true.
            if (auto* b = dynamic_cast<Behaviour*>(comp))
                b->SetEnabled(en);
            else
                _ctx.Error(p + ".enabled", "type '" + typeName + "' cannot be disabled");
        }
        if (auto id = cj.find("id"); id != cj.end()) {
            if (!id->is_number_integer())
                _ctx.Error(p + ".id", "expected an integer id");
            else if (!_ctx.locals.emplace(id->get<int64_t>(), comp).second)
                _ctx.Error(p + ".id", "id " + std::to_string(id->get<int64_t>()) + " is used twice in this file");
        }
        ReadFields(t, raw, cj, _ctx, p);
    }
}

// Takes the first component that is of the named type or derives from it, so a base class name can
// select a derived component. Further components of the same type cannot be reached this way.
void ObjectReader::ApplyOverrides(GameObject* go, const Json& overrides, const std::string& path) {
    // {"TypeName": {field: value}} applied to the first component of that type.
    if (!overrides.is_object()) {
        _ctx.Error(path, "expected an object of component type to fields");
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const TypeInfo* t = TypeRegistry::Find(it.key());
        Component* target = nullptr;
        if (t)
            for (auto& c : go->components())
                if (const TypeInfo* ct = TypeRegistry::TypeOf(c.get()); ct && ct->IsA(t)) {
                    target = c.get();
                    break;
                }
        if (!target) {
            _ctx.Error(path + "." + it.key(), "the template has no component of type '" + it.key() + "'");
            continue;
        }
        // Fields are looked up on the component's real type and not on the named one, so an
        // override given under a base name may still set fields of the derived class.
        const TypeInfo* actual = TypeRegistry::TypeOf(target);
        ReadFields(actual, actual->fromObject(target), *it, _ctx, path + "." + it.key());
    }
}

// --- validation ---

std::vector<ReadIssue> AssetDatabase::ValidateAll() {
    Database& db = Db();
    std::vector<ReadIssue> issues;
    // Points at a local vector, so it has to be reset before returning; a later Report would
    // otherwise write to a dead object.
    db.collector = &issues;
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code overload, a content root that cannot be opened yields no files and no
    // exception from the constructor.
    for (auto it = fs::recursive_directory_iterator(db.root, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), db.root).generic_string());
    // Directory order depends on the file system; sorting gives the same issue order on each
    // machine.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        bool handled = false;
        // Every validator whose extension matches runs, and a file that had at least one is not
        // loaded as content below.
        for (auto& [ext, fn] : db.validators) {
            if (f.size() >= ext.size() && f.compare(f.size() - ext.size(), ext.size(), ext) == 0) {
                fn(db.root + "/" + f, f, issues);
                handled = true;
            }
        }
        if (handled || f.rfind("settings/", 0) == 0) continue;
        ReadContext ctx;
        ctx.file = f;
        // The folder decides how JSON is read: "templates/" as an object tree, "scenes/" as a
        // scene, and anything else as an asset. A broken file that an earlier one already pulled
        // into the cache adds a short "has errors" issue when its own turn comes.
        if (f.rfind("templates/", 0) == 0 && f.ends_with(".json")) {
            LoadTemplateFor(f, ctx, "$");
        } else if (f.rfind("scenes/", 0) == 0 && f.ends_with(".json")) {
            // The scene lasts for this one file, so the objects of different scene files are not
            // mixed.
            Scene scratch("validate", -1, false);
            LoadSceneInto(scratch, f);
        } else if (FindLoader(f) || f.ends_with(".json")) {
            LoadFor(f, ctx, "$");
        }
        // Holds only issues about the reference to the file; those inside it were passed on during
        // the load.
        Report(ctx);
    }
    db.collector = nullptr;
    return issues;
}

// The loaded assets and templates, and the content root; the loaders are the program's own.
ENGINE_RESET_ENTRY(AssetDatabase, {"AssetDatabase",
                                   [] {
                                       AssetDatabase::Clear();
                                       // Clear leaves the root alone, so it is put back here.
                                       // Taking it from a fresh Database keeps the default in a
                                       // single place, the member initialiser.
                                       Db().root = Database().root;
                                   },
                                   [] { Db().templates.emplace("ResetRegistry/stand-in", Ref<GameObject>()); },
                                   [] { return Db().assets.empty() && Db().templates.empty() && Db().root == Database().root; }});

}  // namespace engine
