// Files, the data directory, preferences and built-in text resources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TextResource.h"
#include "testkit/ProjectIdentity.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A fresh data directory per test, so nothing leaks between tests or onto the machine.
class DataDirTest : public ::testing::Test {
protected:
    // The order matters: the folder is emptied and set as data directory before preferences are
    // reloaded, otherwise they could come from the folder of an earlier test.
    void SetUp() override {
        Runtime::Get().Reset();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep two tests from sharing a folder, even though both
        // suites are aliases of this one class.
        dir = fs::path(::testing::TempDir()) / (std::string("kelvane_") + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Paths::SetDataDirOverride(dir.string());
        Preferences::Reload();
    }
    void TearDown() override {
        Runtime::Get().Reset();
        fs::remove_all(dir);
    }
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before the next line reads it.
    static void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    static std::string Get(const fs::path& p) { return Files::ReadAllText(p.string()).value_or("<missing>"); }

    fs::path dir;
};

using FilesTest = DataDirTest;
using PreferencesTest = DataDirTest;

}  // namespace

TEST_F(FilesTest, WriteThenReadRoundTripsAndCreatesFolders) {
    const std::string path = (dir / "saves" / "slot" / "gamedata.json").string();
    const std::string text = "{\"points\":12}\n\xe5\xae\xa2\xe6\x9c\x8d";  // UTF-8 passes through untouched
    ASSERT_TRUE(Files::WriteAllText(path, text));
    EXPECT_EQ(Get(path), text);
    ASSERT_TRUE(Files::WriteAllText(path, "short"));
    EXPECT_EQ(Get(path), "short") << "a shorter text must not leave the tail of the old one";
    EXPECT_FALSE(Files::Exists(Files::TempPathFor(path)));
}

