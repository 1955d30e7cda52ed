// The rune trees on the shipped title scene, played with the keys: opened from the
// character and gun screens, a level bought by holding Enter, the choice carried into
// the run sword tree first, left again; the rows' locks, the purchase rules and the
// arrow that points new players at the runes.
#include <gtest/gtest.h>

#include "BetweenRunsFixture.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frontend/title/RuneTree.h"
#include "frontend/title/TitleScreenStates.h"
#include "meta/RuneData.h"

using namespace kelvane;
using namespace kelvane::Title;
using namespace kelvane::testing;

namespace {

class RuneTreeTest : public BetweenRunsFixture {
protected:
    void SetUp() override {
        BetweenRunsFixture::SetUp();
        engine::Preferences::DeleteAll();
    }
    TitleScreenController* Title() const { return engine::FindObjectOfType<TitleScreenController>(); }
    template <class S>
    bool Reaches(float seconds = 2) {
        return WaitFor([&] { return Title() && dynamic_cast<S*>(Title()->CurrentState()) != nullptr; }, seconds);
    }
    static void WriteSave(const SaveData& d) {
        SaveSystem::data = d;
        ASSERT_TRUE(SaveSystem::Save());
        SaveSystem::data.reset();
    }
    void ToCharacterScreen() {
        ASSERT_TRUE(Open("TitleScreen"));
        ASSERT_TRUE(Reaches<TitleMainMenuState>());
        Frames(static_cast<int>(0.35f / kDt));
        Tap("<Keyboard>/enter");
        ASSERT_TRUE(Reaches<CharacterSelectState>());
        Frames(static_cast<int>(0.3f / kDt));
    }
    engine::GameObject* Selected() const {
        auto* es = engine::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }
    /// Arrows along the slots to the right, then down to the runes button in the
    /// corner, then Enter: the way a keyboard player opens the trees.
    void OpenTheTreesWithTheKeys() {
        engine::GameObject* runes = Title()->runesButton->gameObject();
        for (int i = 0; i < 6 && Selected() != runes; ++i) Tap(i < 4 ? "<Keyboard>/rightArrow" : "<Keyboard>/downArrow");
        ASSERT_EQ(Selected(), runes) << "focus on " << (Selected() ? Selected()->name : "nothing");
        Tap("<Keyboard>/enter");
    }
    RuneTreeUI& Sword() const { return *Title()->swordRuneTree; }
    RuneTreeUI& Shield() const { return *Title()->shieldRuneTree; }
    RuneUnlocker& Slot(RuneTreeUI& tree, int row, int i) const { return *tree.rows[row]->runes[i]; }
    /// Holds Enter on the focused slot for this many seconds, then lets go.
    void HoldEnter(float seconds) {
        engine::InputSystem::Get().script().Press("<Keyboard>/enter");
        Frames(static_cast<int>(seconds / kDt));
        engine::InputSystem::Get().script().Release("<Keyboard>/enter");
        Frames(2);
    }
};

// The path a player takes: into the trees by the keys, hold Enter on the first rune to
// buy its first level (chosen at once), back out with Escape; the level, the choice and
// the balance are in the file and survive a restart.
TEST_F(RuneTreeTest, TheKeysOpenATreeBuyALevelAndBackOut) {
    SaveData d;
    d.points = 1000;
    WriteSave(d);
    ToCharacterScreen();
    OpenTheTreesWithTheKeys();
    ASSERT_TRUE(Reaches<RuneMenuCharacterState>());
    Frames(3);
    RuneUnlocker& first = Slot(Sword(), 0, 0);
    ASSERT_EQ(Selected(), first.gameObject()) << "the trees open on their first rune";
    const int cost = first.costPerLevel();
    ASSERT_GT(cost, 0);

    HoldEnter(0.3f);
    EXPECT_EQ(first.level(), 0) << "let go too early: nothing bought";
    EXPECT_EQ(PointsTracker::pts(), 1000);
    HoldEnter(0.8f);
    EXPECT_EQ(first.level(), 1);
    EXPECT_EQ(PointsTracker::pts(), 1000 - cost);
    EXPECT_EQ(Sword().rows[0]->toggleIndex(), 0) << "a bought rune is chosen";

    Tap("<Keyboard>/escape");
    ASSERT_TRUE(Reaches<CharacterSelectState>());
    auto file = SaveData::FromJson(SaveFileText());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->points, 1000 - cost);
    ASSERT_TRUE(file->runeUnlocks);
    EXPECT_EQ(file->runeUnlocks->unlocks[0], 1);
    ASSERT_TRUE(file->swordRuneSelections);
    EXPECT_EQ((*file->swordRuneSelections)[0], 0);

