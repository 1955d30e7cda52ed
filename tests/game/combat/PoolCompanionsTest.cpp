// The small components around the pool: timed return, spawning and the layer table.
#include <gtest/gtest.h>

#include "combat/pools/ObjectPooler.h"
#include "combat/SpawnFromObjectPool.h"
#include "combat/SpawnPrefabFromObjectPool.h"
#include "combat/pools/TagLayerUtil.h"
#include "combat/TimeToLive.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace kelvane {
namespace {
using engine::GameObject;
using engine::Runtime;

// A lifetime of 0.5 is five of these steps. The checks look at four and six steps, so float
// rounding at exactly 0.5 can't change a result.
constexpr float kDt = 0.1f;

class PoolCompanionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        poolObject = GameObject::Create("Pool");
        pool = poolObject->AddComponent<ObjectPooler>();
    }
    void TearDown() override {
        Runtime::Get().Reset();
    }

    GameObject* poolObject = nullptr;
    ObjectPooler* pool = nullptr;
};

// Builds the object that pools copy from. It goes into the template scene, apart from the objects
// under test, and its settings are made before it is handed to a pool, so the copies start out
// with them.
GameObject* ExplosionTemplate(float lifetime, bool willDestroy) {
    GameObject* t = GameObject::Create("Explosion", Runtime::Get().templateScene());
    auto* ttl = t->AddComponent<TimeToLive>();
    ttl->lifetime = lifetime;
    ttl->willDestroy = willDestroy;
    return t;
}

TEST_F(PoolCompanionsTest, TimeToLiveReturnsTheCopyAfterItsLifetimeOfGameTime) {
    // Two copies are made up front, and the last argument lets the pool grow beyond them.
    pool->AddObject("Explosion", ExplosionTemplate(0.5f, false), 2, true);
    GameObject* copy = pool->GetPooledObject("Explosion");
    // Activating the copy is the caller's step, and the lifetime counts from here.
    copy->SetActive(true);
    Runtime::Get().StepFrames(4, kDt);
    EXPECT_TRUE(copy->activeSelf());
    engine::Time::timeScale = 0;  // paused: the countdown holds
    // Twenty steps would be 2.0 at normal speed, four times the lifetime, yet they add nothing at
    // scale 0.
    Runtime::Get().StepFrames(20, kDt);
    EXPECT_TRUE(copy->activeSelf());
    engine::Time::timeScale = 1;
    // The countdown resumes at 0.4 and reaches 0.6, past the lifetime of 0.5.
    Runtime::Get().StepFrames(2, kDt);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), poolObject->transform());  // back in the pool, not destroyed
}

TEST_F(PoolCompanionsTest, ACopyReturnedEarlyGetsAFreshFullLifetimeOnItsNextUse) {
    pool->AddObject("Explosion", ExplosionTemplate(0.5f, false), 2, true);
    GameObject* copy = pool->GetAllPooledObjects("Explosion")[0].get();
    copy->SetActive(true);
    Runtime::Get().StepFrames(3, kDt);
    copy->SetActive(false);  // returned early, e.g. by a hit
    Runtime::Get().StepFrames(1, kDt);
    copy->SetActive(true);
    // The first use started at 0 and would have ended at 0.5. The second starts at 0.4 and is due
    // at 0.9. The clock now reads 0.8, so a countdown left over from the first use would already
    // have switched the copy off.
    Runtime::Get().StepFrames(4, kDt);  // past the first use's deadline
    EXPECT_TRUE(copy->activeSelf());
    Runtime::Get().StepFrames(2, kDt);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PoolCompanionsTest, RefreshRestartsTheCountdownAndWillDestroyDestroys) {
    GameObject* go = GameObject::Create("Flash");
    auto* ttl = go->AddComponent<TimeToLive>();
    ttl->lifetime = 0.5f;
    ttl->willDestroy = true;
    ttl->Refresh();  // from now, replacing the one scheduled when it was enabled
    Runtime::Get().StepFrames(3, kDt);
    ttl->Refresh();
    // The second refresh came at 0.3, which moves the end from 0.5 to 0.8. At 0.7 the object must
    // still exist, and at 0.9 it must be gone.
    Runtime::Get().StepFrames(4, kDt);
    // The reference turns false once its object is destroyed. The raw pointer can't show that and
    // must not be used after the last step.
    engine::Ref<GameObject> ref(go);
    EXPECT_TRUE(ref);
    Runtime::Get().StepFrames(2, kDt);
    EXPECT_FALSE(ref);
}

