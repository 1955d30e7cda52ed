// Malformed content, as a modder or a careless edit would leave it: each case breaks one
// file of a copy of the real content, and the game must refuse to start with an error
// naming the file and the JSON path, without crashing, hanging or running out of memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/app/MainLoop.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

class HostileContentTest : public ::testing::Test {
public:  // the cases' edits call the helpers
    // Copies the real content once for the suite; each case then copies from this one. The process
    // id keeps parallel test runs apart.
    static void SetUpTestSuite() {
        pristine = fs::path(::testing::TempDir()) / ("kelvane-hostile-" + std::to_string(::getpid()));
        fs::remove_all(pristine);
        fs::create_directories(pristine);
        fs::copy(KELVANE_CONTENT_DIR, pristine / "content", fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(pristine); }
    void SetUp() override {
        // A sibling of "content", not a folder inside it, so the recursive copy can't run into its
        // own output.
        root = pristine / "case";
        fs::remove_all(root);
        fs::copy(pristine / "content", root, fs::copy_options::recursive);
    }
    // Puts the process-wide content root and project settings back on the real content, since a
    // test may have left them pointing into the copy that is deleted here. Cached assets go too,
    // or the next case would see this one's broken files.
    void TearDown() override {
        engine::Runtime::Get().Reset();
        engine::AssetDatabase::Clear();
        engine::AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
        engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json");
        fs::remove_all(root);
    }

    // The helpers are const although they edit files: they change only the disk, and the cases
    // reach them through a const reference.
    Json Read(const std::string& file) const {
        std::ifstream in(root / file);
        return Json::parse(in);
    }
    void Write(const std::string& file, const std::string& text) const {
        // Cases may write into folders the content lacks, such as templates/chain.
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << text;
    }
    /// Sets the value at a JSON pointer; the value is JSON text, so it may hold numbers
    /// no C++ type would (4294967306, 1e39).
    void Set(const std::string& file, const std::string& pointer, const std::string& value) const {
        Json j = Read(file);
        // Indexing by pointer adds a missing member instead of failing, so a mistyped pointer
        // would quietly break something other than what the case means.
        j[Json::json_pointer(pointer)] = Json::parse(value);
        Write(file, j.dump(1));
    }
    /// Adds an object to the battle scene.
    void Place(const std::string& object) const {
        Json j = Read("scenes/Battle.json");
        // Appended last, so the indices of the scene's own objects stay valid. The new object's
        // index depends on the shipped scene, which is why the nesting case expects only
        // "$.objects[".
        j["objects"].push_back(Json::parse(object));
        Write("scenes/Battle.json", j.dump(1));
    }

    /// Runs the game headless on the edited copy for a few frames.
    int Play() const {
        // Returns the main loop's exit code: the tests expect 0 for content that plays and 2 for
        // content that is refused.
        engine::AppConfig config;
        config.contentDir = root.string();
        config.headless = true;
        config.scene = "Battle";  // the fight reads every kind of content the cases break
        config.frames = 3;
        config.fixedDt = 1.0f / 60.0f;
        config.seed = 1;
        // Inside the case's folder, so whatever the run saves is deleted with it and can't reach
        // the next case.
        config.dataDir = (root / "data").string();
        return engine::MainLoop::Run(config);
    }

    static inline fs::path pristine;
    fs::path root;
};

// A chain of objects depth deep, each the only child of the one before.
std::string Nested(int depth) {
    // Built as text in a loop, so 20000 levels cost no stack here. Nested(2) gives two objects
    // named "n" around the leaf, three levels in all.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return open + R"({"name": "leaf"})" + close;
}

// Actions wrapping actions, depth deep.
std::string NestedActions(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"type": "DelayActivateAction", "delayTime": 0, "action": )";
        close += "}";
    }
    // The innermost action is null, so NestedActions(0) is just null and NestedActions(2) is two
    // delays, the inner one wrapping null.
    return open + "null" + close;
}

}  // namespace

