// The save file: exact text, the backup fallback, and loaders that survive any file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "meta/SaveSystem.h"

using kelvane::SaveData;
using kelvane::SaveSystem;
namespace fs = std::filesystem;

namespace {

// Checks how the player's record is turned into text, saved to a primary and a backup file, and
// read back when either is damaged, missing or blocked. Each fixture test works in a folder of its
// own, which SetUp makes the data directory. The static SaveSystem::data carries the record
// between Save and Load, while Write and Read go around the save code to damage or compare the raw
// bytes. Where a test must prove that Load filled the record, it resets data first.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("kelvane-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The reset comes before the override, so it cannot undo it.
        engine::Runtime::Get().Reset();
        engine::Paths::SetDataDirOverride(dir.string());
    }
    void TearDown() override {
        engine::Runtime::Get().Reset();
        fs::remove_all(dir);
    }
    // Binary mode keeps the bytes exactly as given. The stream closes on return, so the text is in
    // the file before the test calls Load.
    void Write(const fs::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }
    // A file that cannot be opened reads as an empty string. Two missing files would therefore
    // compare equal, so a test should also compare one of them with known text.
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path Primary() const { return dir / "gamedata.json"; }
    fs::path Backup() const { return dir / "gamedata_backup.json"; }
    fs::path dir;
};

// Sets every field except checkedRunes, so a key that is lost or swapped shows up in a comparison.
// The lists include -1 entries and one that is empty.
SaveData Sample() {
    SaveData d;
    d.points = 1234;
    d.characterUnlocks = kelvane::UnlockData(3);
    d.characterUnlocks->unlocks[1] = true;
    d.gunUnlocks = kelvane::UnlockData(2);
    d.runeUnlocks = kelvane::TieredUnlockData(2);
    d.runeUnlocks->unlocks[0] = 3;
    d.swordRuneSelections = std::vector<int32_t>{-1, 2};
    d.shieldRuneSelections = std::vector<int32_t>{0};
    d.difficultyUnlocked = 4;
    d.characterHighestClear = std::vector<int32_t>{-1, -1, 2};
    d.gunHighestClear = std::vector<int32_t>{};
    d.playedGame = true;
    return d;
}

}  // namespace

TEST(SaveDataText, KeysInFieldOrderWithoutIndentation) {
    EXPECT_EQ(Sample().ToJson(),
              R"({"points":1234,"characterUnlocks":{"unlocks":[false,true,false]},"gunUnlocks":{"unlocks":[false,false]},)"
              R"("runeUnlocks":{"unlocks":[3,0]},"swordRuneSelections":[-1,2],"shieldRuneSelections":[0],)"
              R"("difficultyUnlocked":4,"characterHighestClear":[-1,-1,2],"gunHighestClear":[],"playedGame":true,"checkedRunes":false})");
    // A fresh record still writes every key, with unset lists as empty ones.
    EXPECT_EQ(SaveData{}.ToJson(),
              R"({"points":0,"characterUnlocks":{"unlocks":[]},"gunUnlocks":{"unlocks":[]},"runeUnlocks":{"unlocks":[]},)"
              R"("swordRuneSelections":[],"shieldRuneSelections":[],"difficultyUnlocked":0,"characterHighestClear":[],)"
              R"("gunHighestClear":[],"playedGame":false,"checkedRunes":false})");
}

TEST(SaveDataText, RoundTripsAndMissingKeysStayFresh) {
    auto back = SaveData::FromJson(Sample().ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, Sample());
    // An unknown key is skipped without failing the load, and a missing one leaves its field
    // unset.
    auto partial = SaveData::FromJson(R"({"points": 7, "somethingNew": [1, 2]})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->points, 7);
    EXPECT_FALSE(partial->characterUnlocks.has_value());
    EXPECT_FALSE(partial->playedGame);
}

TEST_F(SaveSystemTest, NoFilesGiveAFreshRecord) {
    SaveSystem::Load();
    ASSERT_TRUE(SaveSystem::data);
    EXPECT_EQ(*SaveSystem::data, SaveData{});
}

TEST_F(SaveSystemTest, SaveWritesTheSameTextToBothFiles) {
    SaveSystem::data = Sample();
    ASSERT_TRUE(SaveSystem::Save());
    EXPECT_EQ(Read(Primary()), Sample().ToJson());
    EXPECT_EQ(Read(Backup()), Read(Primary()));
    // Cleared so that the comparison below can only pass if Load read the record from disk.
    SaveSystem::data.reset();
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, Sample());
}

TEST_F(SaveSystemTest, TruncatedPrimaryFallsBackToTheBackupAndTheNextSaveMendsBoth) {
    SaveSystem::data = Sample();
    ASSERT_TRUE(SaveSystem::Save());
    std::string text = Read(Primary());
    // Half of the text is no longer complete JSON, so the primary exists but cannot be parsed.
    Write(Primary(), text.substr(0, text.size() / 2));
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, Sample());
    // The changed value tells the new text from the old backup. Equal files that contain it prove
    // that both were rewritten.
    SaveSystem::data->points = 5;
    ASSERT_TRUE(SaveSystem::Save());
    EXPECT_EQ(Read(Primary()), Read(Backup()));
    EXPECT_NE(Read(Primary()).find("\"points\":5"), std::string::npos);
}

