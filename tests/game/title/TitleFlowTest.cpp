// The shipped title scene played with the keys a player uses: from the main menu
// through the character, gun, mode and map screens into the battle, every way back,
// the short deafness of a fresh screen, the save written on leaving each loadout
// screen, the unlock slots and their badges.
#include <gtest/gtest.h>

#include "BetweenRunsFixture.h"
#include "enemies/DifficultyModifier.h"
#include "enemies/HordeSpawner.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "frontend/title/DifficultyController.h"
#include "frontend/title/UnlockAtDarkness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frontend/title/TitleMenus.h"
#include "frontend/title/TitleScreenStates.h"
#include "meta/CharacterData.h"
#include "meta/Unlockable.h"
#include "meta/UnlockablesManager.h"
#include "meta/VictoryAchievedUI.h"
#include "player/GunData.h"
#include "ui/extensions/Menu.h"

using namespace kelvane;
using namespace kelvane::Title;
using namespace kelvane::testing;

namespace {

class TitleFlowTest : public BetweenRunsFixture {
protected:
    void SetUp() override {
        BetweenRunsFixture::SetUp();
        engine::Preferences::DeleteAll();  // the lists start on their first entry
    }
    TitleScreenController* Title() const { return engine::FindObjectOfType<TitleScreenController>(); }
    template <class S>
    bool In() const {
        TitleScreenController* t = Title();
        return t && dynamic_cast<S*>(t->CurrentState()) != nullptr;
    }
    template <class S>
    ::testing::AssertionResult Reaches(float seconds = 2) {
        if (WaitFor([&] { return In<S>(); }, seconds)) return ::testing::AssertionSuccess();
        const State* s = Title() ? Title()->CurrentState() : nullptr;
        return ::testing::AssertionFailure() << "still in " << (s ? s->typeName() : "no state");
    }
    /// The title up and its main menu listening.
    void OpenTitle() {
        ASSERT_TRUE(Open("TitleScreen"));
        ASSERT_TRUE(Reaches<TitleMainMenuState>());
        Frames(static_cast<int>(0.35f / kDt));  // the show routine's wait
    }
    /// A loadout screen's handlers come after its short wait.
    void SettleScreen() { Frames(static_cast<int>(0.3f / kDt)); }
    void ToCharacterScreen() {
        OpenTitle();
        Tap("<Keyboard>/enter");  // Play
        ASSERT_TRUE(Reaches<CharacterSelectState>());
        SettleScreen();
    }
    void ToGunScreen() {
        ToCharacterScreen();
        Tap("<Keyboard>/enter");
        ASSERT_TRUE(Reaches<GunSelectState>());
        SettleScreen();
    }
    void ToModeScreen() {
        ToGunScreen();
        Tap("<Keyboard>/enter");
        ASSERT_TRUE(Reaches<ModeSelectState>());
        Frames(2);
    }
    engine::GameObject* Selected() const {
        auto* es = engine::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }
    static bool Visible(engine::Component* panel) {
        auto* cg = panel ? panel->GetComponent<engine::CanvasGroup>() : nullptr;
        return cg && cg->interactable;
    }
};

TEST_F(TitleFlowTest, TheGameStartsOnTheTitleScreen) {
    EXPECT_EQ(engine::ProjectSettings::startScene(), "TitleScreen");
}

// Play, the first character, the first gun, the map list, the first map: the battle
// loads with those choices.
TEST_F(TitleFlowTest, TheKeysLeadFromTheMainMenuThroughEveryScreenIntoTheBattle) {
    ToModeScreen();
    EXPECT_EQ(Loadout::CharacterSelection, engine::AssetDatabase::Load<CharacterData>("data/characters/Wanderer.json"));
    EXPECT_EQ(Loadout::GunSelection, engine::AssetDatabase::Load<Player::GunData>("data/guns/Pistol.json"));
    EXPECT_EQ(Selected(), Title()->modeSelectStartButton->gameObject()) << "the start button takes the keys";
    Tap("<Keyboard>/enter");  // the first mode leads to the map list
    ASSERT_TRUE(Reaches<MapSelectState>());
    Frames(2);
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<WaitToLoadIntoBattleState>());
    EXPECT_EQ(SelectedMap::MapData, engine::AssetDatabase::Load<MapData>("data/maps/NightMap.json"));
    EXPECT_TRUE(WaitFor([] { return ActiveScene() == "Battle"; }, 1.5f));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "gamedata.json")) << "leaving the loadout screens saved";
}

