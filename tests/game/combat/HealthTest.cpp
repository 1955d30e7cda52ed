// Typed and untyped damage: the two tweak rounds, flooring, clamping, and the order of
// death and kill announcements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Health.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "stats/MultValueModifier.h"

using namespace kelvane;

namespace {


// Checks how Health applies damage, healing and changes of the maximum on one bare object. SetUp
// hooks recorders to three notifications and three delegates, and each test calls Health and
// compares what was recorded. onDeath and the notifications write to the same posts list, which is
// what makes their order visible. SetUp and TearDown reset the runtime, so no object carries over
// between tests. The last test stands apart and ties the damage types to their numbers, names and
// notifications.
class HealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Get().Reset();
        go = engine::GameObject::Create("enemy");
        health = go->AddComponent<Health>();
        // The maximum is set after the component was added, so HP does not match it yet. Switching
        // the object off and on below fills it to 5.
        health->_maxHP = 5;
        go->SetActive(false);
        go->SetActive(true);  // enabling fills HP from the maximum
        // Kills are watched for bullets only, so a typed kill by another damage type would not
        // show up in posts.
        for (const std::string* n : {&Health::TypeDamageKillEvent(DamageType::Bullet), &Health::DeathEvent, &Health::TookDamageEvent}) {
            names.push_back(*n);
        }
        for (size_t i = 0; i < names.size(); ++i) {
            // Each handler gets the address of its own key as identity, so the three stay
            // distinct. The index is captured by value because the loop variable is gone when a
            // post arrives.
            handlers.emplace_back(&keys[i], [this, i](engine::Object*, NotificationArg arg) {
                posts.push_back(names[i]);
                // An argument that is no int gives null here and leaves tookDamage as it was.
                if (int* v = arg.As<int>()) tookDamage = *v;
            });
            AddObserver(this, handlers.back(), names[i]);
        }
        health->onDeath.AddListener(engine::Delegate<>(&deathKey, [this] { posts.push_back("onDeath"); }));
        health->onHurt.AddListener(engine::Delegate<int>(&hurtKey, [this](int n) { hurts.push_back(n); }));
        health->onHeal.AddListener(engine::Delegate<int>(&healKey, [this](int n) { heals.push_back(n); }));
    }
    void TearDown() override {
        // The observers capture this, so they are removed with the same handler and name before
        // the fixture goes away.
        for (size_t i = 0; i < names.size(); ++i) RemoveObserver(this, handlers[i], names[i]);
        engine::Runtime::Get().Reset();
    }

    engine::GameObject* go = nullptr;
    Health* health = nullptr;
    std::vector<std::string> names;
    std::vector<NotificationHandler> handlers;
    int keys[3] = {};
    int deathKey = 0, hurtKey = 0, healKey = 0;
    std::vector<std::string> posts;
    std::vector<int> hurts, heals;
    // Starts at -1, a value no accepted hit reports, so a missing damage post can't look like a
    // hit of 0.
    int tookDamage = -1;
};

}  // namespace

TEST_F(HealthTest, LethalHitAnnouncesKillThenDeathThenTheUnclampedDamage) {
    ASSERT_EQ(health->HP, 5);
    health->TakeDamage(DamageType::Bullet, 10, 1.0f);
    EXPECT_EQ(health->HP, 0);
    EXPECT_EQ(posts, (std::vector<std::string>{"onDeath", "Health.BulletDamageKill", "Health.DeathEvent", "Health.TookDamageEvent"}));
    // The report carries the full 10 although only 5 HP were left to lose, and so does the hurt
    // count below.
    EXPECT_EQ(tookDamage, 10);
    EXPECT_EQ(hurts, std::vector<int>{10});
    posts.clear();
    // Once dead, all three ways to lose health must stay silent, or listeners would count one
    // death several times.
    health->TakeDamage(DamageType::Bullet, 10, 1.0f);  // already dead
    health->HPChange(-3);
    health->AutoKill(true);
    EXPECT_TRUE(posts.empty());
}