    RestartTheProgram();
    ToCharacterScreen();
    EXPECT_EQ(Slot(Sword(), 0, 0).level(), 1);
    EXPECT_EQ(Sword().rows[0]->toggleIndex(), 0);
    EXPECT_EQ(PointsTracker::pts(), 1000 - cost);
}

// The balance must stay above the price: equal or less does not start the hold, and
// the balance and the file stay as they were. The confirm button leaves too.
TEST_F(RuneTreeTest, TooFewPointsBuyNothingAndChangeNothing) {
    ToCharacterScreen();
    OpenTheTreesWithTheKeys();
    ASSERT_TRUE(Reaches<RuneMenuCharacterState>());
    Frames(3);
    RuneUnlocker& first = Slot(Sword(), 0, 0);
    PointsTracker::SetPts(first.costPerLevel());
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(Reaches<CharacterSelectState>());
    Frames(static_cast<int>(0.3f / kDt));
    const std::string before = SaveFileText();
    ASSERT_NE(before, "");
    OpenTheTreesWithTheKeys();
    ASSERT_TRUE(Reaches<RuneMenuCharacterState>());
    Frames(3);
    HoldEnter(1.0f);
    EXPECT_FALSE(first.holding());
    EXPECT_EQ(first.level(), 0);
    EXPECT_EQ(PointsTracker::pts(), first.costPerLevel());
    Title()->runeConfirmButton->Press();
    ASSERT_TRUE(Reaches<CharacterSelectState>());
    EXPECT_EQ(SaveFileText(), before);
}

// A row opens once the whole tree holds its requirement in levels; a locked row takes
// no purchase. Only runes with a level can be chosen.
TEST_F(RuneTreeTest, RowsOpenWithTheTreesLevelsAndOnlyBoughtRunesAreChosen) {
    ToCharacterScreen();
    RuneTreeUI& tree = Sword();
    const int need = tree.rows[1]->levelRequirement;
    ASSERT_GT(need, 0);
    EXPECT_FALSE(Slot(tree, 1, 0).button->interactable);
    EXPECT_FALSE(Slot(tree, 0, 1).toggle->interactable) << "level 0: cannot be chosen";
    for (int i = 0; i < need - 1; ++i) Slot(tree, 0, i % 2).SetLevel(Slot(tree, 0, i % 2).level() + 1);
    EXPECT_FALSE(Slot(tree, 1, 0).button->interactable) << need - 1 << " levels";
    Slot(tree, 0, 2).SetLevel(1);
    EXPECT_TRUE(Slot(tree, 1, 0).button->interactable) << need << " levels";
    EXPECT_TRUE(Slot(tree, 0, 2).toggle->interactable);
    EXPECT_FALSE(Slot(tree, 2, 0).button->interactable);
    EXPECT_FALSE(Slot(Shield(), 1, 0).button->interactable) << "each tree counts its own levels";
}

// The gun click reads both trees into the run: the sword tree's chosen runes in row
// order, then the shield tree's. A saved choice of a level-0 rune still counts.
TEST_F(RuneTreeTest, TheGunChoiceCarriesSwordRunesThenShieldRunesInRowOrder) {
    SaveData d;
    d.runeUnlocks = TieredUnlockData(0);
    d.swordRuneSelections = std::vector<int32_t>{2, -1, 1, -1};
    d.shieldRuneSelections = std::vector<int32_t>{0, 2};
    WriteSave(d);
    ToCharacterScreen();
    auto chosen = [](RuneTreeUI& t, int row, int i) { return t.rows[row]->runes[i]->runeData(); };
    const std::vector<RuneData*> expected = {chosen(Sword(), 0, 2), chosen(Sword(), 2, 1), chosen(Shield(), 0, 0),
                                             chosen(Shield(), 1, 2)};
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<GunSelectState>());
    Frames(static_cast<int>(0.3f / kDt));
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<ModeSelectState>());
    EXPECT_EQ(Loadout::RuneSelection, expected);
    EXPECT_EQ(expected[0]->level, 0);
}