// The baseline for the other tests: if the untouched copy failed, a refusal would prove nothing
// about the edit.
TEST_F(HostileContentTest, TheUnbrokenCopyPlays) {
    engine::LogCapture log;
    EXPECT_EQ(Play(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Loads the broken template into the cache before the game starts, then expects the run to refuse
// it all the same. A cache that kept the object but dropped its errors would let the scene start.
TEST_F(HostileContentTest, ABrokenFileReadEarlierStillStopsTheSceneThatUsesIt) {
    Set("templates/ChaserEnemy.json", "/components/1/radius", "-1");
    // The root and settings must match those Play uses, so that the early load reads the edited
    // copy under the same name.
    engine::ProjectSettings::Load((root / "settings/project.json").string());
    engine::AssetDatabase::SetContentRoot(root.string());
    {
        // Takes the errors of the first load and ends with this block, so the capture below holds
        // only what Play logs.
        engine::LogCapture quiet;
        // A template with a bad field still loads as an object, so a null check alone can't tell
        // that it is broken.
        ASSERT_NE(engine::AssetDatabase::LoadTemplate("templates/ChaserEnemy.json"), nullptr);
    }
    engine::LogCapture log;
    EXPECT_EQ(Play(), 2) << "the cached template's problems were forgotten";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'templates/ChaserEnemy.json' has errors"));
}

TEST_F(HostileContentTest, EveryBrokenFileIsRefusedWithItsFileAndPath) {
    struct Case {
        const char* name;
        // Edits the fresh copy before the game runs. It names its values by JSON pointer, while
        // the expected path is in the "$." form the errors use.
        std::function<void(const HostileContentTest&)> breakIt;
        std::string file, path, message;
    };
    const std::string chaser = "templates/ChaserEnemy.json", map = "data/maps/NightMap.json", scene = "scenes/Battle.json";
    const std::string pool = "$.objects[0].components[0].itemsToPool[1].amountToPool";
    // Several numbers sit just past a limit. 4294967306 is 2^32 + 10 and would pass as 10 if cut
    // to 32 bits; -2147483649 is one below the smallest 32-bit integer. 1e9 is whole, so it must
    // fail on range, whereas 10.5 must fail as no integer.
    const std::vector<Case> cases = {
        {"a radius no float holds", [&](auto& t) { t.Set(chaser, "/components/1/radius", "1e39"); }, chaser,
         "$.components[1].radius", "too large"},
        {"a negative radius", [&](auto& t) { t.Set(chaser, "/components/1/radius", "-0.5"); }, chaser,
         "$.components[1].radius", "out of range"},
        {"a drag that makes speeds explode", [&](auto& t) { t.Set(chaser, "/components/2/drag", "-1e30"); }, chaser,
         "$.components[2].drag", "out of range"},
        {"HP past 32 bits", [&](auto& t) { t.Set(map, "/spawnSessions/0/HP", "4294967306"); }, map, "$.spawnSessions[0].HP",
         "does not fit"},
        {"HP with a fraction", [&](auto& t) { t.Set(map, "/spawnSessions/0/HP", "10.5"); }, map, "$.spawnSessions[0].HP",
         "expected an integer"},
        {"a maximum past 32 bits", [&](auto& t) { t.Set(map, "/spawnSessions/0/maximum", "99999999999"); }, map,
         "$.spawnSessions[0].maximum", "does not fit"},
        {"a numPerSpawn below 32 bits", [&](auto& t) { t.Set(map, "/spawnSessions/0/numPerSpawn", "-2147483649"); }, map,
         "$.spawnSessions[0].numPerSpawn", "does not fit"},
        {"a billion enemies at most", [&](auto& t) { t.Set(map, "/spawnSessions/0/maximum", "1000000000"); }, map,
         "$.spawnSessions[0].maximum", "out of range"},
        {"a billion enemies per spawn", [&](auto& t) { t.Set(map, "/spawnSessions/0/numPerSpawn", "1e9"); }, map,
         "$.spawnSessions[0].numPerSpawn", "out of range"},
        {"a negative time limit", [&](auto& t) { t.Set(map, "/timeLimit", "-1"); }, map, "$.timeLimit", "out of range"},
        {"a pool of a hundred million", [&](auto& t) { t.Set(scene, "/objects/0/components/0/itemsToPool/1/amountToPool", "100000000"); },
         scene, pool, "out of range"},
        {"a negative pool", [&](auto& t) { t.Set(scene, "/objects/0/components/0/itemsToPool/1/amountToPool", "-5"); }, scene,
         pool, "out of range"},
        {"a position no float holds", [&](auto& t) { t.Set(scene, "/objects/6/position", "[1e39, 0]"); }, scene,
         "$.objects[6].position[0]", "too large"},
        {"a scale no float holds", [&](auto& t) { t.Set(chaser, "/children/0/scale", "1e39"); }, chaser,
         "$.children[0].scale", "too large"},
        {"a layer index that wraps to 0", [&](auto& t) { t.Set(chaser, "/layer", "4294967296"); }, chaser, "$.layer",
         "layer name or index"},
        {"an enum number with no name", [&](auto& t) { t.Set(chaser, "/components/0/constraints", "99"); }, chaser,
         "$.components[0].constraints", "value is 99"},
        {"records nested 5000 deep",
         [&](auto& t) { t.Set("data/powerups/BulletStorm.json", "/effects/0/action", NestedActions(5000)); },
         "data/powerups/BulletStorm.json", "$.effects[0].action.action", "records nest more than"},
        {"an empty scene", [&](auto& t) { t.Write(scene, R"({"objects": []})"); }, scene, "$.objects", "no objects"},
        {"a hierarchy 3000 deep in the scene", [&](auto& t) { t.Place(Nested(3000)); }, scene, "$.objects[",
         "nest more than"},
        {"a template 20000 deep",
         [&](auto& t) {
             // Written as raw text, so the helpers never parse the 20000 levels themselves; the
             // scene gets only a short reference to the file.
             t.Write("templates/Deep.json", Nested(20000));
             t.Place(R"({"template": "templates/Deep.json"})");
         },
         "templates/Deep.json", "$.children[0]", "nest more than"},
        {"a template placing itself",
         [&](auto& t) {
             // The file must also be placed in the scene, because the run reaches it through that
             // reference.
             t.Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "templates/Loop.json"}]})");
             t.Place(R"({"template": "templates/Loop.json"})");
         },
         "templates/Loop.json", "$.children[0].template", "cycle: templates/Loop.json -> templates/Loop.json"},
        {"two templates placing each other",
         [&](auto& t) {
             // The scene places A, A places B, and B's reference back to A closes the ring, so the
             // error belongs to B's file.
             t.Write("templates/A.json", R"({"name": "A", "children": [{"template": "templates/B.json"}]})");
             t.Write("templates/B.json", R"({"name": "B", "children": [{"template": "templates/A.json"}]})");
             t.Place(R"({"template": "templates/A.json"})");
         },
         "templates/B.json", "$.children[0].template", "cycle: templates/A.json -> templates/B.json -> templates/A.json"},
        {"a chain of templates 100 files long",
         [&](auto& t) {
             // Files 0 to 99 each place the next one and file 100 ends the chain, so no cycle is
             // involved and only the depth can be refused. The expected file is just the folder,
             // which leaves open where in the chain the limit falls.
             for (int i = 0; i < 100; ++i)
                 t.Write("templates/chain/" + std::to_string(i) + ".json",
                         R"({"children": [{"template": "templates/chain/)" + std::to_string(i + 1) + R"(.json"}]})");
             t.Write("templates/chain/100.json", R"({"name": "end"})");
             t.Place(R"({"template": "templates/chain/0.json"})");
         },
         "templates/chain/", "$.children[0]", "deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has already run this once for the test; calling it for each case gives every
        // edit an unbroken copy. That works because SetUp deletes the old folder first.
        SetUp();
        c.breakIt(*this);
        // Created anew for each case, so an error from an earlier case can't satisfy this one.
        engine::LogCapture log;
        EXPECT_EQ(Play(), 2) << "the game started on broken content";
        bool named = false;
        // One error entry must match in full: it starts with the file and holds both the path and
        // the message. The path is matched as a substring, so "$.children[0]" also accepts an
        // error deeper down.
        for (const engine::LogEntry& e : log.entries())
            named = named || (e.level == engine::LogLevel::Error && e.message.find(c.file) == 0 &&
                              e.message.find(c.path) != std::string::npos && e.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(named) << "no error names " << c.file << " at " << c.path << " with '" << c.message << "'";
        // Without a match, the whole log is added to the failure to show what was reported
        // instead.
        if (!named)
            for (const engine::LogEntry& e : log.entries()) ADD_FAILURE() << e.message;
        // The fixture tears down once more after the last case, which is harmless because removing
        // a missing folder is no error.
        TearDown();
    }
}
