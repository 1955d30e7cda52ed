/*
 * Checks how stat changes read as text and how they act on a StatsHolder. Describe joins a
 * localized label to a coloured amount, and the fixture serves the label table from memory so that
 * no resource file decides the wording. The label and scale tests do without the fixture, so the
 * scale test resets the runtime itself at both ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "frontend/localization/LocalizationSystem.h"
#include "stats/StatChange.h"
#include "stats/StatLabels.h"
#include "stats/StatModTransformScale.h"
#include "stats/StatsHolder.h"
#include "testkit/RuntimeTest.h"

namespace kelvane {
namespace {

class StatDescriptionTest : public engine::testkit::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Whatever path is asked for, the same two rows come back. They fill the key and English
        // columns alone, so the expected lines below are the English ones.
        CSVLoader::SetResourceReader([](const std::string&) -> std::optional<std::string> {
            std::string header = "\"key\",\"en\",\"jp\",\"ch\",\"br\",\"tc\",\"ru\",\"sp\",\"gr\",\"pl\",\"it\",\"tr\",\"fr\",\"kr\",\"hu\"";
            return header + "\n\"bullet_damage_label\",\"Damage\"\n\"fire_rate_label\",\"Fire Rate\"\n";
        });
    }
};

TEST_F(StatDescriptionTest, EachChangeIsALabelAndAColouredAmount) {
    struct Case {
        StatChange change;
        std::string line;
    };
    // The bool selects the amount that is shown: true takes the integer, false the fraction as a
    // percentage. The last two rows put their value in the field that is not selected, so the
    // amount is zero.
    const Case cases[] = {
        {{StatType::BulletDamage, true, 3, 0.0f}, "Damage <color=#f5d6c1>+3</color><br>"},
        {{StatType::BulletDamage, true, -2, 0.0f}, "Damage <color=#fd5161>-2</color><br>"},
        {{StatType::FireRate, false, 0, 0.25f}, "Fire Rate <color=#f5d6c1>+25%</color><br>"},
        {{StatType::FireRate, false, 0, -0.2f}, "Fire Rate <color=#fd5161>-20%</color><br>"},
        {{StatType::FireRate, false, 0, 0.53f}, "Fire Rate <color=#f5d6c1>+52%</color><br>"},  // floor in single precision
        {{StatType::BulletDamage, true, 0, 0.5f}, "Damage "},   // zero amount: the label alone
        {{StatType::FireRate, false, 4, 0.0f}, "Fire Rate "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.change.Describe(), c.line);

    // Lines keep the order of the list. Each already ends in its own line break tag, so the
    // closing text follows without a separator.
    EXPECT_EQ(StatChange::Describe({cases[0].change, cases[2].change}, "Hits hard."),
              "Damage <color=#f5d6c1>+3</color><br>Fire Rate <color=#f5d6c1>+25%</color><br>Hits hard.");
}

TEST(StatLabelsTest, EveryStatHasALabelKey) {
    // Comparing sizes catches a stat that was added to the enum without a label.
    EXPECT_EQ(StatLabels::Labels.size(), static_cast<size_t>(StatType::Count));
    EXPECT_EQ(StatLabels::Labels.at(StatType::SummonAttackSpeed), "summon_attack_speed_label");
    EXPECT_EQ(StatLabels::Labels.at(StatType::DodgeCapMod), "dodge_cap_label");
}

TEST(StatModTransformScaleTest, ScaleFollowsTheStatUpToTheCap) {
    engine::Runtime::Get().Reset();
    auto* player = engine::GameObject::Create("player");
    auto* stats = player->AddComponent<StatsHolder>();
    auto* pickupper = engine::GameObject::Create("pickupper");
    auto* capped = engine::GameObject::Create("vision");
    for (auto* go : {pickupper, capped}) {
        auto* scaler = go->AddComponent<StatModTransformScale>();
        scaler->statType = go == pickupper ? StatType::PickupRange : StatType::VisionRange;
        scaler->stats = stats;
        // Both scales are raised by 50 percent, to 1.5. This one has to stop at 1.2, while the
        // other keeps its default limit.
        if (go == capped) scaler->maxScale = 1.2f;
    }
    // Gives the scalers their first frame before any stat changes.
    engine::Runtime::Get().StepFrames(1);

    StatChange{StatType::PickupRange, false, 0, 0.5f}.Apply(*stats);
    StatChange{StatType::VisionRange, false, 0, 0.5f}.Apply(*stats);
    EXPECT_FLOAT_EQ(pickupper->transform()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(pickupper->transform()->localScale().z, 1.5f);
    EXPECT_FLOAT_EQ(capped->transform()->localScale().y, 1.2f);

    // Once destroyed it no longer listens.
    engine::Object::Destroy(pickupper);
    // A frame passes before the listeners are counted, so that the destruction has taken effect.
    engine::Runtime::Get().StepFrames(1);
    StatChange{StatType::PickupRange, false, 0, 0.5f}.Apply(*stats);
    EXPECT_EQ((*stats)[StatType::PickupRange].ChangedEvent.GetListenerCount(), 0);
    engine::Runtime::Get().Reset();
}

}  // namespace
}  // namespace kelvane