TEST_F(PoolCompanionsTest, SpawnFromObjectPoolPlacesAndActivatesACopyOfAnExistingPool) {
    pool->AddObject("Explosion", ExplosionTemplate(5, false), 2, false);
    GameObject* spawner = GameObject::Create("Spawner");
    spawner->transform()->SetPosition({3, -2, 0});
    auto* spawn = spawner->AddComponent<SpawnFromObjectPool>();
    // No frame has been stepped, so this component can spawn straight after being added, unlike
    // the prefab variant tested below.
    spawn->Spawn("Explosion");
    spawn->Spawn("Explosion");
    spawn->Spawn("Explosion");  // full, no growth: skipped
    auto& list = pool->GetAllPooledObjects("Explosion");
    ASSERT_EQ(list.size(), 2u);
    for (auto& copy : list) {
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->transform()->position(), (engine::Vector3{3, -2, 0}));
    }
    engine::LogCapture log;
    // An unknown name is reported as an error that quotes it, and the call still returns normally.
    spawn->Spawn("Unregistered");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Unregistered'"));
}

TEST_F(PoolCompanionsTest, SpawnPrefabRegistersOnItsFirstFrameUnderTheTemplateName) {
    GameObject* tpl = ExplosionTemplate(5, false);
    // The template is turned by 30 and the spawner by 90, so the final check can tell whose
    // rotation the copy has.
    tpl->transform()->SetRotation(30);
    GameObject* spawner = GameObject::Create("Spawner");
    spawner->transform()->SetPosition({1, 1, 0});
    spawner->transform()->SetRotation(90);
    auto* spawn = spawner->AddComponent<SpawnPrefabFromObjectPool>();
    spawn->prefab = tpl;
    spawn->amountToInitInObjPool = 4;
    spawn->Spawn();  // before its first frame: nothing registered, nothing spawned
    EXPECT_FALSE(spawn->isInitialized);
    EXPECT_EQ(pool->pooledObjectsDictionary.count("Explosion"), 0u);

    Runtime::Get().StepFrames(1, kDt);
    ASSERT_TRUE(spawn->isInitialized);
    EXPECT_EQ(spawn->OP.get(), pool);
    auto& list = pool->GetAllPooledObjects("Explosion");
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(pool->itemDictionary.at("Explosion").shouldExpand);
    spawn->Spawn();
    // The first copy handed out is the one at index 1, not index 0.
    GameObject* copy = list[1].get();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->position(), (engine::Vector3{1, 1, 0}));
    EXPECT_FLOAT_EQ(copy->transform()->rotation(), 30);  // rotation untouched
}

TEST(TagLayerUtilTest, LayerValuesAreTheIndicesOfTheNamedLayers) {
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
    TagLayerUtil::Init();
    struct Case {
        int value;
        const char* name;
    };
    // The table copies the layer values as they are now, so it has to be built after Init.
    const Case cases[] = {
        {TagLayerUtil::FogOfWar, "FogOfWar"},
        {TagLayerUtil::VisibleFog, "VisibleFog"},
        {TagLayerUtil::Pickup, "Pickup"},
        {TagLayerUtil::PlayerPickupper, "PlayerPickupper"},
        {TagLayerUtil::Player, "Player"},
        {TagLayerUtil::PlayerProjectile, "PlayerProjectile"},
        {TagLayerUtil::PlayerProjectileMod, "PlayerProjectileMod"},
        {TagLayerUtil::Enemy, "Enemy"},
        {TagLayerUtil::EnemyProjectile, "EnemyProjectile"},
    };
    for (const Case& c : cases) {
        // This rules out -1, the value of a layer that wasn't found, as well as index 0.
        EXPECT_GT(c.value, 0) << c.name;
        EXPECT_EQ(engine::LayerMask::LayerToName(c.value), c.name);
    }
    EXPECT_EQ(TagLayerUtil::Enemy, 9);
    EXPECT_EQ(TagLayerUtil::Mask(TagLayerUtil::Enemy), 1u << 9);
    EXPECT_EQ(TagLayerUtil::Mask(41), 1u << 9);  // the index is taken modulo 32

    engine::ProjectSettings::ResetToDefaults();
    engine::LogCapture log;
    // Init looks the names up in the settings loaded at that moment. With the defaults there is no
    // 'Enemy' layer, so the earlier 9 is replaced by -1 and a warning is logged.
    TagLayerUtil::Init();
    EXPECT_EQ(TagLayerUtil::Enemy, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no layer named 'Enemy'"));
    ASSERT_TRUE(engine::ProjectSettings::Load(std::string(KELVANE_CONTENT_DIR) + "/settings/project.json"));
}

}  // namespace
}  // namespace kelvane