TEST_F(FilesTest, ReadOfMissingFileReportsWhy) {
    std::string error;
    EXPECT_FALSE(Files::ReadAllText((dir / "nope.txt").string(), &error).has_value());
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(FilesTest, WriteInterruptedBeforeRenameLeavesOldFileIntact) {
    const std::string path = (dir / "gamedata.json").string();
    ASSERT_TRUE(Files::WriteAllText(path, "old save"));

    // The temporary file is complete and flushed, then the "crash" happens.
    std::string tempSeen;
    // Replaces the rename that ends a write. The returned text counts as a failure and becomes the
    // caller's error, and reading the temporary file in here shows that it already holds the whole
    // new text.
    Files::SetRenameStep([&](const std::string& from, const std::string&) {
        tempSeen = Get(from);
        return std::string("simulated crash");
    });
    LogCapture log;
    std::string error;
    // An ASSERT would return here on failure, before the normal rename step is put back.
    EXPECT_FALSE(Files::WriteAllText(path, "new save", &error));
    EXPECT_EQ(tempSeen, "new save");
    EXPECT_EQ(error, "simulated crash");
    EXPECT_TRUE(log.Contains(LogLevel::Error, path));
    EXPECT_EQ(Get(path), "old save");

    Files::SetRenameStep({});
    ASSERT_TRUE(Files::WriteAllText(path, "new save"));
    EXPECT_EQ(Get(path), "new save");
}

TEST_F(FilesTest, WriteIntoUnwritablePlaceFailsWithoutThrowing) {
    // A file used as a folder fails for every user, while a folder without write permission would
    // still let root write.
    Put(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    EXPECT_FALSE(Files::WriteAllText((dir / "blocker" / "x.json").string(), "x"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

namespace {
// Sets (or, given nothing, clears) an environment variable for one scope and puts back
// what was there.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : _name(std::move(name)) {
        // The old value is copied before the variable changes, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value)
            ::setenv(_name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name.c_str(), _old->c_str(), 1);
        else
            ::unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};
}  // namespace

// The engine knows no game: the per-user folder and the variable that moves it come
// from the project settings, so another project gets another folder and variable.
TEST_F(FilesTest, DataDirectoryFollowsTheProjectSettingsThenVariableThenFlag) {
    // SDL makes per-user folders under XDG_DATA_HOME: keep them inside this test's folder.
    Paths::SetDataDirOverride("");  // the fixture's folder would win over all of it
    ScopedEnv home("XDG_DATA_HOME", (dir / "home").string());
    // Both variables are cleared so that the environment of the machine running the test cannot
    // decide the result.
    ScopedEnv game("KELVANE_DATA_DIR", std::nullopt), other("OTHER_GAME_DATA_DIR", std::nullopt);
    struct Case {
        const char* project;
        fs::path folder;
        const char* variable;
        const char* otherVariable;
    };
    // The two cases mirror each other: the variable of one is the foreign variable of the other.
    // The folder is built from organisation and product, spaces included, and the variable from
    // the prefix, so OTHER_GAME and DATA_DIR give OTHER_GAME_DATA_DIR.
    const Case cases[] = {
        {R"({"organisation": "Kelvane", "product": "Kelvane", "environmentPrefix": "KELVANE"})",
         dir / "home" / "Kelvane" / "Kelvane", "KELVANE_DATA_DIR", "OTHER_GAME_DATA_DIR"},
        {R"({"organisation": "Studio", "product": "Other Game", "environmentPrefix": "OTHER_GAME"})",
         dir / "home" / "Studio" / "Other Game", "OTHER_GAME_DATA_DIR", "KELVANE_DATA_DIR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        ASSERT_TRUE(ProjectSettings::LoadFromText(std::string(R"({"project": )") + c.project + "}", "p.json"));
        EXPECT_EQ(ProjectSettings::EnvironmentVariable("DATA_DIR"), c.variable);
        {
            // Lives only in this block, so the foreign variable is cleared again before the
            // project's own one is tried.
            ScopedEnv another(c.otherVariable, (dir / "other").string());
            EXPECT_EQ(Paths::persistentDataPath(), c.folder.string()) << "another project's variable is not ours";
            EXPECT_TRUE(fs::is_directory(c.folder));
        }
        const fs::path fromEnv = dir / "env";
        const fs::path fromFlag = dir / "flag" / "nested";
        ScopedEnv own(c.variable, fromEnv.string());
        EXPECT_EQ(Paths::persistentDataPath(), fromEnv.string());
        // The project's own variable is still set here, so the result shows the flag winning over
        // it. The trailing slash must be dropped and the missing nested folders created.
        Paths::SetDataDirOverride(fromFlag.string() + "/");
        EXPECT_EQ(Paths::persistentDataPath(), fromFlag.string()) << "no trailing slash, flag wins";
        EXPECT_TRUE(fs::is_directory(fromFlag));
        Paths::SetDataDirOverride("");
    }

    // Settings that name no project: no variable is read and no per-user folder is made.
    ASSERT_TRUE(ProjectSettings::LoadFromText("{}", "p.json"));
    EXPECT_EQ(ProjectSettings::EnvironmentVariable("DATA_DIR"), "");
    // The variable points to a usable place, so getting "." shows that it was not read.
    ScopedEnv gameVariable("KELVANE_DATA_DIR", (dir / "env").string());
    LogCapture log;
    EXPECT_EQ(Paths::persistentDataPath(), ".");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "name no product"));
    EXPECT_TRUE(testkit::LoadProjectIdentity());
}

TEST_F(FilesTest, TextResourceFindsLocalizationTableByName) {
    fs::create_directories(dir / "content");
    Put(dir / "content" / "localization.csv", "key,English\nhello,Hello\n");
    Paths::SetContentDir((dir / "content").string());
    auto text = TextResource::Load("localization");
    // The content directory is put back before the ASSERT, which could return early and leave it
    // pointing at a folder that TearDown removes.
    Paths::SetContentDir("");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "key,English\nhello,Hello\n");

    LogCapture log;
    Paths::SetContentDir((dir / "content").string());
    EXPECT_FALSE(TextResource::Load("credits").has_value());
    Paths::SetContentDir("");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "credits"));

    // The shipped table, by name, from the real content folder.
    Paths::SetContentDir(KELVANE_CONTENT_DIR);
    auto shipped = TextResource::Load("localization");
    Paths::SetContentDir("");
    ASSERT_TRUE(shipped.has_value());
    // Comparing with the file on disk means the test need not change when the table is edited.
    EXPECT_EQ(*shipped, Get(fs::path(KELVANE_CONTENT_DIR) / "localization.csv"));
}

