// The game's actions file and how broken action files are reported.
#include "InputTestFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/input/InputActionReference.h"

namespace engine::test {
namespace {

TEST_F(InputTest, GameActionsFileHasTheActionsGameplayAndMenusUse) {
    InputActionAsset& a = LoadGameActions();
    // Names have the form "Map/Action". Code looks actions up by these strings, so renaming one in
    // the content file breaks its users without a compile error.
    for (const char* name : {"PlayerMap/Move", "PlayerMap/Fire", "PlayerMap/Reload", "PlayerMap/Aim", "PlayerMap/AutoAim",
                             "PlayerMap/Skill", "PlayerMap/Pause", "InputDetector/KBMUsed", "InputDetector/GamepadUsed",
                             "UI/Navigate", "UI/Submit", "UI/Cancel", "UI/Next", "UI/Backwards", "UI/Point", "UI/Click", "UI/ScrollWheel"})
        EXPECT_NE(a.FindAction(name), nullptr) << name;
    // ASSERT rather than EXPECT: the checks further down rely on these schemes being there.
    ASSERT_NE(a.FindControlScheme("Keyboard&Mouse"), nullptr);
    ASSERT_NE(a.FindControlScheme("Gamepad"), nullptr);
    EXPECT_EQ(a.FindAction("PlayerMap/Move")->expectedControlType(), "Vector2");
    EXPECT_EQ(a.FindAction("PlayerMap/Aim")->type(), InputActionType::Value);
    // Every gameplay action can be reached from both schemes.
    for (auto& action : a.FindActionMap("PlayerMap")->actions()) {
        if (action->name() == "Aim") continue;  // aiming is automatic without a pad
        // A negative index means that no binding belongs to the scheme; 0 is a valid first
        // binding.
        EXPECT_GE(action->GetBindingIndex("Keyboard&Mouse"), 0) << action->name();
        EXPECT_GE(action->GetBindingIndex("Gamepad"), 0) << action->name();
    }
}

TEST_F(InputTest, BrokenActionsFileIsReportedWithFileAndJsonPathAndKeepsTheRest) {
    std::vector<ReadIssue> issues;
    // Has to exist before the load, as the error is logged during it.
    LogCapture log;
    auto a = InputActionAsset::LoadFile(std::string(KELVANE_TEST_DATA_DIR) + "/input/broken_actions.json",
                                        "input/broken_actions.json", &issues);
    // Stops the test here if the count is off, since the next lines index issues[0].
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].file, "input/broken_actions.json");
    // Indices count from 0, so this is the second binding of the first action in the first map.
    EXPECT_EQ(issues[0].path, "$.maps[0].actions[0].bindings[1].path");
    // The message has to quote the misspelt text, so an author can search the file for it.
    EXPECT_NE(issues[0].message.find("spcae"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "input/broken_actions.json: $.maps[0].actions[0].bindings[1].path"));
    // The good parts load.
    ASSERT_NE(a->FindAction("PlayerMap/Jump"), nullptr);
    // The faulty binding had index 1, so Fire lists at least two in the file. Dropping only that
    // one leaves the action itself usable.
    EXPECT_EQ(a->FindAction("PlayerMap/Fire")->bindings.size(), 1u);
}

TEST_F(InputTest, UnparsableOrMissingActionsFileGivesAnEmptyAssetAndAReport) {
    for (const char* file : {"/input/truncated_actions.json", "/input/no_such_actions.json"}) {
        std::vector<ReadIssue> issues;
        LogCapture log;
        // A file that cannot be read or parsed still yields an asset object, so callers get an
        // empty set of maps instead of null.
        auto a = InputActionAsset::LoadFile(std::string(KELVANE_TEST_DATA_DIR) + file, file, &issues);
        ASSERT_EQ(issues.size(), 1u) << file;
        // With no parsed document there is no element to blame, so the path is the root.
        EXPECT_EQ(issues[0].path, "$") << file;
        // Exactly one error: the same failure must not be logged by more than one layer.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << file;
        EXPECT_TRUE(a->actionMaps().empty()) << file;
    }
}