TEST_F(HealthTest, DamageGoesThroughTypedThenGeneralTweakAndIsFloored) {
    std::vector<std::string> order;
    int k1 = 0, k2 = 0;
    NotificationHandler typed(&k1, [&](engine::Object*, NotificationArg a) {
        order.push_back("typed");
        // The observer changes the damage by adding a modifier to the list in the argument. Health
        // works out the value after the post.
        a.As<ValueModifierList>()->push_back(std::make_unique<MultValueModifier>(0, 2.0f));
    });
    // Adds no modifier and only notes its turn, so the numbers below come from the typed doubling
    // and the multiplier of the hit.
    NotificationHandler general(&k2, [&](engine::Object*, NotificationArg) { order.push_back("general"); });
    AddObserver(this, typed, "Health.TweakBurnDamage");
    AddObserver(this, general, Health::TweakDamageEvent);
    health->_maxHP = 100;
    health->HP = 100;
    health->TakeDamage(DamageType::Burn, 3, 1.5f);  // 3 x2 = 6, x1.5 = 9
    EXPECT_EQ(health->HP, 91);
    health->TakeDamage(DamageType::Bullet, 3, 1.5f);  // floor(4.5) = 4, no typed observer
    EXPECT_EQ(health->HP, 87);
    // The burn hit passes both rounds, typed first. The bullet hit reaches only the general one,
    // since the typed observer listens for burns.
    EXPECT_EQ(order, (std::vector<std::string>{"typed", "general", "general"}));
    // Both handlers refer to locals of this test and must be gone before it returns.
    RemoveObserver(this, typed, "Health.TweakBurnDamage");
    RemoveObserver(this, general, Health::TweakDamageEvent);
}

TEST_F(HealthTest, HealsPassTheGeneralTweakAndAreReportedEvenAtFullHealth) {
    int k = 0;
    NotificationHandler doubler(&k, [&](engine::Object*, NotificationArg a) {
        a.As<ValueModifierList>()->push_back(std::make_unique<MultValueModifier>(0, 2.0f));
    });
    health->HPChange(5);  // full already
    // The heal reports the 5 that was asked for, though no HP was gained.
    EXPECT_EQ(heals, std::vector<int>{5});
    EXPECT_EQ(health->HP, 5);
    // A change of 0 counts neither as a heal nor as a hurt.
    health->HPChange(0);
    EXPECT_EQ(heals.size(), 1u);
    EXPECT_TRUE(hurts.empty());
    AddObserver(this, doubler, Health::TweakDamageEvent);
    health->HPChange(-2);  // doubled to -4
    EXPECT_EQ(health->HP, 1);
    // HPChange reports a loss with its sign, -4, while TakeDamage reports a positive amount. A
    // listener to onHurt has to cope with both.
    EXPECT_EQ(hurts, std::vector<int>{-4});
    health->HPChange(2);  // doubled to +4 as well
    // 1 + 4 fills the health exactly to its maximum of 5.
    EXPECT_EQ(health->HP, 5);
    EXPECT_EQ(heals, (std::vector<int>{5, 4}));
    health->HPChange(-3);  // -6, through zero
    EXPECT_EQ(posts, (std::vector<std::string>{"onDeath", "Health.DeathEvent"}));  // no typed kill, no damage post
    RemoveObserver(this, doubler, Health::TweakDamageEvent);
}