// The second mode starts its own map straight away; a second entry is reached with
// the arrow keys on each screen.
TEST_F(TitleFlowTest, TheArrowsChooseTheSecondCharacterGunAndTheEndlessMode) {
    SaveSystem::data = SaveData{};
    SaveSystem::data->points = 0;
    SaveSystem::data->characterUnlocks = UnlockData(3);
    SaveSystem::data->characterUnlocks->unlocks[0] = true;  // the warden
    SaveSystem::data->gunUnlocks = UnlockData(2);
    SaveSystem::data->gunUnlocks->unlocks[0] = true;  // the revolver
    SaveSystem::data->difficultyUnlocked = 4;          // the endless night's gate
    ASSERT_TRUE(SaveSystem::Save());
    SaveSystem::data.reset();
    ToCharacterScreen();
    Tap("<Keyboard>/rightArrow");
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<GunSelectState>());
    EXPECT_EQ(Loadout::CharacterSelection, engine::AssetDatabase::Load<CharacterData>("data/characters/Warden.json"));
    EXPECT_EQ(Loadout::CharacterIndex, 1);
    SettleScreen();
    Tap("<Keyboard>/rightArrow");
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<ModeSelectState>());
    EXPECT_EQ(Loadout::GunSelection, engine::AssetDatabase::Load<Player::GunData>("data/guns/Revolver.json"));
    Frames(2);
    // Up from start past the darkness selector to the mode list's last entry, Enter to
    // choose it, down past the selector to start.
    Tap("<Keyboard>/upArrow");
    Tap("<Keyboard>/upArrow");
    EXPECT_EQ(Title()->modeSelectMenu->index, 0) << "passing over an entry does not choose it";
    Tap("<Keyboard>/enter");
    EXPECT_EQ(Title()->modeSelectMenu->index, 1);
    auto* modes = dynamic_cast<GameModeMenu*>(Title()->modeSelectMenu.get());
    ASSERT_EQ(modes->chosenMarks.size(), 2u);
    EXPECT_FALSE(modes->chosenMarks[0]->activeSelf());
    EXPECT_TRUE(modes->chosenMarks[1]->activeSelf()) << "the chosen mode is marked";
    EXPECT_TRUE(In<ModeSelectState>());
    Tap("<Keyboard>/downArrow");
    Tap("<Keyboard>/downArrow");
    EXPECT_EQ(Selected(), Title()->modeSelectStartButton->gameObject());
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<WaitToLoadIntoBattleState>());
    EXPECT_EQ(SelectedMap::MapData, engine::AssetDatabase::Load<MapData>("data/maps/NightMapEndless.json"));
}

// Every way back the flow has.
TEST_F(TitleFlowTest, EveryBackPathReturnsWhereTheFlowSays) {
    {
        SCOPED_TRACE("character screen, cancel: main menu");
        ToCharacterScreen();
        Tap("<Keyboard>/escape");
        EXPECT_TRUE(Reaches<TitleMainMenuState>());
        EXPECT_FALSE(Visible(Title()->selectPanel->GetComponent<UIExtensions::Panel>()));
    }
    {
        SCOPED_TRACE("character screen, back button: main menu");
        ToCharacterScreen();
        Title()->loadoutBackButton->Press();
        EXPECT_TRUE(Reaches<TitleMainMenuState>());
    }
    {
        SCOPED_TRACE("gun screen, cancel: character screen");
        ToGunScreen();
        Tap("<Keyboard>/escape");
        EXPECT_TRUE(Reaches<CharacterSelectState>());
        SettleScreen();
        EXPECT_TRUE(In<CharacterSelectState>()) << "one press goes back one screen";
    }
    {
        SCOPED_TRACE("mode screen, back: gun screen");
        ToModeScreen();
        Tap("<Keyboard>/downArrow");  // from start to back
        EXPECT_EQ(Selected(), Title()->modeSelectBackButton->gameObject());
        Tap("<Keyboard>/enter");
        EXPECT_TRUE(Reaches<GunSelectState>());
        SettleScreen();
        Tap("<Keyboard>/enter");
        EXPECT_TRUE(Reaches<ModeSelectState>()) << "the gun screen answers again";
    }
    {
        SCOPED_TRACE("map screen, back: gun screen, not the mode screen");
        ToModeScreen();
        Tap("<Keyboard>/enter");
        ASSERT_TRUE(Reaches<MapSelectState>());
        Frames(2);
        Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/enter");
        EXPECT_TRUE(Reaches<GunSelectState>());
    }
    {
        SCOPED_TRACE("language: any entry or cancel returns");
        OpenTitle();
        Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/enter");
        ASSERT_TRUE(Reaches<LangaugeState>());
        Tap("<Keyboard>/escape");
        EXPECT_TRUE(Reaches<TitleMainMenuState>());
    }
    {
        SCOPED_TRACE("options: its back entry returns");
        OpenTitle();
        Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/enter");
        ASSERT_TRUE(Reaches<OptionsMenuState>());
        Tap("<Keyboard>/enter");
        EXPECT_TRUE(Reaches<TitleMainMenuState>());
    }
    {
        SCOPED_TRACE("quit");
        OpenTitle();
        for (int i = 0; i < 3; ++i) Tap("<Keyboard>/downArrow");
        Tap("<Keyboard>/enter");
        EXPECT_TRUE(engine::Application::quitRequested());
        engine::Application::ClearQuitRequest();
    }
}

