// Points, the run score and the unlock screens' slots: kills that count, the score
// table, purchases at the edge of the balance, and saved lists of any length.
#include <gtest/gtest.h>

#include "combat/Health.h"
#include "core/GameTimer.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/PointsTracker.h"
#include "meta/ScoreCalculator.h"
#include "meta/TieredUnlockManager.h"
#include "meta/TieredUnlockable.h"
#include "meta/Unlockable.h"
#include "meta/UnlockablesManager.h"
#include "meta/VictoryAchievedUI.h"
#include "player/PlayerXP.h"

namespace kelvane {
namespace {

// Each test builds its own objects, so the runtime is reset both before and after it; a test does
// not depend on the one before having cleaned up.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Runtime::Get().Reset(); }
    void TearDown() override { engine::Runtime::Get().Reset(); }
};

TEST_F(ScoreTest, TheScoreIsSecondsRoundedUpPlusKillsPlusAHundredPerLevel) {
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<GameTimer>();
    auto* xp = engine::GameObject::Create("Player")->AddComponent<Player::PlayerXP>();
    auto* calc = engine::GameObject::Create("Score")->AddComponent<ScoreCalculator>();
    calc->gameTimer = timer;
    calc->playerXP = xp;
    // No frame has been stepped yet, so the calculator has to publish itself as SharedInstance
    // while it is being added.
    EXPECT_EQ(ScoreCalculator::SharedInstance.get(), calc);
    // Each row gives three inputs and what they must score. 95.2 seconds, 40 kills and level 6
    // give 96 + 40 + 5 * 100 = 636. The clock rounds the other way from the score: 95.2 scores 96
    // but reads 01:35, and 0.1 scores 1 while the clock still shows 00:00.
    const struct {
        float seconds;
        int kills;
        int level;
        int timeScore, total;
        const char* clock;
    } cases[] = {
        {0.0f, 0, 1, 0, 0, "00:00"},    {0.1f, 0, 1, 1, 1, "00:00"},       {60.0f, 0, 1, 60, 60, "01:00"},
        {95.2f, 40, 6, 96, 636, "01:35"}, {599.0f, 1000, 20, 599, 3499, "09:59"},
    };
    // The same three components serve every row, so GetScore has to work from the current values
    // and carry nothing over from the row before.
    for (const auto& c : cases) {
        timer->timer = c.seconds;
        calc->_enemiesKilled = c.kills;
        xp->level = c.level;
        const Score s = calc->GetScore();
        EXPECT_EQ(s.timeSurvivedScore, c.timeScore) << c.seconds;
        EXPECT_EQ(s.timeSurvivedString, c.clock);
        EXPECT_EQ(s.enemiesKilled, c.kills);
        EXPECT_EQ(s.enemiesKilledScore, c.kills);
        // A run starts at level 1, which earns nothing; level 20 counts as 19 levels and 1900
        // points.
        EXPECT_EQ(s.levelsEarned, c.level - 1);
        EXPECT_EQ(s.levelsEarnedScore, (c.level - 1) * 100);
        EXPECT_EQ(s.totalScore(), c.total);
    }
}

TEST_F(ScoreTest, OnlyTheDeathsOfEnemiesAreCounted) {
    auto* calc = engine::GameObject::Create("Score")->AddComponent<ScoreCalculator>();
    // One frame passes before the first death, so the calculator is already running when the kills
    // come.
    engine::Runtime::Get().StepFrames(1, 0.02f);
    // The name doubles as the tag, which is what decides whether a death counts. The maximum is
    // set before HP, and the Health is returned so that a case can kill it on the same line.
    auto make = [](const char* tag) {
        engine::GameObject* go = engine::GameObject::Create(tag);
        go->tag = tag;
        auto* h = go->AddComponent<Health>();
        h->SetMaxHP(5);
        h->HP = 5;
        return h;
    };
    make("Enemy")->AutoKill(true);
    // 10 damage against 5 HP overshoots zero and still counts as one kill.
    make("Enemy")->HPChange(-10);
    // The tag has to match as a whole: one that merely begins with "Enemy" adds nothing.
    make("EnemyChampion")->AutoKill(true);
    make("Player")->AutoKill(true);
    make("Enemy")->AutoKill(false);  // a silent removal is no kill
    // Only the first two deaths count: the forced kill and the one by damage.
    EXPECT_EQ(calc->_enemiesKilled, 2);
}

TEST_F(ScoreTest, EveryAssignmentOfThePointsRaisesTheChangeOnce) {
    std::vector<int32_t> seen;
    struct Listener {
        std::vector<int32_t>* out;
        void On(int32_t v) { out->push_back(v); }
    } listener{&seen};
    // The event is static and outlives this test, while the listener and the vector it writes to
    // are locals. The listener therefore has to be removed before the function ends, or a later
    // change of points would call into a dead object.
    PointsTracker::PointsChangedEvent.AddListener(&listener, &Listener::On);
    PointsTracker::SetPts(10);
    // Setting the value it already has still raises the event, so listeners cannot take a call to
    // mean that the number is different.
    PointsTracker::SetPts(10);
    // A negative balance is stored and reported as it is, without being clamped to zero.
    PointsTracker::SetPts(-5);
    PointsTracker::PointsChangedEvent.RemoveListener(&listener, &Listener::On);
    EXPECT_EQ(seen, (std::vector<int32_t>{10, 10, -5}));
    EXPECT_EQ(PointsTracker::pts(), -5);
}

// A slot of the character or gun screen, built the way the title screen lays it out.
struct Slot {
    // The slot is wired while its root is inactive and switched on only when every reference is
    // set, so activation finds a complete Unlockable. The final Lock puts each new slot in the
    // same starting state.
    explicit Slot(int cost, bool unbuyable = false) {
        root = engine::GameObject::Create("Slot");
        root->SetActive(false);
        button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
        picture = button->gameObject()->AddComponent<engine::Image>();
        picture->color = {0.8f, 0.6f, 0.4f, 1};
        padlock = engine::GameObject::Create("Padlock")->AddComponent<engine::Image>();
        buy = engine::GameObject::Create("Buy")->AddComponent<engine::Button>();
        label = engine::GameObject::Create("Cost")->AddComponent<engine::Text>();
        // This text and size stand for what was authored on the label. A slot that can be bought
        // replaces both, and an unbuyable one must leave them alone.
        label->text = "Won in the forest";
        label->fontSize = 22;
        popup = engine::GameObject::Create("Not enough points");
        popup->SetActive(false);
        lockMaterial.color = {0.25f, 0.25f, 0.25f, 1};
        u = root->AddComponent<Unlockable>();
        u->unlockCost = cost;
        u->unbuyable = unbuyable;
        u->targetSelectable = button;
        u->targetSprite = picture;
        u->lockSprite = padlock;
        // The Unlockable keeps the address of a member of this struct, so a Slot must stay where
        // it was built for as long as its Unlockable is in use.
        u->lockMaterial = &lockMaterial;
        u->unlockButton = buy;
        u->unlockCostTMP = label;
        u->Tangchaung = popup;
        root->SetActive(true);
        u->Lock();
    }
    engine::GameObject* root;
    engine::Button* button;
    engine::Image* picture;
    engine::Image* padlock;
    engine::Button* buy;
    engine::Text* label;
    engine::GameObject* popup;
    engine::Material lockMaterial;
    Unlockable* u;
};

TEST_F(ScoreTest, APurchaseNeedsTheWholeCostAndLeavesTheRest) {
    Slot slot(150);
    EXPECT_TRUE(slot.u->IsLocked());
    EXPECT_FALSE(slot.button->interactable);
    EXPECT_TRUE(slot.padlock->gameObject()->activeSelf());
    // The lock material multiplies the picture's own colour: 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(slot.picture->color.r, 0.2f) << "drawn with the lock material";
    EXPECT_EQ(slot.label->text, "解锁150");
    EXPECT_EQ(slot.label->fontSize, 10);

    // One point short: the slot stays locked, the popup appears and nothing is deducted.
    PointsTracker::SetPts(149);
    slot.u->UnlockWithPoints();
    EXPECT_TRUE(slot.u->IsLocked());
    EXPECT_TRUE(slot.popup->activeSelf());
    EXPECT_EQ(PointsTracker::pts(), 149);

    // A balance equal to the cost is enough, and 150 - 150 leaves 0.
    PointsTracker::SetPts(150);
    slot.u->UnlockWithPoints();
    EXPECT_FALSE(slot.u->IsLocked());
    EXPECT_EQ(PointsTracker::pts(), 0);
    EXPECT_TRUE(slot.button->interactable);
    EXPECT_FALSE(slot.padlock->gameObject()->activeSelf());
    EXPECT_FALSE(slot.buy->gameObject()->activeSelf());
    // Unlocking brings back the picture's own 0.8, so locking must not lose the original colour.
    EXPECT_FLOAT_EQ(slot.picture->color.r, 0.8f);
}

TEST_F(ScoreTest, AnUnbuyableSlotKeepsItsLabelAndTheCostLabelColourIsTheAuthoredHSV) {
    // The cost of 500 is set but never reaches the label, because the slot is unbuyable.
    Slot slot(500, true);
    EXPECT_EQ(slot.label->text, "Won in the forest");
    EXPECT_EQ(slot.label->fontSize, 22);
    // HSV 88/255, 112/255, 95/255: a muted green.
    const engine::Color c = Unlockable::CostLabelColor();
    // Value gives the largest channel, green: 95/255 = 0.3725. Red is the smallest, 0.3725 * (1 -
    // 112/255) = 0.2090. The hue, 88/255 * 6 = 2.07, lies just past pure green towards cyan, which
    // lifts blue slightly above red to 0.2205.
    EXPECT_NEAR(c.r, 0.2090f, 1e-3f);
    EXPECT_NEAR(c.g, 0.3725f, 1e-3f);
    EXPECT_NEAR(c.b, 0.2205f, 1e-3f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST_F(ScoreTest, SavedFlagsOfAnyLengthFitTheSlots) {
    std::vector<std::unique_ptr<Slot>> slots;
    auto* manager = engine::GameObject::Create("Characters")->AddComponent<UnlockablesManager>();
    for (int i = 0; i < 10; ++i) {
        // Slots are held by pointer because each Unlockable refers to its Slot's own material;
        // growing the vector then moves the pointers and not the slots.
        slots.push_back(std::make_unique<Slot>(100));
        manager->unlockables.emplace_back(slots.back()->u);
    }
    slots[5]->root->SetActive(false);  // a secret character, hidden until unlocked
    slots[7]->root->SetActive(false);

    UnlockData saved;
    // Three flags for ten slots: the missing seven are filled in as locked, so only slots 0 and 2
    // open.
    saved.unlocks = {true, false, true};
    manager->LoadData(&saved);
    ASSERT_EQ(saved.unlocks.size(), 10u) << "the record is adapted in place";
    for (int i = 0; i < 10; ++i) EXPECT_EQ(slots[i]->u->IsLocked(), i != 0 && i != 2) << i;
    // Loading a locked flag does not reveal a hidden slot.
    EXPECT_FALSE(slots[5]->root->activeSelf());
    EXPECT_EQ(manager->unlockData().unlocks, saved.unlocks);

    UnlockData longer;
    // Fourteen flags for ten slots: the last four are dropped from the record itself.
    longer.unlocks.assign(14, true);
    manager->LoadData(&longer);
    EXPECT_EQ(longer.unlocks.size(), 10u);
    EXPECT_TRUE(slots[7]->root->activeSelf()) << "an unlocked hidden slot is shown";
    for (auto& s : slots) EXPECT_FALSE(s->u->IsLocked());

    // With no record, every slot is locked again, including those the previous load opened, and
    // the manager reports ten false flags.
    manager->LoadData(nullptr);
    for (auto& s : slots) EXPECT_TRUE(s->u->IsLocked());
    EXPECT_EQ(manager->unlockData().unlocks, std::vector<bool>(10, false));
}

// A rune that only stores its level. It starts at -7, a value no expectation uses, so a slot that
// loading skipped would show up.
class FakeRune : public TieredUnlockable {
public:
    int32_t level() const override { return _level; }
    void SetLevel(int32_t value) override { _level = value; }
    int32_t _level = -7;
};

TEST_F(ScoreTest, SavedLevelsOfAnyLengthFitTheRuneSlots) {
    engine::GameObject* go = engine::GameObject::Create("Runes");
    auto* manager = go->AddComponent<TieredUnlockManager>();
    std::vector<FakeRune*> runes;
    for (int i = 0; i < 5; ++i) {
        runes.push_back(go->AddComponent<FakeRune>());
        manager->unlockables.emplace_back(runes.back());
    }
    TieredUnlockData saved;
    // Two levels for five runes: the other three are filled in as level 0, in the record as well
    // as in the runes.
    saved.unlocks = {3, 1};
    manager->LoadData(&saved);
    EXPECT_EQ(saved.unlocks, (std::vector<int32_t>{3, 1, 0, 0, 0}));
    EXPECT_EQ(runes[0]->level(), 3);
    EXPECT_EQ(runes[4]->level(), 0);
    // The level is changed behind the manager's back; unlockData must read the runes as they are
    // now and not repeat what was last loaded.
    runes[2]->SetLevel(5);
    EXPECT_EQ(manager->unlockData().unlocks, (std::vector<int32_t>{3, 1, 5, 0, 0}));
    manager->LoadData(nullptr);
    EXPECT_EQ(manager->unlockData().unlocks, std::vector<int32_t>(5, 0));
}

TEST_F(ScoreTest, BadgesShowTheHighestClearAndKeepExtraEntries) {
    auto* row = engine::GameObject::Create("Badges")->AddComponent<VictoryAchievedUI>();
    row->normalTextColor = {1, 1, 1, 1};
    row->maxVictoryTextColor = {1, 0.8f, 0, 1};
    row->maxVictoryPossible = 15;
    std::vector<engine::Text*> texts;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* badge = engine::GameObject::Create("Badge");
        engine::GameObject* label = engine::GameObject::Create("Label");
        // The text sits on a child of the badge, so the row has to look below each badge to find
        // its label.
        label->transform()->SetParent(badge->transform(), false);
        texts.push_back(label->AddComponent<engine::Text>());
        row->uiObjs.emplace_back(badge);
    }
    // Called by the title screen before the row's first frame.
    const std::vector<int32_t> shortList{-1, 15};
    // An entry of -1 means no clear, and its badge is hidden. The two badges the list does not
    // reach are treated the same, while 15 equals maxVictoryPossible and takes the special colour.
    row->SetProperties(&shortList);
    EXPECT_EQ(row->victories(), (std::vector<int32_t>{-1, 15, -1, -1}));
    EXPECT_FALSE(row->uiObjs[0]->activeSelf());
    EXPECT_TRUE(row->uiObjs[1]->activeSelf());
    EXPECT_EQ(texts[1]->text, "15");
    EXPECT_EQ(texts[1]->color, row->maxVictoryTextColor);

    // Zero is a clear and shows its badge, unlike -1. Badge 1 drops from 15 to 3, so its colour
    // has to go back to normal. The last two entries have no badge but stay in the list.
    const std::vector<int32_t> longList{0, 3, -1, 7, 9, 9};
    row->SetProperties(&longList);
    EXPECT_EQ(row->victories(), longList) << "extra entries are carried along";
    EXPECT_TRUE(row->uiObjs[0]->activeSelf());
    EXPECT_EQ(texts[0]->text, "0");
    EXPECT_EQ(texts[1]->color, row->normalTextColor);
    EXPECT_FALSE(row->uiObjs[2]->activeSelf());

    // With no list the row falls back to one -1 per badge: four entries, not the six of the
    // previous call.
    row->SetProperties(nullptr);
    EXPECT_EQ(row->victories(), std::vector<int32_t>(4, -1));
    for (auto& b : row->uiObjs) EXPECT_FALSE(b->activeSelf());
}

}  // namespace
}  // namespace kelvane
