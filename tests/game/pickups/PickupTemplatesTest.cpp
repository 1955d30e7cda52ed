// The pickup templates in content work as authored: pooled copies of the gem fly in and
// feed the experience, and the chest sprays pooled gems.
#include <gtest/gtest.h>

#include "combat/pools/ObjectPooler.h"
#include "core/NotificationCenter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "player/PlayerXP.h"
#include "upgrades/ChestPickup.h"
#include "upgrades/XPPickup.h"
#include "testkit/game/GameTest.h"

namespace kelvane::Pickups {
namespace {

using engine::AssetDatabase;
using engine::GameObject;

// Runs the authored templates against a hand-built player: a solid body of radius 0.35 and, on a
// child object, a trigger of radius 2 that acts as the pickup range. The two differ in tag and
// layer, which lets a pickup tell the body from the range.
class PickupTemplatesTest : public kelvane::testkit::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        pool = GameObject::Create("pool")->AddComponent<ObjectPooler>();
        player = GameObject::Create("player");
        player->tag = "Player";
        player->layer = engine::LayerMask::NameToLayer("Player");
        // Without this the player would fall during the long runs of steps and leave the pickups
        // behind.
        player->AddComponent<engine::Rigidbody2D>()->gravityScale = 0;
        player->AddComponent<engine::CircleCollider2D>()->radius = 0.35f;
        xp = player->AddComponent<Player::PlayerXP>();
        GameObject* range = GameObject::Create("range");
        range->tag = "Pickupper";
        range->layer = engine::LayerMask::NameToLayer("PlayerPickupper");
        range->transform()->SetParent(player->transform());
        auto* c = range->AddComponent<engine::CircleCollider2D>();
        c->radius = 2.0f;
        c->isTrigger = true;
    }
    static void Step(int frames = 1) { engine::Runtime::Get().StepFrames(frames, 0.02f); }
    GameObject* Template(const char* path) {
        GameObject* tpl = AssetDatabase::LoadTemplate(path);
        // A failed EXPECT does not stop the test, so null can still be returned and callers have
        // to assert before they dereference it.
        EXPECT_NE(tpl, nullptr) << path;
        return tpl;
    }
    /// Experience gained so far, across level-ups.
    float TotalXP() const {
        float total = xp->xp;
        // The xp field holds only the progress inside the current level, so the cost of each level
        // already reached is added back. With costs of 15 and 25, level 3 with 8 left over gives 8
        // + 15 + 25 = 48.
        for (int32_t n = 2; n <= xp->level; ++n) total += Player::PlayerXP::XPNeededFor(n);
        return total;
    }
    /// What one gem of the template is worth.
    static float GemAmount() {
        GameObject* tpl = engine::AssetDatabase::LoadTemplate("templates/pickups/Gem.json");
        const XPPickup* gem = tpl ? tpl->GetComponent<XPPickup>() : nullptr;
        EXPECT_NE(gem, nullptr);
        // Reading the amount from the template keeps the totals below right when the authored
        // value changes.
        return gem ? gem->amount : 0;
    }
    ObjectPooler* pool = nullptr;
    GameObject* player = nullptr;
    Player::PlayerXP* xp = nullptr;
};

TEST_F(PickupTemplatesTest, PooledGemsFromTheTemplateAreCollected) {
    GameObject* tpl = Template("templates/pickups/Gem.json");
    ASSERT_NE(tpl, nullptr);
    pool->AddObject("Gem", tpl, 4, true);
    for (int i = 0; i < 4; ++i) {
        GameObject* g = pool->GetPooledObject("Gem");
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->GetComponent<XPPickup>(), nullptr);
        g->transform()->SetParent(nullptr);
        // The farthest gem lies at (1.5, 0.6), about 1.62 from the player and so inside the range
        // of 2. Gems are placed before they are activated, so that contact starts from the final
        // position.
        g->transform()->SetPosition({1.5f, 0.2f * static_cast<float>(i), 0});
        g->SetActive(true);
    }
    // 25 steps of 0.02 s make half a second, enough for the flights to end.
    Step(25);
    EXPECT_GT(GemAmount(), 0);
    EXPECT_FLOAT_EQ(TotalXP(), 4 * GemAmount());
    for (auto& g : pool->GetAllPooledObjects("Gem")) EXPECT_FALSE(g->activeSelf());
}

TEST_F(PickupTemplatesTest, TheChestTemplateOpensForThePlayersBodyAndSpraysGems) {
    pool->AddObject("Gem", Template("templates/pickups/Gem.json"), 4, true);
    GameObject* chestTpl = Template("templates/pickups/Chest.json");
    ASSERT_NE(chestTpl, nullptr);
    GameObject* chestObject = engine::Instantiate(chestTpl);
    // Out here the chest touches neither the body nor the range, so the closed sprite can be
    // checked first.
    chestObject->transform()->SetPosition({8, 0, 0});
    auto* chest = chestObject->GetComponent<ChestPickup>();
    ASSERT_NE(chest, nullptr);
    Step();
    ASSERT_NE(chest->spriteRenderer.get(), nullptr);
    EXPECT_EQ(chest->spriteRenderer->sprite, chest->chestClosed);
    // The chest is moved onto the player instead of having its handler called, so the template's
    // own collider and layer are tested too.
    chestObject->transform()->SetPosition({0.5f, 0, 0});
    Step(2);
    ASSERT_NE(chest->_xpFountainCoroutine, 0u) << "the player's body opened it";
    // Four seconds cover the opening delay, the spray and the flights of the last gems.
    Step(200);
    EXPECT_FALSE(chestObject->activeSelf());
    // The chest is deactivated, not destroyed, so its component can still be read here.
    EXPECT_EQ(chest->spriteRenderer->sprite, chest->chestOpen);
    // All 12 gems land within reach and each is collected once.
    EXPECT_EQ(chest->amountOfXP, 12);
    EXPECT_FLOAT_EQ(TotalXP(), 12 * GemAmount());
}

}  // namespace
}  // namespace kelvane::Pickups
