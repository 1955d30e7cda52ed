// Damage numbers that stay readable in a crowd: quick hits on one monster add into its
// number, a crowded screen takes no more numbers, and the player can switch them off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamagePopupSpawner.h"
#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/WorldTextPopup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/WorldText.h"
#include "fx/FeedbackOptions.h"
#include "testkit/game/BattleTest.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;

class DamageNumberTest : public testkit::FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        if (HasFatalFailure()) return;
        tank = engine::AssetDatabase::LoadTemplate("templates/enemies/Tank.json");
        ASSERT_NE(tank, nullptr);
    }

    // A monster far from the fight, as the battle's templates make it.
    Health* Monster(float x) {
        GameObject* go = engine::Instantiate(tank, engine::Vector3{x, 40, 0}, 0);
        return go->GetComponent<Health>();
    }
    static std::vector<WorldTextPopup*> Shown() {
        std::vector<WorldTextPopup*> out;
        for (auto& go : ObjectPooler::SharedInstance->GetAllPooledObjects("DamageNumber"))
            if (go->activeInHierarchy()) out.push_back(go->GetComponent<WorldTextPopup>());
        return out;
    }
    static std::string Text(WorldTextPopup* p) { return p->tmp->text; }

    GameObject* tank = nullptr;
};

TEST_F(DamageNumberTest, QuickHitsOnOneMonsterAddIntoOneNumberAndLaterHitsShowAnew) {
    ASSERT_EQ(WorldTextPopup::LiveCount(), 0) << "no number is counted up before the fight shows one";
    Health* m = Monster(0);
    const float window = m->GetComponent<DamagePopupSpawner>()->mergeWindow;
    ASSERT_GT(window, 0.1f);
    for (int i = 0; i < 6; ++i) {
        m->HPChange(-3);
        Step(2);
    }
    std::vector<WorldTextPopup*> shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << "six quick hits, one number";
    EXPECT_EQ(Text(shown[0]), "18");
    EXPECT_EQ(WorldTextPopup::LiveCount(), 1);

    // Each hit renews the number, so a steady stream keeps one number up for longer
    // than a number lives.
    WorldTextPopup* number = shown[0];
    const int gap = static_cast<int>(window / 0.02f) - 2;
    for (float t = 0; t < 3 * number->lifetime; t += gap * 0.02f) {
        Step(gap);
        m->HPChange(-2);
        ASSERT_EQ(Shown(), std::vector<WorldTextPopup*>{number});
    }
    Step(static_cast<int>(window / 0.02f) + 2);
    m->HPChange(-5);  // after a pause: a number of its own
    shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Text(m->GetComponent<DamagePopupSpawner>()->shownPopup()), "5");

    Health* other = Monster(4);  // another monster never adds into this one's number
    other->HPChange(-7);
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Text(other->GetComponent<DamagePopupSpawner>()->shownPopup()), "7");
}

TEST_F(DamageNumberTest, ACrowdedScreenTakesNoNewNumberUntilOneIsGone) {
    Health* first = Monster(0);
    const int limit = first->GetComponent<DamagePopupSpawner>()->crowdLimit;
    ASSERT_GT(limit, 8);
    std::vector<Health*> crowd{first};
    for (int i = 1; i < limit + 10; ++i) crowd.push_back(Monster(static_cast<float>(i)));
    for (Health* h : crowd) h->HPChange(-1);
    EXPECT_EQ(static_cast<int>(Shown().size()), limit);
    EXPECT_EQ(WorldTextPopup::LiveCount(), limit);
    // Those shown still gather their own hits.
    first->HPChange(-4);
    EXPECT_EQ(Text(first->GetComponent<DamagePopupSpawner>()->shownPopup()), "5");
    // Once the numbers have risen away, there is room again.
    Step(60);
    EXPECT_EQ(WorldTextPopup::LiveCount(), 0);
    crowd.back()->HPChange(-2);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(DamageNumberTest, SwitchedOffInThePreferencesNoNumberShows) {
    engine::Preferences::SetInt(FeedbackOptions::DamageNumbersKey, 0);
    FeedbackOptions::Apply();
    Health* m = Monster(0);
    m->HPChange(-9);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(m->HP, m->maxHP() - 9) << "the hit itself still lands";
    FeedbackOptions::SetDamageNumbers(true);
    EXPECT_EQ(engine::Preferences::GetInt(FeedbackOptions::DamageNumbersKey, 0), 1);
    m->HPChange(-1);
    EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
}  // namespace kelvane::testing