TEST_F(HealthTest, InvincibilityBlocksDamageButNotHeals) {
    int prevented = 0;
    int k = 0;
    health->onDamagePrevented.AddListener(engine::Delegate<>(&k, [&] { ++prevented; }));
    health->isInvincible.Flip();
    health->TakeDamage(DamageType::Bullet, 3, 1);
    health->HPChange(-3);
    EXPECT_EQ(health->HP, 5);
    // Both TakeDamage and a negative HPChange count as prevented.
    EXPECT_EQ(prevented, 2);
    // Set directly to make room for a heal, which must still get through while invincible: 2 + 2 =
    // 4.
    health->HP = 2;
    health->HPChange(2);
    EXPECT_EQ(health->HP, 4);
    health->isInvincible.UnFlip();
    health->TakeDamage(DamageType::Bullet, 3, 1);
    EXPECT_EQ(health->HP, 1);
}

TEST_F(HealthTest, NegativeDamageIsRefusedWithAWarning) {
    engine::LogCapture log;
    health->TakeDamage(DamageType::Bullet, -1, 1);
    // The negative value must not turn into a heal or any other change.
    EXPECT_EQ(health->HP, 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Cannot take negative damage."));
}

TEST_F(HealthTest, ChangingTheMaximumRaisesClampsOrKills) {
    health->_maxHP = 10;
    health->HP = 10;
    health->SetMaxHP(15);
    // HP was full at 10, and raising the maximum by 5 brings it to 15.
    EXPECT_EQ(health->HP, 15);
    health->SetMaxHP(4);
    // Lowering the maximum below the current HP cuts HP to the new limit.
    EXPECT_EQ(health->HP, 4);
    // A maximum of 0 leaves no health and counts as a death, though only the delegate hears of it.
    health->SetMaxHP(0);
    EXPECT_EQ(health->HP, 0);
    EXPECT_EQ(posts, std::vector<std::string>{"onDeath"});  // no death notification
}

TEST_F(HealthTest, ReEnablingRestoresFullHealth) {
    health->TakeDamage(DamageType::Bullet, 5, 1);
    ASSERT_TRUE(health->isDead());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(health->HP, 5);
    posts.clear();
    health->TakeDamage(DamageType::Bullet, 5, 1);
    // The second death must be announced again, so enabling has to clear the dead state as well as
    // refill HP. Pooled objects that are reused depend on this.
    EXPECT_EQ(std::count(posts.begin(), posts.end(), "Health.DeathEvent"), 1);
}

// Content names the damage types and perks listen for the notifications by name, so
// every value keeps its number, its name and both notification names.
TEST(DamageTypeTest, EveryTypeKeepsItsNumberContentNameAndNotificationNames) {
    struct Case {
        int value;
        const char* name;
    };
    const Case cases[] = {{0, "None"},    {1, "Bullet"}, {2, "Smite"}, {3, "Burn"},  {4, "Thunder"},
                          {5, "Curse"},   {6, "Glare"},  {7, "Gale"},  {8, "Summon"}};
    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(DamageType));
    ASSERT_NE(info, nullptr);
    // Comparing the counts catches a type that was added to the enum but not to this table.
    EXPECT_EQ(info->values.size(), std::size(cases)) << "no type more or fewer than these";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto type = static_cast<DamageType>(c.value);
        EXPECT_EQ(DamageTypeName(type), c.name);
        // The reverse lookup, from name to number, must agree with the table too, since content
        // refers to types by name.
        const int* value = info->ValueOf(c.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, c.value);
        EXPECT_EQ(Health::TweakTypeDamageEvent(type), std::string("Health.Tweak") + c.name + "Damage");
        EXPECT_EQ(Health::TypeDamageKillEvent(type), std::string("Health.") + c.name + "DamageKill");
    }
    // The two values just outside the range, -1 and 9, must give empty strings and not read past
    // the names.
    for (int outside : {-1, static_cast<int>(std::size(cases))}) {
        EXPECT_EQ(DamageTypeName(static_cast<DamageType>(outside)), "");
        EXPECT_EQ(Health::TweakTypeDamageEvent(static_cast<DamageType>(outside)), "");
        EXPECT_EQ(Health::TypeDamageKillEvent(static_cast<DamageType>(outside)), "");
    }
}