// A screen ignores the keys for its first 0.2 s: a press meant for the screen before
// cannot carry over.
TEST_F(TitleFlowTest, InputInTheFirstMomentOfALoadoutScreenDoesNothing) {
    OpenTitle();
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<CharacterSelectState>(1));
    Tap("<Keyboard>/enter");  // three frames in
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(In<CharacterSelectState>());
    EXPECT_EQ(Loadout::CharacterSelection, nullptr);
    SettleScreen();
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<GunSelectState>(1));
    Tap("<Keyboard>/escape");
    Tap("<Keyboard>/enter");
    EXPECT_TRUE(In<GunSelectState>());
    EXPECT_EQ(Loadout::GunSelection, nullptr);
}

// Leaving the character screen and the gun screen, either way, writes what the
// screens show: here a balance changed while on them.
TEST_F(TitleFlowTest, LeavingEachLoadoutScreenSaves) {
    struct Case {
        const char* name;
        bool gunScreen;
        const char* key;
    };
    const Case cases[] = {
        {"character screen, onward", false, "<Keyboard>/enter"},
        {"character screen, back", false, "<Keyboard>/escape"},
        {"gun screen, onward", true, "<Keyboard>/enter"},
        {"gun screen, back", true, "<Keyboard>/escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.gunScreen) ToGunScreen(); else ToCharacterScreen();
        PointsTracker::SetPts(777);
        EXPECT_NE(PointsInFile(), 777);
        Tap(c.key);
        EXPECT_EQ(PointsInFile(), 777);
    }
}

// Points buy a locked character: the slot opens and the file keeps it for the next
// start. Too few points leave the slot, the balance and the file as they were.
TEST_F(TitleFlowTest, PointsBuyACharacterAndTheUnlockOutlivesARestart) {
    SaveSystem::data = SaveData{};
    SaveSystem::data->points = 2550;
    ASSERT_TRUE(SaveSystem::Save());
    SaveSystem::data.reset();
    ToCharacterScreen();
    EXPECT_EQ(PointsTracker::pts(), 2550);
    UnlockablesManager* slots = Title()->characterUnlocker.get();
    ASSERT_EQ(slots->unlockables.size(), 5u) << "every character but the first is bought";
    Unlockable* warden = slots->unlockables[0].get();
    Unlockable* witch = slots->unlockables[1].get();
    ASSERT_TRUE(warden->IsLocked() && witch->IsLocked());
    EXPECT_FALSE(warden->targetSelectable->IsInteractable()) << "a locked slot cannot be chosen";

    const std::string before = SaveFileText();
    witch->unlockButton->Press();  // costs more than 2550
    EXPECT_TRUE(witch->IsLocked());
    EXPECT_EQ(PointsTracker::pts(), 2550);
    EXPECT_TRUE(witch->Tangchaung->activeSelf());
    EXPECT_EQ(SaveFileText(), before);

    const int32_t cost = warden->unlockCost;
    warden->unlockButton->Press();
    EXPECT_FALSE(warden->IsLocked());
    EXPECT_EQ(PointsTracker::pts(), 2550 - cost);
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(Reaches<TitleMainMenuState>());

    RestartTheProgram();
    OpenTitle();
    EXPECT_EQ(PointsTracker::pts(), 2550 - cost);
    EXPECT_FALSE(Title()->characterUnlocker->unlockables[0]->IsLocked());
    EXPECT_TRUE(Title()->characterUnlocker->unlockables[1]->IsLocked());
}

// The buy buttons are in reach of the keys: a locked slot cannot take the selection,
// so the arrow moves on to the buy button below it, and Enter buys.
TEST_F(TitleFlowTest, TheKeysReachABuyButtonAndBuyTheSlot) {
    SaveSystem::data = SaveData{};
    SaveSystem::data->points = 99999;
    ASSERT_TRUE(SaveSystem::Save());
    SaveSystem::data.reset();
    ToCharacterScreen();
    Tap("<Keyboard>/rightArrow");
    Unlockable* bought = nullptr;
    for (auto& slot : Title()->characterUnlocker->unlockables)
        if (slot->unlockButton && Selected() == slot->unlockButton->gameObject()) bought = slot.get();
    ASSERT_NE(bought, nullptr) << "the arrow lands on " << (Selected() ? Selected()->name : "nothing");
    EXPECT_EQ(bought, Title()->characterUnlocker->unlockables[0].get()) << "the nearest one, the warden's";
    Tap("<Keyboard>/enter");
    EXPECT_FALSE(bought->IsLocked());
    EXPECT_EQ(PointsTracker::pts(), 99999 - bought->unlockCost);
    EXPECT_TRUE(bought->targetSelectable->IsInteractable());
}

// The badges show the highest darkness cleared per slot; the best possible in its own colour.
TEST_F(TitleFlowTest, HighestClearBadgesShowOnTheSlots) {
    SaveSystem::data = SaveData{};
    SaveSystem::data->characterHighestClear = std::vector<int32_t>{3, -1, 15};
    ASSERT_TRUE(SaveSystem::Save());
    SaveSystem::data.reset();
    OpenTitle();
    VictoryAchievedUI* badges = Title()->characterVictories.get();
    ASSERT_EQ(badges->uiObjs.size(), 6u) << "a badge per character slot";
    EXPECT_TRUE(badges->uiObjs[0]->activeSelf());
    EXPECT_EQ(badges->achievedUIs[0]->text, "3");
    EXPECT_FALSE(badges->uiObjs[1]->activeSelf());
    EXPECT_TRUE(badges->uiObjs[2]->activeSelf());
    EXPECT_EQ(badges->achievedUIs[2]->color, badges->maxVictoryTextColor);
    EXPECT_FALSE(badges->uiObjs[3]->activeSelf()) << "missing entries read as none";
    EXPECT_EQ(badges->victories().size(), 6u);
}

// The darkness selector on the mode screen, set with the keys, a pad and the pointer:
// it stays within what is unlocked, the battle is played at the level shown, and the
// level chosen is the one the selector opens on at the next start of the game.
TEST_F(TitleFlowTest, TheDarknessSelectorIsSetWithTheControlsAndKeptForTheNextStart) {
    SaveSystem::data = SaveData{};
    SaveSystem::data->difficultyUnlocked = 5;
    ASSERT_TRUE(SaveSystem::Save());
    SaveSystem::data.reset();
    engine::InputSystem::Get().AddDevice("Gamepad");
    ToModeScreen();
    DifficultyController* dark = Title()->difficultyController.get();
    ASSERT_NE(dark, nullptr);
    auto label = [&] { return dark->labelTMP->text; };
    EXPECT_EQ(dark->difficulty, 5) << "nothing remembered: the highest unlocked";
    EXPECT_EQ(label(), "Darkness 5");
    EXPECT_EQ(dark->unlockTMP->text, "已解锁 5/15");
    EXPECT_EQ(dark->descriptionTMP->text, dark->modList->mods[5]->description());
    EXPECT_FALSE(dark->descriptionTMP->text.empty());

    Tap("<Keyboard>/upArrow");  // from start onto the selector
    ASSERT_EQ(Selected(), dark->gameObject()) << (Selected() ? Selected()->name : "nothing");
    Tap("<Keyboard>/leftArrow");
    Tap("<Keyboard>/leftArrow");
    EXPECT_EQ(label(), "Darkness 3");
    EXPECT_EQ(Loadout::difficultyLevel, 3);
    EXPECT_EQ(dark->descriptionTMP->text, dark->modList->mods[3]->description());
    EXPECT_EQ(Selected(), dark->gameObject()) << "left and right stay on the selector";
    for (int i = 0; i < 4; ++i) Tap("<Gamepad>/dpad/right");
    EXPECT_EQ(label(), "Darkness 5") << "no further than unlocked";
    EXPECT_EQ(engine::Preferences::GetInt("LastSelectedDifficulty", -1), 5);

    // The pointer on the left arrow, twice.
    engine::Button* less = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject()->name == "Darkness Decrease") less = b;
    ASSERT_NE(less, nullptr);
    const engine::Rect r = less->GetComponent<engine::RectTransform>()->worldRect();
    for (int i = 0; i < 2; ++i) {
        script().MovePointer({r.x + r.width / 2, r.y + r.height / 2});
        Tap("<Mouse>/leftButton");
    }
    EXPECT_EQ(label(), "Darkness 3");

    // Down to start, the first map: the battle is played at darkness 3.
    Tap("<Keyboard>/downArrow");
    ASSERT_EQ(Selected(), Title()->modeSelectStartButton->gameObject());
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<MapSelectState>());
    Frames(2);
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(WaitFor([] { return ActiveScene() == "Battle"; }, 2.5f));
    Frames(2);
    HordeSpawner* horde = engine::FindObjectOfType<HordeSpawner>();
    ASSERT_NE(horde, nullptr);
    EXPECT_FLOAT_EQ(horde->healthMultiplier, 1.15f);
    EXPECT_FLOAT_EQ(horde->speedMultiplier, 1.10f);
    EXPECT_FLOAT_EQ(horde->eliteHealthMultiplier, 1.30f);
    EXPECT_FLOAT_EQ(horde->spawnRateMulitplier, 1.0f) << "level 4 is not played";

    engine::Preferences::SaveIfChanged();  // what the program does as it closes
    RestartTheProgram();
    ToModeScreen();
    EXPECT_EQ(Title()->difficultyController->difficulty, 3);
    EXPECT_EQ(Loadout::difficultyLevel, 3);
}

