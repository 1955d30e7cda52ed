// The bot in the test arena, with the field arranged around it: it walks to a gem
// when nothing threatens it and leaves one lying in a pack, takes the level-up card
// its plan scores best, and presses the skill when it is hemmed in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "autoplay/AutoplayBot.h"
#include "autoplay/BuildPlan.h"
#include "combat/pools/ObjectPooler.h"
#include "core/run/CombatState.h"
#include "core/run/GameController.h"
#include "core/run/PowerupMenuState.h"
#include "enemies/BossSpawner.h"
#include "enemies/HordeSpawner.h"
#include "enemies/ai/AIComponent.h"
#include "enemies/ai/AIController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/EventSystem.h"
#include "player/PlayerController.h"
#include "player/PlayerXP.h"
#include "powerups/PlayerPerks.h"
#include "powerups/Powerup.h"
#include "testkit/game/BattleTest.h"
#include "ui/DataUIBinding.h"

using namespace kelvane;
using engine::GameObject;
using engine::Vector3;

namespace {

// Puts the autoplay bot into a running fight whose enemies have been cleared, places gems and
// dummies around the player and watches what the bot does through the input script. The fixture
// reaches the fight and empties the field; each test then builds a small situation, connects a
// fresh bot as the input driver, steps frames and disconnects it. Results are read from the game,
// such as XP, card counts and input events. A bot is a local of its test, so the driver must be
// released before the bot goes out of scope.
constexpr float kDt = 1.0f / 60;

// Gives the tests an arena with the player found, the object pool at hand and nothing on the field
// that they did not place.
class BotTest : public testkit::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        // A fatal assertion leaves just the function it is in, so the failure has to be checked
        // here before going on with a half-built arena.
        if (HasFatalFailure()) return;
        testkit::ReachTheFight(kDt);
        if (HasFatalFailure()) return;
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        pool = ObjectPooler::SharedInstance.get();
        ASSERT_NE(pool, nullptr);
        // A field of our own making: no horde arrives and the arena's enemies leave.
        for (auto* s : engine::Runtime::Get().FindObjectsOfType<HordeSpawner>()) s->SetEnabled(false);
        for (auto* s : engine::Runtime::Get().FindObjectsOfType<BossSpawner>()) s->SetEnabled(false);
        // Switching off the spawners stops new arrivals; the enemies already present have to be
        // put away separately.
        for (AIComponent* ai : AIController::enemies()) ai->gameObject()->SetActive(false);
    }
    void TearDown() override {
        // A failed ASSERT skips the release at the end of a test. The driver would then refer to a
        // destroyed bot if the arena stepped another frame.
        script().SetDriver(nullptr);
        ArenaTest::TearDown();
    }
    void Drive(Autoplay::AutoplayBot& bot) {
        // The bot is captured by reference, so it has to outlive the driver.
        script().SetDriver([&bot](engine::InputScript& in) { bot.Drive(in); });
    }
    Vector3 PlayerAt() const { return player->transform()->position(); }
    // Takes an object from the pool and activates it at the given spot. On an empty result it
    // records a failure and returns null, which the caller must handle.
    GameObject* Place(const std::string& tag, Vector3 at) {
        GameObject* go = pool->GetPooledObject(tag);
        EXPECT_NE(go, nullptr) << tag;
        if (!go) return nullptr;
        // Moved before activation, so that whatever reacts to the object becoming active finds it
        // in its place.
        go->transform()->SetPosition(at);
        go->SetActive(true);
        return go;
    }
    GameObject* Dummy(Vector3 at) {
        GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/DummyEnemy.json");
        EXPECT_NE(tpl, nullptr);
        if (!tpl) return nullptr;
        // Registers the template under its own name, the tag Place then asks for.
        pool->AddObject(tpl->name, tpl, 8, true);
        return Place(tpl->name, at);
    }
    // Measures in the x-y plane and ignores z, so a difference in depth does not count as
    // distance.
    static float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Looked up afresh on each call, as the state changes while frames run. Needs a GameController
    // in the scene.
    static State* RunState() { return engine::FindObjectOfType<GameController>()->CurrentState(); }

    GameObject* player = nullptr;
    ObjectPooler* pool = nullptr;
};

