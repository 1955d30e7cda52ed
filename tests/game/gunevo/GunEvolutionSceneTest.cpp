// Level 20 in the battle with a chosen gun: the gun's own evolutions are offered on the
// three cards, the player picks one with the keyboard, and the gun changes as the
// evolution's data says (a new gun, its buffs attached, its shooters added, its stats).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "buffs/Buff.h"
#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/run/GunEvoMenuState.h"
#include "core/PauseController.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/gunevo/GunScene.h"
#include "perks/actions/GunActions.h"
#include "player/Gun.h"
#include "player/PlayerXP.h"
#include "player/Shooter.h"
#include "powerups/GunEvolution.h"
#include "powerups/PlayerPerks.h"
#include "stats/StatsHolder.h"
#include "ui/GunEvoUI.h"
#include "ui/Menu.h"
#include "ui/Panel.h"

namespace kelvane::testing {
namespace {

using PowerupSystem::GunEvolution;

// Plays the rise to level 20 once for each of six guns and compares the battle afterwards with
// what the picked evolution's data predicts. Each round starts a fresh battle, so the helpers look
// up the controller and menu anew on each call instead of keeping pointers. The counts and stat
// bonuses are recorded before the level-up, because the final checks are differences from them.
// Control then goes through the real path: experience gain, evolution state, panel, focused card,
// Enter, and back to combat.
class GunEvolutionSceneTest : public GunSceneTest {
public:
    GameController* Run() const { return engine::FindObjectOfType<GameController>(); }
    template <class S>
    bool InState() const {
        return Run() && dynamic_cast<S*>(Run()->CurrentState()) != nullptr;
    }
    // Tests the condition before each step, so one that already holds costs no frame. The limit is
    // game time, not wall time: 2 seconds is about 120 frames.
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            Frames(1);
        }
        // The loop ends on a step, so this last look covers what that frame changed.
        return done();
    }
    /// One gem's worth of experience short of level 20, then that gem.
    void ReachLevelTwenty() {
        auto* xp = player->GetComponentInChildren<Player::PlayerXP>(true);
        ASSERT_NE(xp, nullptr);
        // The level is set first because xpToLevel() is read below for the level then in force.
        // Clearing the leftover experience keeps the gain to a single threshold, and the last
        // assertion catches a gain that lands anywhere but on 20.
        xp->level = 19;
        xp->xp = 0;
        xp->GainXP(xp->xpToLevel() + 1);
        ASSERT_EQ(xp->level, 20);
    }
    // Needs a loaded battle, since Run() is dereferenced. Null means the scene has no evolution
    // panel or the panel carries no menu.
    UI::Menu* EvoMenu() const {
        engine::GameObject* go = Run()->gunEvoMenu.get();
        return go ? go->GetComponent<UI::Menu>() : nullptr;
    }
    // The caller must already know that the menu exists and that the entry is in range. Null means
    // the card has no GunEvoUI or the card holds no evolution.
    const GunEvolution* Shown(int entry) const {
        auto* ui = EvoMenu()->GetEntry(entry)->GetComponent<UI::GunEvoUI>();
        return ui ? ui->gunEvolution : nullptr;
    }
    engine::GameObject* Focused() const {
        auto* es = engine::EventSystem::current();
        return es ? es->currentSelectedGameObject() : nullptr;
    }
};

// Both names are file names without folder or extension: "Pistol" becomes data/guns/Pistol.json,
// and the evolution is looked up under data/guns/evolutions/.
struct Pick {
    const char* gun;
    const char* evolution;  // the card the player takes
};

