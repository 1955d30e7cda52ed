// The perk effect: subscription, action initialisation and the activation limit.
#include "game/perks/PerkScene.h"
#include "perks/triggers/PlayerEventTriggers.h"
#include "perks/triggers/TimeTriggers.h"

namespace kelvane::PerkSystem::testing {
namespace {

class PerkEffectTest : public PerkScene {};

TEST_F(PerkEffectTest, ActivationLimitCapsTheActionWhateverTheTriggerDoes) {
    struct Case {
        bool limitActivations;
        int32_t limit;
        int expected;
    };
    // Five shots go into each case. The limit of 1 in the first row is ignored because the flag is
    // off, so all five activate; with the flag on, 3 lets three through and 0 lets none through,
    // so zero does not mean unlimited.
    for (const Case c : {Case{false, 1, 5}, Case{true, 1, 1}, Case{true, 3, 3}, Case{true, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "limited " << c.limitActivations << " limit " << c.limit);
        CountingAction* action = nullptr;
        PerkEffect effect = Effect(std::make_unique<Triggers::OnShootTrigger>(), &action);
        effect.limitActivations = c.limitActivations;
        effect.limit = c.limit;
        effect.Equip(player);
        for (int i = 0; i < 5; ++i) gun->OnShoot.Invoke();
        EXPECT_EQ(action->count(), c.expected);
        // Activations are tallied only while the limit is on: the unlimited case runs the action
        // five times and still leaves the tally at 0.
        EXPECT_EQ(effect._activations, c.limitActivations ? c.expected : 0);
        effect.UnEquip(player);
    }
}

TEST_F(PerkEffectTest, EquipSubscribesAndInitialisesOnceButAlwaysLetsTheTriggerListen) {
    CountingAction* action = nullptr;
    PerkEffect effect = Effect(std::make_unique<Triggers::InstantTrigger>(), &action);
    EXPECT_FALSE(effect._subscribed);
    effect.Equip(player);
    // The second Equip adds no listener and runs no second Init, yet it still calls the trigger's
    // OnEquip, so the counts below are 1 init, 2 activations and 1 listener.
    effect.Equip(player);
    EXPECT_TRUE(effect._subscribed);
    EXPECT_EQ(action->inits, 1);
    EXPECT_EQ(action->count(), 2) << "the instant trigger fires inside every OnEquip";
    EXPECT_EQ(action->targets, std::vector<engine::GameObject*>(2, playerObject));
    EXPECT_EQ(effect.trigger->Triggered.GetListenerCount(), 1);

    effect.UnEquip(player);
    EXPECT_FALSE(effect._subscribed);
    EXPECT_EQ(effect.trigger->Triggered.GetListenerCount(), 0);
    effect.trigger->RaiseTrigger(playerObject);  // nobody listens: nothing happens
    EXPECT_EQ(action->count(), 2);
}

}  // namespace
}  // namespace kelvane::PerkSystem::testing