TEST_F(PreferencesTest, ValuesSurviveSaveAndRestart) {
    Preferences::SetInt("Level", 3);
    Preferences::SetFloat("MusicVolume", 0.7f);
    Preferences::SetFloat("SFXVolume", 1.0f);
    Preferences::SetString("beforeTime", "1700000000123");
    Preferences::SetString("name", "\xe5\xae\xa2\xe6\x9c\x8d \"quoted\"");
    ASSERT_TRUE(Preferences::Save());

    Preferences::Reload();  // as after a restart
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume"), 0.7f);
    // The default 0.5 differs from the stored 1.0, so a lost value cannot pass for a saved one.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVolume", 0.5f), 1.0f);
    EXPECT_EQ(Preferences::GetInt("SFXVolume", -1), -1) << "a whole float is still a float";
    EXPECT_EQ(Preferences::GetString("beforeTime"), "1700000000123");
    EXPECT_EQ(Preferences::GetString("name"), "\xe5\xae\xa2\xe6\x9c\x8d \"quoted\"");
    EXPECT_FALSE(Preferences::lastLoadFailed());
}

TEST_F(PreferencesTest, DefaultsKeysAndDeletion) {
    // One row per key: what each getter returns when the defaults are -1, -1.0 and "d". The float
    // 2.5 read as an int gives -1, not a truncated 2, while the int 5 read as a float gives 5.0.
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    Preferences::SetInt("i", 5);
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetString("s", "text");
    // Reading with the wrong kind gives the default; floats accept stored ints.
    for (const Case& c : {Case{"i", 5, 5.0f, "d"}, Case{"f", -1, 2.5f, "d"}, Case{"s", -1, -1.0f, "text"},
                          Case{"missing", -1, -1.0f, "d"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.asInt);
        EXPECT_FLOAT_EQ(Preferences::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(Preferences::GetString(c.key, "d"), c.asString);
    }
    EXPECT_TRUE(Preferences::HasKey("i"));
    Preferences::DeleteKey("i");
    EXPECT_FALSE(Preferences::HasKey("i"));
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("i"));
    EXPECT_TRUE(Preferences::HasKey("s"));
}

TEST_F(PreferencesTest, UnsavedChangesAreLostOnRestartUnlessSavedAtQuit) {
    Preferences::SetInt("Level", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Level", 2);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Level"), 1);

    // Nothing changed: the file is not rewritten (a damaged one would survive too).
    Put(Preferences::filePath(), "{\"Level\": 7}");
    // The preferences still hold Level 1 while the file now says 7. With no value set since the
    // last load there is nothing to save, which counts as success, and the 7 stays.
    ASSERT_TRUE(Preferences::SaveIfChanged());
    EXPECT_EQ(Get(Preferences::filePath()), "{\"Level\": 7}");
    Preferences::Reload();
    Preferences::SetInt("Level", 3);
    ASSERT_TRUE(Preferences::SaveIfChanged());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideNeverOverwritten) {
    const std::string path = Preferences::filePath();
    // The first text is cut off in the middle, and the second is valid JSON but an array, which
    // has no keys to look up.
    const std::vector<std::string> damaged = {"{\"Level\": 4, \"Coin\": ", "[1, 2, 3]", "\x01\x02garbage", ""};
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i]);
        // Numbering starts at 2, since the first file takes the bare suffix: i = 0 gives .damaged,
        // i = 1 gives .damaged.2 and i = 3 gives .damaged.4.
        const std::string aside = path + ".damaged" + (i == 0 ? "" : "." + std::to_string(i + 1));
        Put(path, damaged[i]);
        Preferences::Reload();
        LogCapture log;
        // The default 9 comes back although the first text contains Level 4: nothing is salvaged
        // from a file that fails to load.
        EXPECT_EQ(Preferences::GetInt("Level", 9), 9);
        EXPECT_TRUE(Preferences::lastLoadFailed());
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside));
        EXPECT_EQ(Get(aside), damaged[i]);
        EXPECT_FALSE(fs::exists(path));

        // The path is free again, so saving makes a new file, and the next good load clears the
        // failure flag.
        Preferences::SetInt("Coin", 10);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Reload();
        EXPECT_FALSE(Preferences::lastLoadFailed());
        EXPECT_EQ(Preferences::GetInt("Coin"), 10);
        EXPECT_FALSE(Preferences::HasKey("Level"));
    }
    // Every damaged file is still there, each under its own name.
    EXPECT_EQ(Get(path + ".damaged"), damaged[0]);
    EXPECT_EQ(Get(path + ".damaged.4"), damaged[3]);
}