TEST_F(InputTest, AssetDatabaseLoadsActionFilesByPathAndReportsTheirMistakes) {
    // Asset paths are relative to this root, so it must be set before the first Load.
    AssetDatabase::SetContentRoot(KELVANE_CONTENT_DIR);
    auto* game = AssetDatabase::Load<InputActionAsset>("input/actions.json");
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->FindAction("PlayerMap/Move"), nullptr);
    EXPECT_EQ(AssetDatabase::Load<InputActionAsset>("input/actions.json"), game);  // shared
    // The part after '#' picks one action inside the file, and the result is a reference asset,
    // not the whole action set.
    auto* fire = AssetDatabase::Load<InputActionReference>("input/actions.json#PlayerMap/Fire");
    ASSERT_NE(fire, nullptr);
    // The reference points into the asset loaded above. A second copy would have its own action
    // objects, and enabling or listening on one would not affect the other.
    EXPECT_EQ(fire->asset, game);
    EXPECT_EQ(fire->action, game->FindAction("PlayerMap/Fire"));
    {
        LogCapture log;
        // An unknown action gives null plus a logged error that names it, even though the file
        // itself loads.
        EXPECT_EQ(AssetDatabase::Load("input/actions.json#PlayerMap/Fly"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no action 'PlayerMap/Fly'"));
    }

    // Empties the cache before the root changes, so nothing loaded under the old root answers for
    // a path under the new one.
    AssetDatabase::Clear();
    AssetDatabase::SetContentRoot(KELVANE_TEST_DATA_DIR);
    LogCapture log;
    // No issue list is passed on this route, so the log is the only place where the mistake can be
    // seen.
    AssetDatabase::Load("input/broken_actions.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "input/broken_actions.json: $.maps[0].actions[0].bindings[1].path"));
}

TEST_F(InputTest, EachKindOfMistakeNamesItsPath) {
    // Declares a single scheme, "Pad". The case whose binding names the group "Keyboard" fails for
    // that reason.
    const std::string schemes = R"("controlSchemes":[{"name":"Pad","devices":[{"layout":"Gamepad"}]}],)";
    // Wraps one action's JSON in a complete file as the first action of the first map, so expected
    // paths for these cases start with "$.maps[0].actions[0]".
    auto action = [&](const std::string& body) { return "{" + schemes + R"("maps":[{"name":"M","actions":[)" + body + "]}]}"; };
    // One faulty text, the path to be blamed and a fragment of the message. Each text must hold
    // exactly one mistake, because the loop demands a single issue; a new case that forgets a
    // required field would fail on the count.
    struct Case {
        std::string text;
        std::string path;
        std::string words;
    } cases[] = {
        {R"({"maps":{}})", "$.maps", "list"},
        {R"({"maps":[{"actions":[]}]})", "$.maps[0]", "missing \"name\""},
        {R"({"maps":[{"name":"M"}],"extra":1})", "$.extra", "unknown field"},
        {action(R"({"name":"A","type":"Toggle"})"), "$.maps[0].actions[0].type", "Toggle"},
        {action(R"({"name":"A","controlType":"Quaternion"})"), "$.maps[0].actions[0].controlType", "Quaternion"},
        {action(R"({"name":"A","bindings":[{"path":"<Gamepad>/start"}]})"), "$.maps[0].actions[0].bindings[0]", "missing \"id\""},
        {action(R"({"name":"A","bindings":[{"id":"x","path":"<Joystick>/trigger"}]})"), "$.maps[0].actions[0].bindings[0].path", "layout"},
        {action(R"({"name":"A","bindings":[{"id":"x","path":"start"}]})"), "$.maps[0].actions[0].bindings[0].path", "control path"},
        {action(R"({"name":"A","bindings":[{"id":"x","path":"<Gamepad>/start"},{"id":"x","path":"<Gamepad>/select"}]})"),
         "$.maps[0].actions[0].bindings[1].id", "used twice"},
        {action(R"({"name":"A","bindings":[{"id":"x","path":"<Gamepad>/start","groups":["Keyboard"]}]})"),
         "$.maps[0].actions[0].bindings[0].groups[0]", "no control scheme"},
        {action(R"({"name":"A","bindings":[{"id":"x","path":"<Gamepad>/leftStick","processors":["wobble"]}]})"),
         "$.maps[0].actions[0].bindings[0].processors[0]", "wobble"},
        {action(R"({"name":"A","bindings":[{"id":"c","composite":"3DVector","parts":[]}]})"),
         "$.maps[0].actions[0].bindings[0].composite", "3DVector"},
        {action(R"({"name":"A","bindings":[{"id":"c","composite":"2DVector","parts":[{"part":"forward","id":"f","path":"<Gamepad>/start"}]}]})"),
         "$.maps[0].actions[0].bindings[0].parts[0].part", "forward"},
        {R"({"controlSchemes":[{"name":"S","devices":[{"layout":"Steering"}]}],"maps":[]})", "$.controlSchemes[0].devices[0].layout", "Steering"},
    };
    for (const Case& c : cases) {
        std::vector<ReadIssue> issues;
        LogCapture log;
        auto a = InputActionAsset::FromJson(c.text, "test.json", &issues);
        ASSERT_EQ(issues.size(), 1u) << c.text;
        EXPECT_EQ(issues[0].file, "test.json");
        // A wrong value is blamed on its own field, but a missing one on the object that lacks it:
        // no "id" gives "bindings[0]". For an id used twice the second use is named,
        // "bindings[1].id".
        EXPECT_EQ(issues[0].path, c.path) << c.text;
        EXPECT_NE(issues[0].message.find(c.words), std::string::npos) << issues[0].message;
        // The caller's list and the log must agree: one issue, one error line.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.text;
    }
}

}  // namespace
}  // namespace engine::test
