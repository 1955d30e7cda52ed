// The warden's ward in the battle scene: the ring round her shows while it is up,
// goes with a crack when it turns a blow aside, and lights again with a chime.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "frontend/audio/SoundEffectSO.h"
#include "player/PlayerHealth.h"
#include "player/PreventDamage.h"
#include "CharacterBattle.h"

namespace kelvane::Player::testing {
namespace {

using WardTest = CharacterBattle;

TEST_F(WardTest, TheRingShowsWhileTheWardIsUpAndGoesWhenItBreaks) {
    StartAs("Warden");
    // A failed ASSERT inside StartAs returns only from StartAs, so without this check the test
    // would run on with a null player.
    if (HasFatalFailure()) return;
    auto* shield = player->GetComponentInChildren<PreventDamage>(true);
    ASSERT_NE(shield, nullptr);
    engine::Transform* ring = shield->transform()->Find("Ward");
    ASSERT_NE(ring, nullptr);
    auto* look = ring->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->sprite, nullptr);
    // The ring counts as hidden whether its object, a parent or just its renderer is switched off.
    auto shown = [&] { return ring->gameObject()->activeInHierarchy() && look->enabled(); };
    auto heard = [](const char* name) { return SoundEffectSO::SoundsPlaying[name]; };

    ASSERT_TRUE(shield->isActive());
    EXPECT_TRUE(shown()) << "the ward is up from the start of the fight";

    GameObject* biter = GameObject::Create("Biter");
    biter->tag = "Enemy";
    const int hp = health->hp();
    const int breaksBefore = heard("WardBreak");
    // No frame is stepped between this call and the checks below, so the ring and the cue must
    // both change within Contact itself.
    health->Contact(biter);
    EXPECT_EQ(health->hp(), hp) << "the ward took the blow";
    EXPECT_FALSE(shown()) << "the ring goes the moment the ward breaks";
    EXPECT_EQ(heard("WardBreak"), breaksBefore + 1);

    const float recharge = shield->finalCooldown();
    ASSERT_GT(recharge, 1.0f);
    // Counts game time from the break and runs on through both loops: with a recharge of 10 s, the
    // first stops at about 5 s and the second gives up at about 12 s.
    float t = 0;
    while (t < recharge * 0.5f) t += Step();
    EXPECT_FALSE(shield->isActive());
    EXPECT_FALSE(shown()) << "no ring while it recharges";

    // Read while the ward is still down, so the one chime expected below can only come from this
    // recharge.
    const int chimesBefore = heard("WardUp");
    while (!shield->isActive() && t < recharge + 2) t += Step();
    ASSERT_TRUE(shield->isActive()) << "the ward never recharged";
    EXPECT_TRUE(shown()) << "the ring is back with the ward";
    EXPECT_EQ(heard("WardUp"), chimesBefore + 1);

    health->Contact(biter);
    EXPECT_EQ(health->hp(), hp);
    EXPECT_FALSE(shown()) << "the recharged ward breaks the same way";
}

}  // namespace
}  // namespace kelvane::Player::testing