TEST_F(PreferencesTest, AFolderOrAHugeFileInPlaceOfTheFileIsMovedAsideToo) {
    const std::string path = Preferences::filePath();
    // The inner folder makes the directory non-empty, so the check below can tell that it was
    // moved with its contents.
    fs::create_directories(fs::path(path) / "inside");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_TRUE(Preferences::lastLoadFailed());
    EXPECT_TRUE(fs::is_directory(path + ".damaged/inside"));
    Preferences::SetInt("Level", 2);
    ASSERT_TRUE(Preferences::Save());

    // This is well-formed JSON, so only its size can cause the refusal: the padding alone fills
    // MaxFileBytes, and the text around it adds 11 more bytes.
    Put(path, "{\"pad\": \"" + std::string(Preferences::MaxFileBytes, 'x') + "\"}");
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("pad"));
    EXPECT_TRUE(fs::exists(path + ".damaged.2"));
}

TEST_F(PreferencesTest, ValuesReadBackAsWrittenOrNotAtAll) {
    LogCapture log;
    Preferences::SetFloat("MusicVolume", 0.5f);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()})
        Preferences::SetFloat("MusicVolume", bad);
    // JSON has no notation for infinity or NaN, so each of the three is refused when set and not
    // left to spoil the saved file.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume"), 0.5f) << "a non-finite float is refused, the old value kept";
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Get(Preferences::filePath()).find("null"), std::string::npos);

    // Numbers written by hand that the asked type cannot hold read as absent.
    Put(Preferences::filePath(), R"({"MusicVolume": 1e300, "SFXVolume": -1e39, "Level": 4294967306, "Low": -2147483649,
                                     "Null": null, "Fine": 0.25, "Count": 3})");
    Preferences::Reload();
    // The float range ends near 3.4e38, so 1e300 and -1e39 do not fit and give the default, not
    // infinity.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("SFXVolume", 1.0f), 1.0f);
    // 4294967306 is 2^32 + 10 and would wrap to 10 in a 32-bit int; -2147483649 is one below the
    // smallest such int. Both give the default 7.
    EXPECT_EQ(Preferences::GetInt("Level", 7), 7);
    EXPECT_EQ(Preferences::GetInt("Low", 7), 7);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Null", 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Fine"), 0.25f);
    EXPECT_EQ(Preferences::GetInt("Count"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Count"), 3.0f);
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFile) {
    Preferences::SetInt("Level", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Level", 2);
    Files::SetRenameStep([](const std::string&, const std::string&) { return std::string("disk full"); });
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());
    // The normal rename is restored before anything else is written. The reload then drops the
    // unsaved 2 from memory, so the 1 read below must come from the untouched file.
    Files::SetRenameStep({});
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
}
