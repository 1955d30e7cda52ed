// The magazine: filling on the first frame, spending with its veto and infinite
// ammunition, gaining, and a growing maximum.
#include <gtest/gtest.h>

#include "game/gun/GunScene.h"
#include "stats/BaseException.h"

using namespace kelvane;
using namespace kelvane::testing;

namespace {

// Logs the magazine's events as text in the order they arrive, so a test can compare the whole
// sequence and catch a missing, repeated or misplaced one.
class AmmoTest : public GunScene {
protected:
    /// Listens to every magazine event, writing "changed 7", "reload", "gained", "max 10".
    void Listen() {
        ammo->OnAmmoChanged.AddListener(engine::Delegate<int32_t>(&events, [this](int32_t n) {
            events.push_back("changed " + std::to_string(n));
        }));
        ammo->OnMaxAmmoChanged.AddListener(engine::Delegate<int32_t>(&events, [this](int32_t n) {
            events.push_back("max " + std::to_string(n));
        }));
        ammo->OnReload.AddListener(engine::Delegate<>(&events, [this] { events.push_back("reload"); }));
        ammo->OnAmmoGained.AddListener(engine::Delegate<>(&events, [this] { events.push_back("gained"); }));
    }
    std::vector<std::string> events;
};

TEST_F(AmmoTest, FirstFrameFillsTheMagazineAndAnnouncesIt) {
    // Listening has to start before Load, or the events of the first frame would be missed.
    Listen();
    Load();
    EXPECT_EQ(ammo->amount, 10);
    EXPECT_TRUE(ammo->fullOnAmmo());
    EXPECT_EQ(events, (std::vector<std::string>{"changed 10", "reload", "changed 10", "max 10"}));
}

TEST_F(AmmoTest, UseAmmoClampsAndHonoursInfiniteAmmoAndTheVeto) {
    struct Case {
        int32_t start, use;
        bool infinite, veto;
        int32_t expected;
        bool announced;
    };
    // The result is held between 0 and the maximum of 10: 2 - 5 = -3 becomes 0, and using -20 from
    // 4 gives 24, which becomes 10.
    const std::vector<Case> cases = {
        {10, 3, false, false, 7, true},   {2, 5, false, false, 0, true},   {4, -20, false, false, 10, true},
        {10, 3, true, false, 10, false},  {10, 3, false, true, 10, false},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh scene, so the infinite switch and listeners of the row before do
        // not carry over.
        TearDown();
        SetUp();
        Load();
        ammo->amount = c.start;
        if (c.infinite) ammo->infiniteAmmo.Flip();
        int asked = 0;
        Observer veto(Player::Ammo::ShouldConsumeAmmoCheck, [&](engine::Object* sender, NotificationArg arg) {
            ++asked;
            EXPECT_EQ(sender, ammo);
            auto* e = arg.As<BaseException>();
            ASSERT_NE(e, nullptr);
            // The toggle arrives as true, meaning the rounds may be spent. One flip refuses them:
            // the amount stays at 10 and no change is announced.
            EXPECT_TRUE(e->toggle);
            if (c.veto) e->FlipToggle();
        });
        // The rows share one fixture object, so the log outlives the rebuilt scene and has to be
        // emptied by hand.
        events.clear();
        Listen();
        ammo->UseAmmo(c.use);
        EXPECT_EQ(ammo->amount, c.expected) << c.start << " - " << c.use;
        const std::vector<std::string> announced{"changed " + std::to_string(c.expected)};
        EXPECT_EQ(events, c.announced ? announced : std::vector<std::string>{}) << c.start << " - " << c.use;
        EXPECT_EQ(ammo->outOfAmmo(), c.expected == 0) << c.start << " - " << c.use;
        // With infinite ammunition the check is not even posted, so the observer is not asked.
        EXPECT_EQ(asked, c.infinite ? 0 : 1);
    }
}

TEST_F(AmmoTest, GainAmmoStopsAtTheMaximumAndAlwaysAnnouncesTheGain) {
    struct Case {
        int32_t start, gain, expected;
    };
    // 9 + 5 = 14 stops at 10, and 3 - 7 = -4 stops at 0. The full magazine gains nothing but still
    // raises both events.
    for (const Case& c : {Case{5, 3, 8}, Case{9, 5, 10}, Case{10, 1, 10}, Case{3, -7, 0}}) {
        Load();
        ammo->amount = c.start;
        events.clear();
        Listen();
        ammo->GainAmmo(c.gain);
        EXPECT_EQ(ammo->amount, c.expected);
        EXPECT_EQ(events, (std::vector<std::string>{"changed " + std::to_string(c.expected), "gained"}));
        // Listen runs again in the next row, and a listener left here could log the same event
        // twice.
        ammo->OnAmmoChanged.RemoveAllListeners();
        ammo->OnAmmoGained.RemoveAllListeners();
        ammo->OnMaxAmmoChanged.RemoveAllListeners();
        ammo->OnReload.RemoveAllListeners();
    }
}

TEST_F(AmmoTest, ARisingMaximumKeepsTheRoundsUntilTheNextReload) {
    Load();
    ammo->amount = 5;
    Listen();
    // A bonus of 1.0 adds the base once more: 10 * (1 + 1) = 20. The rounds stay at 5 until Reload
    // fills up to the new maximum.
    Stat(StatType::MaxAmmo).AddMultiplierBonus(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"max 20"}));
    EXPECT_EQ(ammo->amount, 5);
    EXPECT_EQ(ammo->max(), 20);
    EXPECT_FALSE(ammo->fullOnAmmo());
    ammo->Reload();
    EXPECT_EQ(ammo->amount, 20);
    EXPECT_TRUE(ammo->fullOnAmmo());

    // A destroyed magazine stops listening to the stat.
    const int listeners = Stat(StatType::MaxAmmo).ChangedEvent.GetListenerCount();
    engine::Object::Destroy(ammo);
    // The destruction needs a frame to take effect before the listeners are counted again.
    Frame();
    EXPECT_EQ(Stat(StatType::MaxAmmo).ChangedEvent.GetListenerCount(), listeners - 1);
}

}  // namespace
