// The generator's pools: building, drawing, prerequisites, repeat counts and removal.
#include <map>

#include "game/perks/PerkScene.h"
#include "powerups/PowerupGenerator.h"

namespace kelvane::PowerupSystem::testing {
namespace {

// Sets up a generator with a small main pool of three plain powerups and one synergy, plus a devil
// pool of one, and checks what is drawn and what stays after each take. InitPowerupPool turns the
// profiles into counted entries and clears the recorded takes; the Remove calls then lower counts,
// and only main-pool takes unlock the synergy. Random draws are judged over many repetitions
// through Offers. The profiles are fixture members that the generator merely points to, so a test
// can change them before building a pool.
class PowerupGeneratorTest : public PerkSystem::testing::PerkScene {
public:
    void SetUp() override {
        // The base scene comes first, before MakePowerup and the player's perks are used.
        PerkScene::SetUp();
        a = MakePowerup("A");
        b = MakePowerup("B");
        c = MakePowerup("C");
        synergy = MakePowerup("Synergy");
        synergy->prereqs = {a, b};
        devil = MakePowerup("Devil");
        main.powerupPool = {a, b, c, synergy};
        devilProfile.powerupPool = {devil};
        engine::GameObject* go = engine::GameObject::Create("Generator");
        // Kept inactive until both profiles are assigned, so the generator does not become active
        // without them.
        go->SetActive(false);
        generator = go->AddComponent<PowerupGenerator>();
        generator->profile = &main;
        generator->devilDealProfile = &devilProfile;
        go->SetActive(true);
    }

    /// How often each powerup is offered over many draws of n.
    std::map<const Powerup*, int> Offers(int draws, int n, const std::vector<PowerupPoolItem>& pool) {
        std::map<const Powerup*, int> seen;
        for (int i = 0; i < draws; ++i) {
            std::vector<Powerup*> set = generator->GetRandom(n, pool);
            for (Powerup* p : set) ++seen[p];
            // Checks every pair in the set with IsSame, which also catches a powerup that is
            // listed in the pool twice.
            for (size_t x = 0; x < set.size(); ++x)
                for (size_t y = x + 1; y < set.size(); ++y) EXPECT_FALSE(set[x]->IsSame(set[y])) << "a repeat in one set";
        }
        return seen;
    }