// The arrow shows on the character screen after a played run until the trees have been
// opened once; after that (and the save that follows) it stays away, restarts included.
TEST_F(RuneTreeTest, ThePromptArrowShowsUntilTheTreesAreFirstOpened) {
    struct Case {
        bool played, checked, arrow;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.played) + std::to_string(c.checked));
        TearDown();
        SetUp();
        SaveData d;
        d.playedGame = c.played;
        d.checkedRunes = c.checked;
        WriteSave(d);
        ToCharacterScreen();
        EXPECT_EQ(Title()->checkRunesPromptArrow->gameObject()->activeSelf(), c.arrow);
    }
    OpenTheTreesWithTheKeys();
    ASSERT_TRUE(Reaches<RuneMenuCharacterState>());
    EXPECT_FALSE(Title()->checkRunesPromptArrow->gameObject()->activeSelf());
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(Reaches<CharacterSelectState>());
    EXPECT_FALSE(Title()->checkRunesPromptArrow->gameObject()->activeSelf());
    RestartTheProgram();
    ToCharacterScreen();
    EXPECT_FALSE(Title()->checkRunesPromptArrow->gameObject()->activeSelf());
}

// With the mouse: a click on the runes button opens the trees, holding the button down
// on a rune buys a level, and the confirm button leaves.
TEST_F(RuneTreeTest, TheMouseOpensTheTreesBuysAndLeaves) {
    SaveData d;
    d.points = 1000;
    WriteSave(d);
    ToCharacterScreen();
    auto& script = engine::InputSystem::Get().script();
    auto pointAt = [&](engine::Component* c) {
        script.MovePointer(c->GetComponent<engine::RectTransform>()->worldRect().center());
        Frames(2);
    };
    pointAt(Title()->runesButton.get());
    Tap("<Mouse>/leftButton");
    ASSERT_TRUE(Reaches<RuneMenuCharacterState>());
    Frames(15);
    RuneUnlocker& quick = Slot(Sword(), 0, 1);
    pointAt(&quick);
    script.Press("<Mouse>/leftButton");
    Frames(static_cast<int>(0.8f / kDt));
    script.Release("<Mouse>/leftButton");
    Frames(2);
    EXPECT_EQ(quick.level(), 1);
    EXPECT_EQ(PointsTracker::pts(), 1000 - quick.costPerLevel());
    pointAt(Title()->runeConfirmButton.get());
    Tap("<Mouse>/leftButton");
    EXPECT_TRUE(Reaches<CharacterSelectState>());
}

// With a pad: the d-pad reaches the runes button, south opens the trees and, held on
// a rune, buys a level; east leaves.
TEST_F(RuneTreeTest, ThePadOpensTheTreesBuysAndLeaves) {
    SaveData d;
    d.points = 1000;
    WriteSave(d);
    ToCharacterScreen();
    engine::InputSystem::Get().AddDevice("Gamepad");
    auto& script = engine::InputSystem::Get().script();
    auto push = [&](engine::Vector2 dir) {
        script.Set("<Gamepad>/dpad", dir);
        Frames(2);
        script.Set("<Gamepad>/dpad", engine::Vector2{0, 0});
        Frames(2);
    };
    engine::GameObject* runes = Title()->runesButton->gameObject();
    for (int i = 0; i < 6 && Selected() != runes; ++i) push(i < 4 ? engine::Vector2{1, 0} : engine::Vector2{0, -1});
    ASSERT_EQ(Selected(), runes);
    Tap("<Gamepad>/buttonSouth");
    ASSERT_TRUE(Reaches<RuneMenuCharacterState>());
    Frames(3);
    push({0, -1});  // the first row down to the second, locked: the focus stays
    RuneUnlocker& first = Slot(Sword(), 0, 0);
    ASSERT_EQ(Selected(), first.gameObject());
    script.Press("<Gamepad>/buttonSouth");
    Frames(static_cast<int>(0.8f / kDt));
    script.Release("<Gamepad>/buttonSouth");
    Frames(2);
    EXPECT_EQ(first.level(), 1);
    Tap("<Gamepad>/buttonEast");
    EXPECT_TRUE(Reaches<CharacterSelectState>());
}

// The gun screen opens the trees too, and leaving them returns there.
TEST_F(RuneTreeTest, TheGunScreenOpensTheTreesAndGetsThemBack) {
    ToCharacterScreen();
    Tap("<Keyboard>/enter");
    ASSERT_TRUE(Reaches<GunSelectState>());
    Frames(static_cast<int>(0.3f / kDt));
    OpenTheTreesWithTheKeys();
    ASSERT_TRUE(Reaches<RuneMenuGunState>());
    Tap("<Keyboard>/escape");
    ASSERT_TRUE(Reaches<GunSelectState>());
    Frames(static_cast<int>(0.3f / kDt));
    Tap("<Keyboard>/escape");
    EXPECT_TRUE(Reaches<CharacterSelectState>()) << "the gun screen answers again";
}

}  // namespace