TEST_F(GunEvolutionSceneTest, LevelTwentyOffersTheGunsOwnEvolutionsAndThePickChangesTheGun) {
    const std::vector<Pick> picks = {
        {"Pistol", "PistolBackupBarrel"},      {"Revolver", "RevolverThunderHammer"}, {"Scattergun", "ScattergunScrapLoader"},
        {"Stormlance", "StormlanceChainBolt"}, {"HiveLauncher", "HiveSwarmMind"},     {"Twinfang", "TwinfangSeekerPod"},
    };
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.gun);
        OpenWith(std::string("data/guns/") + pick.gun + ".json");
        // A fatal assertion inside a helper leaves only that helper. Without this check the test
        // would go on with a null player.
        if (HasFatalFailure()) return;
        // The cards are matched to this object by pointer, so the test relies on the database
        // handing out the same object that the gun's own list refers to.
        auto* wanted = engine::AssetDatabase::Load<GunEvolution>(std::string("data/guns/evolutions/") + pick.evolution + ".json");
        ASSERT_NE(wanted, nullptr);
        Player::Gun* gun = player->gun.get();
        StatsHolder& stats = *player->stats;
        PowerupSystem::PlayerPerks* perks = player->playerPerks.get();
        auto* buffs = player->playerBuffs->GetComponent<Buffs::PlayerBuffs>();
        const size_t shootersBefore = gun->shooters.size();
        const size_t buffsBefore = buffs->buffs.size();
        const size_t perksBefore = perks->equippedPerks().size();
        // Starts from the bonuses the player already has, so that only what the evolution adds
        // counts as a change.
        std::vector<StatMod> expected(static_cast<size_t>(StatType::Count));
        for (int i = 0; i < static_cast<int>(StatType::Count); ++i) {
            expected[i].AddFlatBonus(stats[static_cast<StatType>(i)].FlatBonus());
            expected[i].AddMultiplierBonus(stats[static_cast<StatType>(i)].MultiplierBonus());
        }

        ReachLevelTwenty();
        if (HasFatalFailure()) return;
        // No frame has run since the gain, so the state has to change within the GainXP call
        // itself.
        ASSERT_TRUE(InState<GunEvoMenuState>());
        Frames(15);
        Picture(std::string("gun_evolving_") + pick.gun);
        engine::GameObject* panel = Run()->gunEvoPanel.get();
        ASSERT_NE(panel, nullptr) << "the battle places the evolution screen";
        ASSERT_TRUE(WaitFor([&] { return panel->GetComponent<UI::Panel>()->isShown(); }, 2)) << "the screen opens";
        Frames(20);
        Picture(std::string("evolution_screen_") + pick.gun);

        // The three cards show the three evolutions of this gun, each once.
        UI::Menu* menu = EvoMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->entries.size(), 3u);
        std::set<const GunEvolution*> offered;
        // The order of the cards is not assumed. The pick is searched for, and -1 remains if it
        // was not offered, which stops the test before any key is pressed.
        int wantedEntry = -1;
        for (int i = 0; i < 3; ++i) {
            const GunEvolution* e = Shown(i);
            ASSERT_NE(e, nullptr) << "card " << i << " shows an evolution";
            offered.insert(e);
            EXPECT_NE(std::find(gunData->gunEvolutions.begin(), gunData->gunEvolutions.end(), e), gunData->gunEvolutions.end())
                << e->path << " is not the gun's";
            if (e == wanted) wantedEntry = i;
        }
        EXPECT_EQ(offered.size(), 3u);
        ASSERT_GE(wantedEntry, 0);

        // The keyboard: the first card is chosen, the arrows move along, Enter takes it.
        ASSERT_EQ(Focused(), menu->entries[0]->gameObject());
        // One press per card to the right: the third card, entry 2, takes two presses. The frames
        // in between let the menu handle one tap before the next arrives.
        for (int i = 0; i < wantedEntry; ++i) {
            engine::InputSystem::Get().script().Tap("<Keyboard>/rightArrow");
            Frames(3);
        }
        ASSERT_EQ(Focused(), menu->entries[static_cast<size_t>(wantedEntry)]->gameObject());
        engine::InputSystem::Get().script().Tap("<Keyboard>/enter");
        EXPECT_TRUE(WaitFor([&] { return InState<CombatState>(); }, 4)) << "the fight resumes";
        // The pause is a count of flips, so zero shows that each pause made for the screen was
        // also undone.
        EXPECT_EQ(PauseController::_isPaused.GetFlipAmount(), 0);
        EXPECT_EQ(engine::Time::timeScale, 1);

        // Taken as an evolution, not as a powerup.
        ASSERT_EQ(perks->gunEvolutions().size(), 1u);
        EXPECT_EQ(perks->equippedPerks().size(), perksBefore);

        // The gun changed as the data says.
        if (wanted->gunData) {
            // The fixture's gunData still points to the gun chosen at the start, while
            // gun->gunData is what the player holds now.
            EXPECT_EQ(gun->gunData, wanted->gunData) << "the evolved gun is held";
            EXPECT_FALSE(gun->shooters.empty());
            EXPECT_NE(gun->gunObj->name, gunData->model->name) << "its own model";
        } else {
            EXPECT_EQ(gun->gunData, gunData) << "the gun stays";
        }
        size_t addedShooters = 0, addedBuffs = 0;
        std::vector<const std::type_info*> buffKinds;
        for (const auto& effect : wanted->effects) {
            if (dynamic_cast<const PerkSystem::Actions::AddShooterAction*>(effect.action.get())) ++addedShooters;
            if (auto* b = dynamic_cast<const PerkSystem::Actions::ApplyPlayerBuffAction*>(effect.action.get())) {
                ++addedBuffs;
                // Buffs are compared by their dynamic type, in the order of the effects, so the
                // attached buff need not be the very object in the data.
                buffKinds.push_back(&typeid(*b->buff));
            }
        }
        // Counted only when the gun stays. A replacement brings its own shooters, so the earlier
        // count says nothing about it.
        if (!wanted->gunData) {
            EXPECT_EQ(gun->shooters.size(), shootersBefore + addedShooters) << "its shooters were added";
        }
        // Fatal, because the loop below indexes past the old buffs. New ones must stand at the end
        // of the list in effect order.
        ASSERT_EQ(buffs->buffs.size(), buffsBefore + addedBuffs) << "its buffs were attached";
        for (size_t i = 0; i < buffKinds.size(); ++i)
            EXPECT_EQ(typeid(*buffs->buffs[buffsBefore + i]), *buffKinds[i]);
        // Flat changes and multipliers go to separate totals. A multiplier of zero or less adds
        // nothing to the expected bonus.
        for (const StatChange& c : wanted->statChanges) {
            StatMod& want = expected[static_cast<size_t>(c.type)];
            if (c.isFlatMod)
                want.AddFlatBonus(c.flatValue);
            else if (c.value > 0)
                want.AddMultiplierBonus(c.value);
        }
        // Goes through all the stats, not just those the evolution names, so an unintended change
        // to another stat fails too.
        for (int i = 0; i < static_cast<int>(StatType::Count); ++i) {
            EXPECT_EQ(stats[static_cast<StatType>(i)].FlatBonus(), expected[i].FlatBonus()) << "stat " << i;
            EXPECT_FLOAT_EQ(stats[static_cast<StatType>(i)].MultiplierBonus(), expected[i].MultiplierBonus()) << "stat " << i;
        }
    }
}

}  // namespace
}  // namespace kelvane::testing