TEST_F(BotTest, ItWalksToAGemOnAQuietFieldAndLeavesOneInAPack) {
    struct Case {
        const char* what;
        int pack;  // dummies standing round the gem
        bool collected;
    };
    const Case cases[] = {{"alone", 0, true}, {"in a pack of five", 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Out of the pick-up range, well inside what the bot sees.
        const Vector3 gemAt = PlayerAt() + Vector3{5, 0, 0};
        GameObject* gem = Place("Gem", gemAt);
        ASSERT_NE(gem, nullptr);
        std::vector<GameObject*> pack;
        for (int i = 0; i < c.pack; ++i) {
            // Spreads the pack evenly over a full turn: five dummies stand 72 degrees apart, each
            // 1.2 from the gem.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(c.pack);
            pack.push_back(Dummy(gemAt + Vector3{1.2f * std::cos(a), 1.2f * std::sin(a), 0}));
        }
        auto* xp = player->GetComponent<Player::PlayerXP>();
        const float xpBefore = xp->xp;
        // Two frames without a bot prove the gem is not simply picked up from where the player
        // stands.
        engine::Runtime::Get().StepFrames(2, kDt);
        ASSERT_TRUE(gem->activeInHierarchy()) << "the gem was in reach without a step";

        Autoplay::AutoplayBot bot(5);
        Drive(bot);
        float closest = 1e9f;
        // Lasts 300 frames, or 5 s, at most. It ends early once the gem is collected or has become
        // a child of the player, which marks it as caught and flying in.
        for (int f = 0; f < 5 * 60 && gem->activeInHierarchy() && gem->transform()->parent() != player->transform(); ++f) {
            engine::Runtime::Get().StepFrames(1, kDt);
            closest = std::min(closest, Distance(PlayerAt(), gemAt));
        }
        // Half a second lets a caught gem arrive; the XP is checked after that.
        engine::Runtime::Get().StepFrames(30, kDt);  // the flight in
        // The bot is destroyed at the end of this pass, so it is disconnected first.
        script().SetDriver(nullptr);
        if (c.collected) {
            EXPECT_FALSE(gem->activeInHierarchy());
            EXPECT_GT(xp->xp, xpBefore);
        } else {
            EXPECT_TRUE(gem->activeInHierarchy());
            EXPECT_EQ(xp->xp, xpBefore);
            // Not even close: the pack stands within 1.2 of the gem.
            EXPECT_GT(closest, 3.0f);
        }
        // Clears the field for the next case, where leftover dummies would count as a threat.
        for (GameObject* d : pack)
            if (d) d->SetActive(false);
        gem->SetActive(false);
    }
}

TEST_F(BotTest, ItTakesTheCardItsPlanScoresBest) {
    const auto* shipped = engine::AssetDatabase::Load<Autoplay::BuildPlan>("data/autoplay/BuildPlan.json");
    ASSERT_NE(shipped, nullptr);
    // The same plan turned round: what the shipped one wants most, this one wants least.
    Autoplay::BuildPlan opposite;
    // Negating the weights reverses the preference, so a bot that ignored its plan could hardly
    // satisfy both cases. The repeat factor is copied with its sign unchanged.
    for (Autoplay::StatWeight w : shipped->statWeights) opposite.statWeights.push_back({w.stat, -w.weight});
    opposite.effectWeight = -shipped->effectWeight;
    opposite.synergyWeight = -shipped->synergyWeight;
    opposite.repeatFactor = shipped->repeatFactor;
    struct Case {
        const char* what;
        const Autoplay::BuildPlan* plan;
    };
    const Case cases[] = {{"the shipped plan", shipped}, {"the opposite plan", &opposite}};
    auto* xp = player->GetComponent<Player::PlayerXP>();
    auto* perks = player->GetComponentInChildren<PowerupSystem::PlayerPerks>();
    ASSERT_NE(perks, nullptr);
    int pickedOffTheFirstCard = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Autoplay::BotSettings settings;
        settings.plan = c.plan;
        Autoplay::AutoplayBot bot(9, settings);
        Drive(bot);
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            // One point more than the next level needs, to bring up the level-up menu without a
            // fight.
            xp->GainXP(Player::PlayerXP::XPNeededFor(xp->level + 1) + 1);
            // The cards come up (the menu keeps the last level's cards until it draws anew).
            std::vector<PowerupSystem::Powerup*> offered;
            // Runs parallel to the offered cards and keeps how often each was taken before this
            // pick.
            std::vector<int> takenBefore;
            for (int f = 0; f < 10 * 60 && offered.empty(); ++f) {
                engine::Runtime::Get().StepFrames(1, kDt);
                auto* menu = dynamic_cast<PowerupMenuState*>(RunState());
                const GameObject* focused = engine::EventSystem::current()->currentSelectedGameObject();
                // Being in the menu state is not enough: the choices are read once a visible card
                // holds the focus.
                if (menu && focused && focused->activeInHierarchy() &&
                    focused->GetComponent<UI::DataUIBinding<PowerupSystem::Powerup*>>())
                    offered = menu->powerupChoices;
            }
            ASSERT_FALSE(offered.empty());
            float best = -1e9f;
            for (auto* card : offered) {
                takenBefore.push_back(perks->TakeCount(card));
                // The score depends on how often a card was already taken, so it is computed
                // before the bot picks.
                best = std::max(best, c.plan->Score(*card, perks->TakeCount(card)));
            }
            // The bot picks and the fight goes on.
            engine::testkit::RunFramesUntil([] { return dynamic_cast<CombatState*>(RunState()) != nullptr; }, 20 * 60, kDt);
            ASSERT_NE(dynamic_cast<CombatState*>(RunState()), nullptr);
            // The pick is the card whose count rose by one: counts of 0, 1, 0 that become 0, 2, 0
            // give index 1. It stays -1 if none rose.
            int taken = -1;
            for (size_t i = 0; i < offered.size(); ++i)
                if (perks->TakeCount(offered[i]) == takenBefore[i] + 1) taken = static_cast<int>(i);
            ASSERT_GE(taken, 0) << "none of the offered cards was taken";
            // Compares scores rather than cards, so either of two equally good cards is accepted.
            // It uses the count from before the pick, as the best score did.
            EXPECT_FLOAT_EQ(c.plan->Score(*offered[taken], takenBefore[taken]), best) << offered[taken]->path;
            // Adds 1 when the pick was not the first card.
            pickedOffTheFirstCard += taken != 0;
        }
        script().SetDriver(nullptr);
    }
    // The picks walked along the row, not only took what was focused first.
    EXPECT_GT(pickedOffTheFirstCard, 0);
}