// The backup counts only when a primary exists and is unusable. With no primary the game starts
// fresh, even beside a good backup, and the next save overwrites that backup.
TEST_F(SaveSystemTest, MissingPrimaryIgnoresTheBackup) {
    Write(Backup(), Sample().ToJson());
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, SaveData{});
    ASSERT_TRUE(SaveSystem::Save());
    EXPECT_EQ(Read(Backup()), SaveData{}.ToJson());
}

TEST_F(SaveSystemTest, BothUnusableGiveAFreshRecord) {
    // One file is cut short, the other is valid JSON but a list instead of an object. Neither may
    // be taken for a record.
    Write(Primary(), "{");
    Write(Backup(), "[1,2,3]");
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, SaveData{});
}

TEST_F(SaveSystemTest, AnUnreadablePrimaryIsReportedAndTreatedAsUnparsable) {
    fs::create_directories(Primary());  // exists, but reading it fails
    Write(Backup(), Sample().ToJson());
    engine::LogCapture log;
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, Sample());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be read"));
}

TEST_F(SaveSystemTest, AFailedWriteLeavesBothFilesAsTheyWere) {
    SaveSystem::data = Sample();
    ASSERT_TRUE(SaveSystem::Save());
    const std::string before = Read(Primary());
    // The replaced rename step returns an error text, so the new contents never take the place of
    // either file.
    engine::Files::SetRenameStep([](const std::string&, const std::string&) { return std::string("disk on fire"); });
    // Differs from the 1234 already on disk, so a write that slipped through would change the
    // text.
    SaveSystem::data->points = 1;
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::Save());
    EXPECT_EQ(Read(Primary()), before);
    EXPECT_EQ(Read(Backup()), before);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(SaveSystemTest, AnyFileLoadsToAValidRecordWithoutCrashing) {
    // Deep enough to exhaust the stack of a parser that recurses without a limit.
    std::string deep(100000, '[');
    // Valid JSON whose padding alone reaches the size limit. If it were parsed after all, points
    // would be 1 and not the expected 0.
    std::string huge = "{\"points\":1,\"pad\":\"" + std::string(SaveSystem::MaxFileBytes, 'x') + "\"}";
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 rng(1234);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(rng() & 0xFF);
    struct Case {
        const char* name;
        std::string text;
        int32_t points = 0;  // 0: a fresh record
    };
    // One bad value rejects the whole record, not just its field. Only the last case keeps its
    // points: its text is 12 characters and two nul bytes, and the length 14 is passed because the
    // string would otherwise end at the first nul.
    const Case cases[] = {
        {"empty", ""},
        {"null", "null"},
        {"a number", "42"},
        {"truncated", Sample().ToJson().substr(0, 40)},
        {"wrong kinds", R"({"points": "lots", "playedGame": 1})"},
        {"out of range", R"({"points": 99999999999})"},
        {"bad flags", R"({"characterUnlocks": {"unlocks": [true, 3]}})"},
        {"not utf-8", std::string("{\"points\": 1, \"x\": \"\xff\xfe\"}")},
        {"deep nesting", deep},
        {"too large", huge},
        {"random bytes", noise},
        {"padded with nul bytes", std::string("{\"points\":1}\0\0", 14), 1},
    };
    for (const auto& c : cases) {
        Write(Primary(), c.text);
        // Without a backup, the result can only come from the primary under test.
        fs::remove(Backup());
        SaveSystem::data.reset();
        SaveSystem::Load();
        ASSERT_TRUE(SaveSystem::data) << c.name;
        SaveData expected;
        expected.points = c.points;
        EXPECT_EQ(*SaveSystem::data, expected) << c.name;
    }
}

TEST_F(SaveSystemTest, APrimaryThatCannotBeReplacedStillGetsTheBackupWritten) {
    // The folder is not empty, so a rename cannot replace it. Save must report the failure and
    // still go on to the backup.
    fs::create_directories(Primary() / "in the way");  // a folder where the file should be
    SaveSystem::data = Sample();
    engine::LogCapture log;
    EXPECT_FALSE(SaveSystem::Save()) << "the failure must be returned";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, Primary().string()));
    EXPECT_EQ(Read(Backup()), Sample().ToJson());
    SaveSystem::data.reset();
    SaveSystem::Load();
    EXPECT_EQ(*SaveSystem::data, Sample()) << "the record persisted through the backup";
}

TEST_F(SaveSystemTest, TwoProcessesSavingIntoOneFolderNeverFail) {
    constexpr int kSaves = 150;
    auto saveMany = [] {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            SaveSystem::data->points = i;
            if (!SaveSystem::Save()) ++failed;
        }
        return failed;
    };
    // Set before the fork, so both processes start with the record and then change their own
    // copies.
    SaveSystem::data = Sample();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without the fixture's TearDown, which would delete the folder the
    // parent still uses. An exit status keeps only 8 bits, so the cap stops a large count from
    // wrapping round to 0.
    if (child == 0) ::_exit(std::min(saveMany(), 100));
    const int failedHere = saveMany();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed in the other process";
    EXPECT_EQ(failedHere, 0);
    SaveSystem::Load();
    // Both processes finish with 149, so the result is the same whichever saved last.
    EXPECT_EQ(SaveSystem::data->points, kSaves - 1);
    // Any other extension would be a temporary file that a save did not clean up.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), ".json") << "left behind: " << entry.path();
}