    Powerup *a, *b, *c, *synergy, *devil;
    PowerupPoolProfile main, devilProfile;
    PowerupGenerator* generator = nullptr;
};

TEST_F(PowerupGeneratorTest, PrereqsAreCheckedAgainstLevelUpTakesOnly) {
    struct Case {
        bool any;
        std::vector<Powerup*> prereqs;
        std::vector<Powerup*> taken;
        bool met;
    };
    generator->InitPowerupPool(3);
    // With no prerequisites, "any" finds nothing that fulfils it and fails, while "all" has
    // nothing left unmet and passes. The {b, a} case shows that the order of takes is irrelevant.
    const std::vector<Case> cases = {
        {true, {}, {a}, false},     {false, {}, {}, true},         {true, {a, b}, {b}, true},
        {false, {a, b}, {b}, false}, {false, {a, b}, {b, a}, true}, {true, {a}, {c}, false},
    };
    for (const Case& k : cases) {
        // Rebuilding clears the takes of the previous case, which would otherwise count towards
        // this one.
        generator->InitPowerupPool(3);
        synergy->anyPrereqFulfill = k.any;
        synergy->prereqs = k.prereqs;
        for (Powerup* t : k.taken) generator->RemoveFromPool(t);
        EXPECT_EQ(generator->PrereqsMet(synergy), k.met);
    }
}

TEST_F(PowerupGeneratorTest, ASynergyIsOfferedOnlyOnceItsPrerequisitesWereTakenAtLevelUps) {
    generator->InitPowerupPool(3);
    // Only a, b and c are eligible, so a draw of three should return exactly them. Indexing the
    // map gives 0 for a powerup that was never seen.
    EXPECT_EQ(Offers(200, 3, generator->powerupPool)[synergy], 0);
    // Taken from a chest, a devil deal or the halo: no pool records it.
    generator->RemoveFromCharacterPool(a);
    generator->RemoveFromDevilPool(b);
    // Having a powerup equipped is not enough: the generator consults its own list of takes, not
    // the player's perks.
    perks->Equip(a);
    perks->Equip(b);
    EXPECT_EQ(Offers(200, 3, generator->powerupPool)[synergy], 0);
    // With a count of 3, both entries stay in the pool after one take, so the synergy now competes
    // as a fourth candidate.
    generator->RemoveFromPool(a);
    generator->RemoveFromPool(b);
    EXPECT_EQ(generator->takenPowerups, (std::vector<const Powerup*>{a, b}));
    EXPECT_GT(Offers(200, 3, generator->powerupPool)[synergy], 0);
}

TEST_F(PowerupGeneratorTest, RepeatCountsDecideWhenAnEntryLeavesItsPool) {
    generator->InitPowerupPool(1);
    ASSERT_EQ(generator->powerupPool.size(), 4u);
    generator->RemoveFromPool(c);
    EXPECT_EQ(generator->powerupPool.size(), 3u) << "count 1: gone after one take";

    generator->InitPowerupPool(3);
    // The entry goes 3, 2, 1 and leaves on the third take, so the size is still 4 before each one.
    for (int take = 1; take <= 3; ++take) {
        EXPECT_EQ(generator->powerupPool.size(), 4u) << "before take " << take;
        generator->RemoveFromPool(c);
    }
    EXPECT_EQ(generator->powerupPool.size(), 3u);
    // The same powerup is recorded once per take, and the take made under the earlier pool is
    // gone.
    EXPECT_EQ(generator->takenPowerups.size(), 3u);

    // Five takes bring -1 down to -6. The count starts below 0 and so never comes down to it,
    // which is the point where an entry leaves.
    for (int i = 0; i < 5; ++i) generator->RemoveFromDevilPool(devil);
    ASSERT_EQ(generator->devilPool.size(), 1u) << "devil deals start at -1 and never leave";
    EXPECT_EQ(generator->devilPool[0].numTimeRepeatable, -6);

    generator->InitPowerupPool(0);
    generator->RemoveFromPool(a);
    EXPECT_EQ(generator->powerupPool.size(), 4u) << "count 0 never runs out";
    EXPECT_TRUE(generator->takenPowerups.size() == 1u) << "a new pool forgets the old takes";

    const size_t taken = generator->takenPowerups.size();
    // A powerup that the main pool does not hold must not be recorded as taken either.
    generator->RemoveFromPool(devil);  // not in the main pool
    EXPECT_EQ(generator->takenPowerups.size(), taken);
}

TEST_F(PowerupGeneratorTest, ADoubleListingDoublesTheWeightAndOneTakeLowersOnlyTheFirstEntry) {
    main.powerupPool = {a, a, b, c};
    generator->InitPowerupPool(2);
    // Four equally likely entries over 3000 single draws give a about 1500 and b about 750, a
    // ratio near 2. The bounds of 1.7 and 2.3 leave room for chance.
    std::map<const Powerup*, int> seen = Offers(3000, 1, generator->powerupPool);
    const double ratio = static_cast<double>(seen[a]) / static_cast<double>(seen[b]);
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.3);
    Offers(200, 3, generator->powerupPool);  // checks no repeat within a set
    generator->RemoveFromPool(a);
    EXPECT_EQ(generator->powerupPool[0].numTimeRepeatable, 1);
    EXPECT_EQ(generator->powerupPool[1].numTimeRepeatable, 2);
    // The addition becomes a separate fifth entry with its own count; it is not merged into the
    // two entries for a.
    generator->AddToPool({a}, 1);
    ASSERT_EQ(generator->powerupPool.size(), 5u);
    EXPECT_EQ(generator->powerupPool.back().powerup, a);
    EXPECT_EQ(generator->powerupPool.back().numTimeRepeatable, 1);
}

TEST_F(PowerupGeneratorTest, ChestsFallBackToTheMainPoolAndDrawsStopAtWhatThePoolCanSupply) {
    PowerupPoolProfile exclusive;
    Powerup* own = MakePowerup("Own");
    exclusive.powerupPool = {own};
    generator->SetCharacterPowerupPool(&exclusive);
    ASSERT_TRUE(generator->characterPool.has_value());
    EXPECT_EQ((*generator->characterPool)[0].numTimeRepeatable, 0) << "before the map set a count";
    generator->InitPowerupPool(2);
    // Set again after the main pool is built, so that the entries take the map's count of 2.
    generator->SetCharacterPowerupPool(&exclusive);
    EXPECT_EQ((*generator->characterPool)[0].numTimeRepeatable, 2);
    EXPECT_EQ(generator->GetRandomCharacterProfile(1), std::vector<Powerup*>{own});
    // The character pool holds one powerup and two are wanted, so the whole set comes from the
    // main pool instead of being topped up.
    std::vector<Powerup*> two = generator->GetRandomCharacterProfile(2);
    ASSERT_EQ(two.size(), 2u);
    for (Powerup* p : two) EXPECT_NE(p, own) << "too small a character pool: the main pool";

    generator->characterPool.reset();
    std::vector<Powerup*> fallback = generator->GetRandomCharacterProfile(1);
    ASSERT_EQ(fallback.size(), 1u);
    generator->RemoveFromCharacterPool(fallback[0]);
    EXPECT_EQ(generator->powerupPool.size(), 4u);
    EXPECT_EQ(generator->powerupPool[0].numTimeRepeatable, 2) << "the chest's take lowers no count";

    // Three eligible powerups (the synergy is not): a draw of five gives three.
    EXPECT_EQ(generator->GetRandom(5).size(), 3u);
    // Asking for three from a pool of one returns that one, without repeats or empty slots.
    EXPECT_EQ(generator->GetRandomDevilProfile(3), std::vector<Powerup*>{devil});
    EXPECT_TRUE(generator->GetRandom(3, {}).empty());
}

TEST_F(PowerupGeneratorTest, OnlyOneGeneratorLivesAndEachCreationClearsTheRerollFlag) {
    EXPECT_EQ(PowerupGenerator::Instance.get(), generator);
    PowerupGenerator::CanReroll = true;
    // A Ref turns false once its object is destroyed; a raw pointer could not be tested after
    // that.
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
    second->AddComponent<PowerupGenerator>();
    EXPECT_FALSE(PowerupGenerator::CanReroll);
    // Destruction is checked only after a frame has run, here and for the first generator below.
    Frame();
    EXPECT_EQ(PowerupGenerator::Instance.get(), generator);
    EXPECT_FALSE(second) << "the newcomer destroyed itself";
    engine::Object::Destroy(generator->gameObject());
    Frame();
    EXPECT_EQ(PowerupGenerator::Instance.get(), nullptr);
}

}  // namespace
}  // namespace kelvane::PowerupSystem::testing