TEST_F(BotTest, ItPressesTheSkillWhenHemmedInAndNotOnAQuietField) {
    auto* input = player->GetComponent<Player::PlayerController>()->playerInput.get();
    ASSERT_NE(input, nullptr);
    // Stays null when the input has no action asset, which the next check reports.
    engine::InputAction* skill = input->actions ? input->actions->FindAction("Skill") : nullptr;
    ASSERT_NE(skill, nullptr);
    int presses = 0;
    // Counts on the player's own action, so a press registers when it has passed through the input
    // system, not when the bot merely decides on it.
    engine::Subscription counting = skill->performed.Subscribe([&presses](engine::InputAction::CallbackContext&) { ++presses; });
    struct Case {
        const char* what;
        int ring;  // dummies close round the player
        bool pressed;
    };
    const Case cases[] = {{"a quiet field", 0, false}, {"hemmed in by six", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from zero in each case, to match the count of the new bot.
        presses = 0;
        std::vector<GameObject*> ring;
        for (int i = 0; i < c.ring; ++i) {
            // Six dummies stand 60 degrees apart at 2.2 from the player, which also leaves 2.2
            // between neighbours.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(c.ring);
            ring.push_back(Dummy(PlayerAt() + Vector3{2.2f * std::cos(a), 2.2f * std::sin(a), 0}));
        }
        Autoplay::AutoplayBot bot(3);
        Drive(bot);
        // 90 frames give the bot 1.5 s to react.
        engine::Runtime::Get().StepFrames(90, kDt);
        script().SetDriver(nullptr);
        if (c.pressed)
            EXPECT_GE(presses, 1);
        else
            EXPECT_EQ(presses, 0);
        // The bot's own tally must agree with the events: a press it counts but the action misses
        // would show here.
        EXPECT_EQ(presses, bot.skillPresses());
        for (GameObject* d : ring)
            if (d) d->SetActive(false);
    }
}

}  // namespace
