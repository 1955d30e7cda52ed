/*
 * Follows localized text from a CSV table to the widgets that show it. The first lookup reads the
 * CSV and fills one key-to-text table per language, and the current language then picks the table.
 * A language setter changes that language, stores the choice and announces it, and localizers
 * answer by rewriting their text. Most tests feed a small made-up table through a replaced
 * resource reader, while the last one loads the shipped content. The tables, the reader and the
 * notification center are shared static state, so each test starts from a fresh feed and takes its
 * own observers off again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "frontend/localization/LanguageSetter.h"
#include "frontend/localization/LocalizationSystem.h"
#include "frontend/localization/TextLocalizerUI.h"
#include "engine/ui/Text.h"

namespace kelvane {
namespace {

// The columns stand in the numeric order of Language, with Chinese third as 2 and French twelfth
// as 11, because Row writes its cells in that order and cells are matched to headers by position.
// The loader takes the first header cell that contains an id, so a new cell must not contain the
// id of a later one.
const char* kHeader = "\"key\",\"en\",\"jp\",\"ch\",\"br\",\"tc\",\"ru\",\"sp\",\"gr\",\"pl\",\"it\",\"tr\",\"fr\",\"kr\",\"hu\"";

std::string Row(const std::string& key, const std::string& prefix) {
    // Every language's text is prefix + its column id, e.g. "Play-fr".
    std::string row = "\"" + key + "\"";
    // The fourteen languages run from 0 to 13. This bound, the header and the other loops up to 13
    // have to change together.
    for (int l = 0; l <= 13; ++l) row += ",\"" + prefix + "-" + LocalizationSystem::ColumnId(static_cast<Language>(l)) + "\"";
    return row;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        // The process id gives each test process its own directory, so parallel runs do not delete
        // each other's files.
        dataDir = std::filesystem::temp_directory_path() / ("kelvane_loc_test_" + std::to_string(::getpid()));
        // The override comes before the preferences are reloaded and wiped, so that the wipe falls
        // on the test's directory and not on the player's own settings.
        engine::Paths::SetDataDirOverride(dataDir.string());
        engine::Preferences::Reload();
        engine::Preferences::DeleteAll();
        Feed(std::string(kHeader) + "\n" + Row("play", "Play") + "\n" + Row("quit", "Quit") + "\n");
    }
    void TearDown() override {
        engine::Runtime::Get().Reset();
        std::filesystem::remove_all(dataDir);
    }
    // Replaces the CSV text and marks the tables as not loaded, so the next lookup rebuilds them
    // from it. The count restarts too, so a test sees only the reads of its own feed.
    void Feed(std::string text) {
        reads = 0;
        // The text is captured by value because the reader runs after Feed has returned. It also
        // holds this fixture, whose counter it raises.
        CSVLoader::SetResourceReader([this, text](const std::string&) -> std::optional<std::string> {
            ++reads;
            return text;
        });
        LocalizationSystem::isInit = false;
    }

    std::filesystem::path dataDir;
    int reads = 0;
};

TEST_F(LocalizationTest, TablesLoadOnTheFirstLookupAndTheLanguagePicksTheTable) {
    EXPECT_FALSE(LocalizationSystem::isInit);
    EXPECT_EQ(LocalizationSystem::GetLocalizedValue("play"), "Play-en");
    EXPECT_TRUE(LocalizationSystem::isInit);
    for (int l = 0; l <= 13; ++l) {
        LocalizationSystem::language = static_cast<Language>(l);
        EXPECT_EQ(LocalizationSystem::GetLocalizedValue("quit"),
                  std::string("Quit-") + LocalizationSystem::ColumnId(LocalizationSystem::language));
    }
    EXPECT_EQ(reads, 1);  // never rebuilt
    // The loop left the language at 13, yet the Korean table is filled: one read builds them all.
    EXPECT_EQ(LocalizationSystem::localizedKR.at("play"), "Play-kr");
}

TEST_F(LocalizationTest, MissingKeysAreEmptyAndAnOutOfRangeLanguageGivesTheKey) {
    LocalizationSystem::language = Language::German;
    // With a valid language a missing key gives an empty string, not the key.
    EXPECT_EQ(LocalizationSystem::GetLocalizedValue("nothing_here"), "");
    // 14 and -1 lie just outside the two ends of the valid range.
    LocalizationSystem::language = static_cast<Language>(14);
    EXPECT_EQ(LocalizationSystem::GetLocalizedValue("play"), "play");
    LocalizationSystem::language = static_cast<Language>(-1);
    // This key is in no table, so getting it back shows that an invalid language returns the key
    // without needing an entry.
    EXPECT_EQ(LocalizationSystem::GetLocalizedValue("nothing_here"), "nothing_here");
}

TEST_F(LocalizationTest, AHeaderWithoutSomeColumnsLeavesOnlyThoseTablesEmpty) {
    Feed("\"key\",\"en\",\"fr\"\n\"play\",\"Play\",\"Jouer\"\n");
    // The capture must exist before the first lookup, since that is when the tables load and the
    // errors are logged.
    engine::LogCapture log;
    LocalizationSystem::language = Language::French;
    EXPECT_EQ(LocalizationSystem::GetLocalizedValue("play"), "Jouer");
    // One error for each absent column: fourteen languages less English and French.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 12);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"jp\""));
    EXPECT_TRUE(LocalizationSystem::localizedJP.empty());
    EXPECT_EQ(LocalizationSystem::localizedEN.at("play"), "Play");
}

struct Watcher {
    int changes = 0;
    engine::Object* sender = nullptr;
    void On(engine::Object* s, NotificationArg) {
        ++changes;
        sender = s;
    }
};

TEST_F(LocalizationTest, ASetterStartsTheSceneInTheStoredLanguageAndKeepsTheChoice) {
    struct Case {
        int stored;
        Language expected;
    };
    // 0, 2 and 11 are valid choices; 99 and -3 fall back to English. French comes just before 99,
    // so English there must have been set and cannot be left over.
    for (const Case c : {Case{0, Language::English}, Case{2, Language::Chinese}, Case{11, Language::French},
                         Case{99, Language::English}, Case{-3, Language::English}}) {
        // Stored before the setter is added, because the language is checked right after
        // AddComponent, with no frame in between.
        engine::Preferences::SetInt("Language", c.stored);
        Watcher watcher;
        // The handler points at a watcher that lives for one pass of the loop, so it is removed
        // before the pass ends.
        const NotificationCenter::Handler h(&watcher, &Watcher::On);
        NotificationCenter::instance().AddObserver(h, LanguageSetter::ChangedEvent);
        engine::GameObject::Create("languages")->AddComponent<LanguageSetter>();
        EXPECT_EQ(LocalizationSystem::language, c.expected) << c.stored;
        // -100 is none of the stored values, so a lost entry cannot pass as a kept one.
        EXPECT_EQ(engine::Preferences::GetInt("Language", -100), c.stored) << "the stored choice is not overwritten";
        // Taking up the stored language at the start is silent; only a switch is announced.
        EXPECT_EQ(watcher.changes, 0) << c.stored;
        NotificationCenter::instance().RemoveObserver(h, LanguageSetter::ChangedEvent);
    }
}

TEST_F(LocalizationTest, EachSetterSwitchesStoresAndAnnounces) {
    auto* setter = engine::GameObject::Create("languages")->AddComponent<LanguageSetter>();
    struct Case {
        void (LanguageSetter::*set)();
        Language language;
    };
    const Case cases[] = {
        {&LanguageSetter::SetEN, Language::English},  {&LanguageSetter::SetJP, Language::Japanese},
        {&LanguageSetter::SetCH, Language::Chinese},  {&LanguageSetter::SetBR, Language::BrazilPortuguese},
        {&LanguageSetter::SetTC, Language::TChinese}, {&LanguageSetter::SetFR, Language::French},
        {&LanguageSetter::SetIT, Language::Italian},  {&LanguageSetter::SetGR, Language::German},
        {&LanguageSetter::SetPL, Language::Polish},   {&LanguageSetter::SetSP, Language::Spanish},
        {&LanguageSetter::SetRU, Language::Russian},  {&LanguageSetter::SetTR, Language::Turkish},
        {&LanguageSetter::SetKR, Language::Korean},   {&LanguageSetter::SetHU, Language::Hungarian},
    };
    Watcher watcher;
    const NotificationCenter::Handler h(&watcher, &Watcher::On);
    NotificationCenter::instance().AddObserver(h, LanguageSetter::ChangedEvent);
    int expectedChanges = 0;
    for (const Case& c : cases) {
        (setter->*c.set)();
        ++expectedChanges;
        EXPECT_EQ(LocalizationSystem::language, c.language);
        // No language has the value -1, so a choice that was never stored fails here.
        EXPECT_EQ(engine::Preferences::GetInt("Language", -1), static_cast<int>(c.language));
        // The running total must grow by exactly one per switch, which catches both a missed and a
        // doubled announcement.
        EXPECT_EQ(watcher.changes, expectedChanges);
    }
    NotificationCenter::instance().RemoveObserver(h, LanguageSetter::ChangedEvent);
}

TEST_F(LocalizationTest, LocalizedWidgetsFollowLanguageChanges) {
    auto* setter = engine::GameObject::Create("languages")->AddComponent<LanguageSetter>();
    setter->SetEN();

    auto* plainObject = engine::GameObject::Create("plain");
    auto* plain = plainObject->AddComponent<engine::Text>();
    plain->supportRichText = false;
    plainObject->AddComponent<TextLocalizerUI>()->localizedString = "play";

    auto* bothObject = engine::GameObject::Create("both");
    // The plain widget is added first, so the rich one is not chosen merely for coming first.
    auto* plainToo = bothObject->AddComponent<engine::Text>();
    plainToo->supportRichText = false;
    auto* rich = bothObject->AddComponent<engine::Text>();
    auto* bothLocalizer = bothObject->AddComponent<TextLocalizerUI>();
    bothLocalizer->localizedString = "quit";

    // The keys were set after the localizers were added, and the texts are expected once a frame
    // has run.
    engine::Runtime::Get().StepFrames(1);
    EXPECT_EQ(plain->text, "Play-en");
    EXPECT_EQ(rich->text, "Quit-en");  // the rich widget wins
    EXPECT_EQ(plainToo->text, "");
    EXPECT_EQ(bothLocalizer->tmp.get(), rich);

    setter->SetPL();
    // No frame is stepped after the switch, so the announcement must rewrite the texts within the
    // call.
    EXPECT_EQ(plain->text, "Play-pl");
    EXPECT_EQ(rich->text, "Quit-pl");

    engine::Object::Destroy(plainObject);
    // Destruction is completed by the frame, so the localizer is gone before the next announcement
    // goes out.
    engine::Runtime::Get().StepFrames(1);
    setter->SetIT();  // the destroyed localizer no longer observes
    EXPECT_EQ(rich->text, "Quit-it");
}

TEST_F(LocalizationTest, TheShippedTableHasEveryLanguageAndEveryText) {
    // Drops the reader installed by Feed, so the table comes from the content directory set below.
    CSVLoader::SetResourceReader(nullptr);
    engine::Paths::SetContentDir(KELVANE_CONTENT_DIR);
    LocalizationSystem::isInit = false;
    engine::LogCapture log;
    LocalizationSystem::Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    const auto& english = LocalizationSystem::localizedEN;
    ASSERT_FALSE(english.empty());
    for (const std::string key : {"play", "options", "quit", "resume", "retry", "level_up", "reroll", "victory",
                                  "defeat", "time", "kills", "level", "score", "music", "sound", "language",
                                  "fire_rate_label", "dodge_cap_label"})
        EXPECT_TRUE(english.count(key)) << key;
    for (int l = 0; l <= 13; ++l) {
        const auto* table = LocalizationSystem::TableOf(static_cast<Language>(l));
        // Equal sizes, together with every English key being found below, mean that the key sets
        // are identical; an extra key would show up in the size.
        EXPECT_EQ(table->size(), english.size()) << LocalizationSystem::ColumnId(static_cast<Language>(l));
        for (const auto& [key, text] : english) {
            auto found = table->find(key);
            // Fatal, because the next line reads through the iterator.
            ASSERT_NE(found, table->end()) << key;
            EXPECT_FALSE(found->second.empty()) << key << " in " << LocalizationSystem::ColumnId(static_cast<Language>(l));
        }
    }
    // Two known texts catch columns that are complete but swapped, which the checks above would
    // let through.
    EXPECT_EQ(LocalizationSystem::localizedFR.at("play"), "Jouer");
    EXPECT_EQ(LocalizationSystem::localizedJP.at("quit"), "終了");
}

}  // namespace
}  // namespace kelvane