TEST_F(TitleFlowTest, TheSelectorOpensOnTheRememberedLevelWithinWhatIsUnlocked) {
    struct Case {
        int remembered, unlocked, opens;
    };
    for (const Case c : {Case{-1, 5, 5}, Case{9, 5, 5}, Case{2, 5, 2}, Case{4, 0, 0}, Case{-1, 40, 15}}) {
        SCOPED_TRACE(::testing::Message() << "remembered " << c.remembered << ", unlocked " << c.unlocked);
        TearDown();
        SetUp();
        if (c.remembered >= 0) engine::Preferences::SetInt("LastSelectedDifficulty", c.remembered);
        SaveSystem::data = SaveData{};
        SaveSystem::data->difficultyUnlocked = c.unlocked;
        ASSERT_TRUE(SaveSystem::Save());
        SaveSystem::data.reset();
        OpenTitle();
        EXPECT_EQ(Title()->difficultyController->difficulty, c.opens);
        EXPECT_EQ(Loadout::difficultyLevel, c.opens);
    }
}

// The second map and the endless night wait behind darkness gates; each opens once its
// darkness is unlocked, and says what it takes until then.
TEST_F(TitleFlowTest, TheMapGatesOpenWithTheUnlockedDarkness) {
    struct Case {
        int unlocked;
        bool templeOpen, pumpkinPatchOpen;
    };
    for (const Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, false}, Case{4, true, true}}) {
        SCOPED_TRACE(c.unlocked);
        TearDown();
        SetUp();
        SaveSystem::data = SaveData{};
        SaveSystem::data->difficultyUnlocked = c.unlocked;
        ASSERT_TRUE(SaveSystem::Save());
        SaveSystem::data.reset();
        OpenTitle();
        struct Gate {
            UnlockAtDarkness* gate;
            bool open;
            const char* map;
        };
        for (const Gate g : {Gate{Title()->templeUnlocker.get(), c.templeOpen, "data/maps/R5V_Temple.json"},
                             Gate{Title()->pumpkinPatchUnlocker.get(), c.pumpkinPatchOpen, "data/maps/R5V_PumpkinPatch.json"}}) {
            SCOPED_TRACE(g.map);
            ASSERT_NE(g.gate, nullptr);
            EXPECT_EQ(g.gate->unlockable->IsLocked(), !g.open);
            EXPECT_EQ(g.gate->unlockable->targetSelectable->interactable, g.open);
            EXPECT_EQ(g.gate->unlockConTMP->gameObject()->activeSelf(), !g.open);
            auto* slot = g.gate->GetComponent<MapSlotUI>();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->data, engine::AssetDatabase::Load<MapData>(g.map));
        }
    }
}

}  // namespace

