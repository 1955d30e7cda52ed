// The visual feedback kit, one behaviour kind at a time: tweened motions, frame
// animations, afterimage trails, spins, the outline switch, lines with their colliders,
// the relays and the spawners.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Health.h"
#include "combat/pools/ObjectPooler.h"
#include "combat/OnEnemyDeathEvent.h"
#include "core/NotificationExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Preferences.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "fx/FrameAnimations.h"
#include "fx/Lines.h"
#include "fx/Motions.h"
#include "fx/OutlineSetter.h"
#include "fx/Relays.h"
#include "fx/Spawners.h"
#include "fx/SpriteTrail.h"
#include "fx/TweenMotions.h"
#include "game/CountedSound.h"
#include "player/Ammo.h"
#include "player/Gun.h"
#include "player/PlayerController.h"
#include "player/PlayerEventRelays.h"
#include "player/PlayerHealth.h"

namespace kelvane::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// One hundred steps make a second of simulated time. Several tolerances below are about the size
// of what one such step can change.
constexpr float kDt = 0.01f;

class FeedbackKitTest : public ::testing::Test {
protected:
    // The runtime is one shared instance, so objects left by an earlier test are cleared before
    // this one builds its own.
    void SetUp() override { engine::Runtime::Get().Reset(); }
    void TearDown() override {
        // Some tests set the scale to zero. Left that way, later tests in the same process would
        // start with game time stopped.
        engine::Time::timeScale = 1.0f;
        engine::Runtime::Get().Reset();
    }
    // Rounding to the nearest step keeps float error from dropping a frame, as a plain cast could.
    // Run(0.25f) is 25 frames; Run(0.105f) is ten and a half steps, which rounds up to 11, or 0.11
    // s.
    static void Run(float seconds) { engine::Runtime::Get().StepFrames(static_cast<int>(std::lround(seconds / kDt)), kDt); }
    // Counts the calls of an event in a designer's binding.
    template <class... A>
    static std::shared_ptr<int> Count(engine::Event<A...>& e) {
        auto n = std::make_shared<int>(0);
        // The lambda captures the shared pointer by value, so the counter stays alive as long as
        // the handler does, even if the caller has dropped its own copy.
        e.AddListener(typename engine::Event<A...>::Handler(n.get(), [n](A...) { ++*n; }));
        return n;
    }
    // Builds a collision by hand, so that a test can call OnCollisionEnter2D directly without
    // stepping physics. Without a second argument there is one contact, at the origin.
    static engine::Collision2D Touching(GameObject* other, std::vector<engine::Vector2> points = {{0, 0}}) {
        engine::Collision2D c;
        c.gameObject = other;
        for (auto p : points) c.contacts.push_back({p, {0, 1}, 0, nullptr, nullptr});
        return c;
    }
};

// ---- Tweened motions -------------------------------------------------------------

TEST_F(FeedbackKitTest, TweenedMotionsGoThereAndBackAtTheirPaceAndStopWhenDisabled) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> add;
        // The value watched, its start, its far end, and seconds to get there.
        std::function<float(GameObject*)> read;
        float start, far, half;
    };
    // In these rows the one-way time is 2 / bouncePerSecond: a value of 2 gives 1 s and a value of
    // 4 gives 0.5 s, so there and back takes twice that.
    const std::vector<Case> cases = {
        {"VerticleBounce", [](GameObject* g) {
             auto* b = g->AddComponent<VerticleBounce>();
             b->bounceHeight = 0.5f;
             b->bouncePerSecond = 2.0f;
         },
         [](GameObject* g) { return g->transform()->localPosition().y; }, 1.0f, 1.5f, 1.0f},
        {"HorizontalBounce", [](GameObject* g) {
             auto* b = g->AddComponent<HorizontalBounce>();
             // This motion is watched on y as well. A negative height sends it down from its
             // start: 1.0 - 0.25 = 0.75.
             b->bounceHeight = -0.25f;
             b->bouncePerSecond = 4.0f;
         },
         [](GameObject* g) { return g->transform()->localPosition().y; }, 1.0f, 0.75f, 0.5f},
        {"ScaleBounce", [](GameObject* g) {
             auto* b = g->AddComponent<ScaleBounce>();
             b->scaleTo = {2, 2, 1};
             b->bouncePerSecond = 2.0f;
         },
         [](GameObject* g) { return g->transform()->localScale().x; }, 1.0f, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = GameObject::Create(c.name);
        // A start other than zero shows that the height is added to the position: 1.0 + 0.5 = 1.5
        // for the first row. The scale row ignores this and starts from the default scale of 1.
        go->transform()->SetLocalPosition({0, 1, 0});
        go->SetActive(false);  // set up first: the motion starts when enabled
        c.add(go);
        go->SetActive(true);
        Run(c.half);
        EXPECT_NEAR(c.read(go), c.far, 0.02f);
        Run(c.half);
        EXPECT_NEAR(c.read(go), c.start, 0.02f);
        // Disabling comes partway through another trip, while there is still a tween running to
        // cancel.
        Run(c.half * 0.5f);
        go->SetActive(false);
        EXPECT_FALSE(engine::Tween::isTweening(go)) << "disabled, the tween is cancelled";
    }
    // A bobbing pickup that goes back to its pool mid-bob comes back where it was.
    GameObject* gem = GameObject::Create("gem");
    gem->SetActive(false);
    gem->AddComponent<VerticleBounce>()->bounceHeight = 1;
    gem->SetActive(true);
    Run(0.3f);
    // The gem must really have left its start, or the check for 0 after disabling would pass
    // without anything having been restored.
    ASSERT_GT(gem->transform()->localPosition().y, 0.1f);
    gem->SetActive(false);
    EXPECT_FLOAT_EQ(gem->transform()->localPosition().y, 0.0f);
}

TEST_F(FeedbackKitTest, BounceOnSpawnRisesForAQuarterThenLandsWhereItStarted) {
    GameObject* chest = GameObject::Create("chest");
    chest->transform()->SetLocalPosition({2, 3, 0});
    auto* hop = chest->AddComponent<BounceOnSpawn>();
    hop->bounceHeight = 1.0f;
    hop->duration = 1.0f;
    // The component was added to an active object, so switching it off and on gives it a fresh
    // enabling with the height and duration already set.
    chest->SetActive(false);
    chest->SetActive(true);
    Run(0.25f);
    EXPECT_NEAR(chest->transform()->localPosition().y, 4.0f, 0.02f);
    // 0.25 + 0.8 = 1.05 s, just past the duration of 1 s. The hop is over by then, so the
    // tolerance can be much tighter than the one used at the top.
    Run(0.8f);
    EXPECT_NEAR(chest->transform()->localPosition().y, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(chest->transform()->localPosition().x, 2.0f);
}

// ---- Other motions ---------------------------------------------------------------

TEST_F(FeedbackKitTest, SpinningTurnsByDegreesPerSecondAndSetRotationCopiesOnEnable) {
    GameObject* wheel = GameObject::Create("wheel");
    wheel->AddComponent<Spinning>()->spin = {0, 0, 90};
    Run(1.0f);
    // One step turns the wheel 90 * 0.01 = 0.9 degrees, so a tolerance of 1 degree allows for
    // being a single frame out.
    EXPECT_NEAR(wheel->transform()->localRotation(), 90.0f, 1.0f);

    GameObject* follower = GameObject::Create("follower");
    follower->SetActive(false);
    follower->AddComponent<SetRotationToOnEnable>()->targetTransform = wheel->transform();
    const float then = wheel->transform()->rotation();
    follower->SetActive(true);
    EXPECT_FLOAT_EQ(follower->transform()->rotation(), then);
    // The wheel keeps turning, about 45 degrees in this time, so a follower that tracked its
    // target would no longer match the angle saved before it was enabled.
    Run(0.5f);
    EXPECT_FLOAT_EQ(follower->transform()->rotation(), then) << "copied once, on enabling";
}

// ---- Frame animations ------------------------------------------------------------

TEST_F(FeedbackKitTest, SpriteFlipBooksLoopOrHoldTheLastFrameOnTheirOwnClock) {
    std::vector<std::unique_ptr<engine::Sprite>> frames;
    // The unique pointers in frames own the sprites; this second list holds the borrowed pointers
    // that the component takes. frames has to outlive the runs below.
    std::vector<engine::Sprite*> sprites;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(std::make_unique<engine::Sprite>());
        sprites.push_back(frames.back().get());
    }
    // Paused means a time scale of zero. The plain flip book then stays on frame 0, while the
    // realtime one goes through its frames as if nothing had stopped.
    struct Case {
        bool loop, realtime, paused;
        // Frame shown at 0, 0.1+, 0.2+, 0.3+ s.
        std::vector<int> shown;
    };
    for (const Case& c : {Case{true, false, false, {0, 1, 2, 0}}, Case{false, false, false, {0, 1, 2, 2}},
                         Case{true, false, true, {0, 0, 0, 0}}, Case{true, true, true, {0, 1, 2, 0}}}) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " realtime " << c.realtime << " paused " << c.paused);
        engine::Time::timeScale = c.paused ? 0.0f : 1.0f;
        GameObject* go = GameObject::Create("fx");
        go->SetActive(false);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        // Both branches meet as SpriteFX*, which works because the realtime kind derives from it,
        // so the settings below apply to either.
        SpriteFX* fx = c.realtime ? go->AddComponent<SpriteFXRealtime>() : go->AddComponent<SpriteFX>();
        fx->secPerFrame = 0.1f;
        fx->loop = c.loop;
        fx->sprites = sprites;
        go->SetActive(true);
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(r->sprite, sprites[static_cast<size_t>(c.shown[i])]) << "at " << i * 0.1 << " s";
            // Reads fall at 0, 0.11, 0.22 and 0.33 s, each a little inside the next 0.1 s frame
            // and not on its edge. The last read is past the third frame, where looping shows 0
            // again and holding shows 2.
            Run(0.105f);
        }
        Run(0.0f);
    }
}

TEST_F(FeedbackKitTest, ColorStrobberCyclesThroughItsColoursOnRealTime) {
    engine::Time::timeScale = 0.0f;  // a menu pauses the fight; the strobe goes on
    GameObject* go = GameObject::Create("label");
    go->SetActive(false);
    auto* img = go->AddComponent<engine::Image>();
    auto* strobe = go->AddComponent<ColorStrobber>();
    strobe->targetGraphic = img;
    strobe->strobeColors = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
    strobe->timeBetweenColors = 0.1f;
    go->SetActive(true);
    std::vector<engine::Color> seen;
    // Four reads of three colours: the last, at 0.33 s, is the one that proves the wrap back to
    // red.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(img->color);
        Run(0.105f);
    }
    EXPECT_EQ(seen, (std::vector<engine::Color>{engine::Color::red(), engine::Color::green(), engine::Color::blue(),
                                                 engine::Color::red()}));
}

TEST_F(FeedbackKitTest, ALineAnimatorCyclesItsMaterialsTextureFromItsFirstFrame) {
    engine::Sprite a, b;
    GameObject* go = GameObject::Create("beam");
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* anim = go->AddComponent<LineAnimator>();
    anim->lineRenderer = line;
    anim->textures = {&a, &b};
    anim->secPerFrame = 0.1f;
    std::vector<engine::Sprite*> seen;
    // One frame lets the animator put its first texture on the line before anything is read. The
    // reads then fall at 0.01, 0.12 and 0.23 s, giving a, b and a again.
    Run(kDt);
    for (int i = 0; i < 3; ++i) {
        // A line without a material records a null, so the comparison below fails with a message
        // where a dereference would crash.
        seen.push_back(line->material ? line->material->GetTexture("_MainTex") : nullptr);
        Run(0.105f);
    }
    EXPECT_EQ(seen, (std::vector<engine::Sprite*>{&a, &b, &a}));
}

// ---- Afterimage trail ------------------------------------------------------------

TEST_F(FeedbackKitTest, ATrailLeavesFadingAfterimagesWhereTheSpriteWas) {
    // The afterimage is a prototype kept in the template scene. The trail makes its own copies of
    // it, and both trails in this test use the same one.
    GameObject* tpl = GameObject::Create("Afterimage", engine::Runtime::Get().templateScene());
    tpl->AddComponent<engine::SpriteRenderer>();
    auto* proto = tpl->AddComponent<SpriteTrailObject>();
    // Only alpha differs between the two colours, so the alpha of an afterimage tells how much of
    // its life has passed.
    proto->mStartColor = {1, 1, 1, 1};
    proto->mEndColor = {1, 1, 1, 0};

    GameObject* runner = GameObject::Create("runner");
    auto* lead = runner->AddComponent<engine::SpriteRenderer>();
    engine::Sprite look;
    lead->sprite = &look;
    auto* trail = runner->AddComponent<SpriteTrail>();
    trail->mLeadingSprite = lead;
    trail->mTrailSegments = 4;
    trail->mTrailTime = 0.2f;
    trail->mTrailObject = tpl;
    Run(kDt);
    // The interval is mTrailTime / mTrailSegments = 0.2 / 4 = 0.05 s. The pool holds one more than
    // the segments: with images left at 0, 0.05, 0.10, 0.15 and 0.20 s, the fifth falls due just
    // as the first runs out.
    EXPECT_FLOAT_EQ(trail->mSpawnInterval, 0.05f);
    EXPECT_EQ(trail->mTrailObjectsNotInUse.size(), 5u);
    Run(0.1f);
    EXPECT_TRUE(trail->mTrailObjectsInUse.empty()) << "off until switched on";

    trail->SetEnabled(true);
    Run(kDt);  // the next frame leaves one at once
    ASSERT_EQ(trail->mTrailObjectsInUse.size(), 1u);
    SpriteTrailObject* first = trail->mTrailObjectsInUse[0].get();
    EXPECT_EQ(first->mRenderer->sprite, &look);
    EXPECT_TRUE(first->mRenderer->enabled());
    // The jump to x = 5 separates the runner from its first afterimage; one that was still
    // attached would show 5 and not 0.
    runner->transform()->SetPosition({5, 0, 0});
    Run(0.1f);
    EXPECT_FLOAT_EQ(first->transform()->position().x, 0.0f) << "it stays where it was left";
    // 0.1 s is half of the 0.2 s life, so alpha is near 0.5. One step changes it by 0.01 / 0.2 =
    // 0.05, which the tolerance just covers.
    EXPECT_NEAR(first->mRenderer->color.a, 0.5f, 0.06f) << "halfway faded";
    EXPECT_GE(trail->mTrailObjectsInUse.size(), 2u);
    // 0.1 + 0.11 = 0.21 s, past the 0.2 s life, so the first image has been handed back and
    // hidden. The pointer to it stays usable because the object is pooled, not destroyed.
    Run(0.11f);
    EXPECT_FALSE(first->mbInUse);
    EXPECT_FALSE(first->mRenderer->enabled());

    // The cadence, on frames that add up exactly: 4 segments over 0.25 s, one every 1/16 s.
    GameObject* second = GameObject::Create("second runner");
    auto* even = second->AddComponent<SpriteTrail>();
    even->mLeadingSprite = second->AddComponent<engine::SpriteRenderer>();
    even->mTrailSegments = 4;
    even->mTrailTime = 0.25f;
    even->mTrailObject = tpl;
    // The trail gets a frame to set itself up before it is switched on, as the first one did.
    // Steps of 1/64 s are exact in binary, so four of them make 1/16 s with no rounding error.
    engine::Runtime::Get().StepFrames(1, 1.0f / 64);
    even->SetEnabled(true);
    std::vector<size_t> inUse;
    for (int frame = 1; frame <= 9; ++frame) {
        engine::Runtime::Get().StepFrames(1, 1.0f / 64);
        inUse.push_back(even->mTrailObjectsInUse.size());
    }
    // Images appear on frames 1, 5 and 9, four steps apart. None can expire within the count,
    // since a life of 0.25 s is 16 of these frames.
    EXPECT_EQ(inUse, (std::vector<size_t>{1, 1, 1, 1, 2, 2, 2, 2, 3}));

    trail->SetEnabled(false);
    // Switching off stops new images, but those already left still have to fade. 0.3 s is longer
    // than the 0.2 s life, so even the newest has returned.
    Run(0.3f);
    EXPECT_TRUE(trail->mTrailObjectsInUse.empty());
    EXPECT_EQ(trail->mTrailObjectsNotInUse.size(), 5u) << "every afterimage came back";
}

// ---- Outline switch --------------------------------------------------------------

TEST_F(FeedbackKitTest, OneOutlineSwitchTakesTheStoredOptionAndSwitchesTheSharedMaterial) {
    engine::Material outline;
    outline.kind = engine::MaterialKind::Outline;
    // The stored option has to be in place before the setter is activated, because that is when it
    // is expected to take it up.
    engine::Preferences::SetInt(OutlineSetter::OutlineKey, 1);
    GameObject* a = GameObject::Create("outline");
    // Kept inactive until the material is assigned, so the setter has it when it wakes and applies
    // the option.
    a->SetActive(false);
    a->AddComponent<OutlineSetter>()->outlineMaterial = &outline;
    a->SetActive(true);
    ASSERT_EQ(OutlineSetter::Instance.get(), a->GetComponent<OutlineSetter>());
    EXPECT_TRUE(OutlineSetter::Instance->isOn());

    GameObject* b = GameObject::Create("second");
    b->AddComponent<OutlineSetter>();
    // The surplus setter removes its whole object, not just the component, and a frame has to pass
    // before Find stops seeing it.
    Run(kDt);
    EXPECT_EQ(OutlineSetter::Instance.get(), a->GetComponent<OutlineSetter>()) << "the first stays";
    EXPECT_EQ(GameObject::Find("second"), nullptr) << "the second went";

    OutlineSetter::Instance->SetIsOn(false);
    EXPECT_FALSE(OutlineSetter::Instance->isOn());
    EXPECT_EQ(outline.pageVariant(), engine::PageVariant::Normal);
    OutlineSetter::Instance->SetIsOn(true);
    EXPECT_EQ(outline.pageVariant(), engine::PageVariant::Outline);
    // The test stored this key itself, so it takes it out again and does not count on the runtime
    // reset to do so.
    engine::Preferences::DeleteKey(OutlineSetter::OutlineKey);
}

// ---- Lines -----------------------------------------------------------------------

TEST_F(FeedbackKitTest, ALineFollowsItsTargetsAndItsColliderWrapsEverySegment) {
    // The posts form an L: one segment along x from (0,0) to (4,0), then one up to (4,2). A loop
    // adds the slanted way back to the first post.
    std::vector<GameObject*> posts;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{4, 0, 0}, Vector3{4, 2, 0}}) {
        posts.push_back(GameObject::Create("post"));
        posts.back()->transform()->SetPosition(p);
    }
    // There is one path per segment: three targets give two when open and three when closed, and a
    // single target has no segment at all.
    struct Case {
        int targets;
        bool loop;
        int paths;
    };
    for (const Case c : {Case{3, false, 2}, Case{3, true, 3}, Case{1, false, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.targets << " targets, loop " << c.loop);
        GameObject* go = GameObject::Create("fence");
        go->transform()->SetPosition({1, 0, 0});  // the collider works in its own space
        auto* line = go->AddComponent<engine::LineRenderer>();
        // The collider takes its thickness from this width, half on either side of the line, hence
        // the 0.25 expected below.
        line->startWidth = 0.5f;
        auto* ctl = go->AddComponent<LineController>();
        ctl->lineRenderer = line;
        for (int i = 0; i < c.targets; ++i) ctl->targets.emplace_back(posts[static_cast<size_t>(i)]);
        auto* poly = go->AddComponent<engine::PolygonCollider2D>();
        auto* col = go->AddComponent<LineCollider>();
        col->lineController = ctl;
        col->polygonCollider2D = poly;
        col->loop = c.loop;
        Run(kDt);
        EXPECT_EQ(ctl->GetPositions().size(), static_cast<size_t>(c.targets));
        EXPECT_FLOAT_EQ(ctl->GetWidth(), 0.5f);
        // The count is asserted because GetPath(0) is read next and needs at least one path to
        // exist.
        ASSERT_EQ(poly->pathCount(), c.paths);
        if (c.paths == 0) continue;
        // The first segment runs along x: a rectangle 0.25 above and below it, in local space.
        const std::vector<engine::Vector2> first = poly->GetPath(0);
        ASSERT_EQ(first.size(), 4u);
        // World x runs from 0 to 4, and taking off the fence's own x of 1 gives -1 to 3. The
        // corners go round the outline: top start, top end, bottom end, bottom start.
        const std::vector<engine::Vector2> want = {{-1, 0.25f}, {3, 0.25f}, {3, -0.25f}, {-1, -0.25f}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(first[i].x, want[i].x, 1e-4f) << i;
            EXPECT_NEAR(first[i].y, want[i].y, 1e-4f) << i;
        }
        // The posts move: the line and the collider follow.
        posts[1]->transform()->SetPosition({4, 1, 0});
        Run(kDt);
        EXPECT_NEAR(ctl->GetPositions()[1].y, 1.0f, 1e-5f);
        // Point 1 is the top corner at the far end of the first segment, so raising the second
        // post must move it away from its old height.
        EXPECT_NE(poly->GetPath(0)[1].y, 0.25f);
        // The posts are shared by the rows, and the next one again expects its first segment to
        // lie flat along x.
        posts[1]->transform()->SetPosition({4, 0, 0});
    }
}

// ---- Relays ----------------------------------------------------------------------

TEST_F(FeedbackKitTest, CollisionRelaysAnswerOnlyToTagsTheyName) {
    GameObject* go = GameObject::Create("crate");
    auto* relay = go->AddComponent<OnCollisionEvent>();
    relay->targetTag = "Enemy";
    auto hits = Count(relay->onCollision);
    CountedSound thud("thud");
    auto* sfx = go->AddComponent<PlaySFXOnCollision>();
    sfx->hitTag = "Enemy";
    sfx->soundFX = &thud.effect;
    GameObject* champion = GameObject::Create("champ");
    champion->tag = "EnemyChampion";
    GameObject* bullet = GameObject::Create("bullet");
    bullet->tag = "Bullet";
    // Both objects hit both handlers, and a count of 1 shows that the bullet was ignored. The tag
    // is matched as a part of the name: "EnemyChampion" contains "Enemy".
    for (GameObject* other : {champion, bullet}) {
        relay->OnCollisionEnter2D(Touching(other));
        sfx->OnCollisionEnter2D(Touching(other));
    }
    EXPECT_EQ(*hits, 1) << "a tag containing the fragment counts";
    EXPECT_EQ(thud.heard(), 1);
}

TEST_F(FeedbackKitTest, DisableAndTimerRelaysActAtTheirMoments) {
    GameObject* go = GameObject::Create("prop");
    auto* onOff = go->AddComponent<OnDisableEvent>();
    auto off = Count(onOff->onDisableEvent);
    // Disable switches off the whole object, and that in turn sets off the disable relay sitting
    // on the same object.
    go->AddComponent<DisableAction>()->Disable();
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(*off, 1);

    GameObject* glint = GameObject::Create("glint");
    glint->SetActive(false);
    // The timer sits on an active object of its own, since the one it switches on starts inactive.
    GameObject* host = GameObject::Create("host");
    auto* timer = host->AddComponent<PeriodicGameObjectActivator>();
    timer->obj = glint;
    timer->timeBetweenActivations = 0.5f;
    Run(0.45f);
    EXPECT_FALSE(glint->activeSelf()) << "the first after one interval";
    Run(0.1f);
    EXPECT_TRUE(glint->activeSelf());
    // Switched off by hand so that a second activation can be seen. The clock goes from 0.55 to
    // 1.05 s, which takes in the one due at 1.0 s.
    glint->SetActive(false);
    Run(0.5f);
    EXPECT_TRUE(glint->activeSelf()) << "and again every interval";
}

TEST_F(FeedbackKitTest, EveryDeathReachesTheEnemyDeathRelayUntilItIsGone) {
    GameObject* go = GameObject::Create("counter");
    auto* relay = go->AddComponent<OnEnemyDeathEvent>();
    auto deaths = Count(relay->onEnemyDeath);
    // The relay gets its first frame before a death is posted, so that it is listening by then.
    Run(kDt);
    GameObject* bat = GameObject::Create("bat");
    PostNotification(bat, Health::DeathEvent);
    // A death without a sender counts too: the relay goes by the notification and not by who sent
    // it.
    PostNotification(nullptr, Health::DeathEvent);
    EXPECT_EQ(*deaths, 2);
    engine::Object::Destroy(go);
    // Destruction takes effect with the frame. The third death is posted after that and must leave
    // the count at 2.
    Run(kDt);
    PostNotification(bat, Health::DeathEvent);
    EXPECT_EQ(*deaths, 2);
}

// Adds a player with a magazine and health to the base scene, plus a child object that carries the
// relays under test.
class PlayerRelayTest : public FeedbackKitTest {
protected:
    void SetUp() override {
        FeedbackKitTest::SetUp();
        GameObject* p = GameObject::Create("player");
        // Both components are added while the player is inactive, so each finds the other in place
        // when the object wakes.
        p->SetActive(false);
        ammo = p->AddComponent<Player::Ammo>();
        health = p->AddComponent<Player::PlayerHealth>();
        p->SetActive(true);
        // An even maximum puts half on a whole number, 3, so the tests can stand exactly on the
        // boundary.
        health->SetBaseMaxHP(6);
        Run(kDt);  // the magazine fills on its first frame: no reload to relay
        relays = GameObject::Create("relays");
        relays->transform()->SetParent(p->transform());
    }
    // These pointers are borrowed from the scene and go stale when TearDown resets the runtime;
    // SetUp fills them again for the next test.
    Player::Ammo* ammo = nullptr;
    Player::PlayerHealth* health = nullptr;
    GameObject* relays = nullptr;
};

TEST_F(PlayerRelayTest, HalfHeartRelaysFireOnTheirSideOfHalfAndOnceAfterTheirFirstFrame) {
    struct Case {
        bool above, orEqualTo;
        int hp;
        bool fires;
    };
    // At 3 of 6, exactly half, a relay fires only with orEqualTo set. Without it, the one for
    // below needs 2 and the one for above needs 4.
    const std::vector<Case> cases = {
        {false, false, 3, false}, {false, true, 3, true}, {false, false, 2, true},
        {true, false, 3, false},  {true, true, 3, true},  {true, false, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.above ? "above" : "below") << " orEqualTo " << c.orEqualTo << " hp " << c.hp);
        // Set before the relay exists, so this change is not among the calls counted.
        health->SetHP(c.hp);
        GameObject* go = GameObject::Create("half");
        go->transform()->SetParent(relays->transform());
        Player::OnPlayerHPBelowHalf* relay = c.above ? go->AddComponent<Player::OnPlayerHPAboveHalf>()
                                                     : go->AddComponent<Player::OnPlayerHPBelowHalf>();
        relay->orEqualTo = c.orEqualTo;
        // The relay for above half derives from the one for below and raises the same inherited
        // event, so one counter serves both kinds.
        auto fired = Count(relay->onHPBelowHalf);
        Run(kDt);  // its first frame
        EXPECT_EQ(*fired, 0);
        Run(kDt);  // one frame after: the check of where the hearts stand
        EXPECT_EQ(*fired, c.fires ? 1 : 0);
        // Setting the same value again still counts as a change, which takes a firing relay from 1
        // to 2.
        health->SetHP(c.hp);  // every change of the hearts is checked
        EXPECT_EQ(*fired, c.fires ? 2 : 0);
        engine::Object::Destroy(go);
        Run(kDt);
    }
}

TEST_F(PlayerRelayTest, HurtHealAndReloadRelaysPassThePlayersEventsOn) {
    auto* hurt = relays->AddComponent<Player::OnPlayerHurtEvent>();
    auto* healed = relays->AddComponent<Player::OnPlayerHealedEvent>();
    auto* reload = relays->AddComponent<Player::OnPlayerReloadEvent>();
    GameObject* spark = GameObject::Create("spark");
    spark->SetActive(false);
    CountedSound click("click");
    auto* show = relays->AddComponent<Player::SetGOActiveOnReload>();
    show->obj = spark;
    show->sfx = &click.effect;
    auto hurts = Count(hurt->onHurt), heals = Count(healed->onHealed), reloads = Count(reload->onReload);
    // The relays need a frame to start listening before the player's events are raised.
    Run(kDt);
    // Damage comes first so that the heal has a lost point to give back.
    health->TakeDamage(1);
    health->Heal(1);
    ammo->Reload();
    EXPECT_EQ(*hurts, 1);
    EXPECT_EQ(*heals, 1);
    EXPECT_EQ(*reloads, 1);
    EXPECT_TRUE(spark->activeSelf());
    EXPECT_EQ(click.heard(), 1);
    // The player stays, so its events still go out; what has gone is the object holding the
    // relays.
    engine::Object::Destroy(relays);
    Run(kDt);
    health->TakeDamage(1);
    ammo->Reload();
    EXPECT_EQ(*hurts, 1) << "gone, it no longer listens";
    EXPECT_EQ(*reloads, 1);
}

// ---- Spawners --------------------------------------------------------------------

class SpawnerTest : public FeedbackKitTest {
protected:
    void SetUp() override {
        FeedbackKitTest::SetUp();
        pool = GameObject::Create("pools")->AddComponent<ObjectPooler>();
        // The template's name matters: the pool files the copies that a spawner makes under it,
        // and the tests look them up as "Puff".
        puff = GameObject::Create("Puff", engine::Runtime::Get().templateScene());
        Run(kDt);
    }
    // Counts the copies in use. Pooled objects waiting for their turn are inactive, so the pool's
    // size alone would not tell how many were spawned.
    int Live(const std::string& tag) const {
        int n = 0;
        for (auto& go : pool->GetAllPooledObjects(tag)) n += go->activeSelf() ? 1 : 0;
        return n;
    }
    ObjectPooler* pool = nullptr;
    GameObject* puff = nullptr;
};

TEST_F(SpawnerTest, SpawnersPlaceCopiesFromThePoolAtTheirMoments) {
    GameObject* start = GameObject::Create("start");
    start->transform()->SetPosition({3, 0, 0});
    auto* s = start->AddComponent<SpawnPrefabOnStart>();
    s->prefab = puff;
    // Four copies are made in advance but two are placed, so the pool holds 4 while 2 are live.
    s->amountToInitInObjPool = 4;
    s->amountToSpawn = 2;
    Run(kDt);
    EXPECT_EQ(pool->GetAllPooledObjects("Puff").size(), 4u);
    EXPECT_EQ(Live("Puff"), 2);
    for (auto& go : pool->GetAllPooledObjects("Puff"))
        if (go->activeSelf()) {
            EXPECT_FLOAT_EQ(go->transform()->position().x, 3.0f);
        }

    // A second template gives the dropper a tag of its own, so its copies are not mixed up with
    // the puffs above.
    GameObject* dropTpl = GameObject::Create("Drop", engine::Runtime::Get().templateScene());
    GameObject* dropper = GameObject::Create("dropper");
    auto* d = dropper->AddComponent<DropPrefabOverTime>();
    d->prefab = dropTpl;
    d->timeToDrop = 0.5f;
    Run(kDt);
    EXPECT_EQ(Live("Drop"), 1) << "one at once";
    // After the first copy, 1.05 s takes in the drops due at 0.5 and 1.0 s but not the one at 1.5
    // s: 1 + 2 = 3.
    Run(1.05f);
    EXPECT_EQ(Live("Drop"), 3) << "then one every interval";
    engine::Object::Destroy(dropper);
    // Long enough for two more drops, had the dropper still been running.
    Run(1.0f);
    EXPECT_EQ(Live("Drop"), 3) << "none once destroyed";
}

TEST_F(SpawnerTest, ACollisionWithTheTagLeavesACopyAtEveryContactPoint) {
    // SpawnOnCollision is given a tag and no prefab, so the pool has to be stocked under that tag
    // beforehand.
    pool->AddObject("Puff", puff, 3, true);
    GameObject* wall = GameObject::Create("wall");
    auto* s = wall->AddComponent<SpawnOnCollision>();
    s->hitTag = "Bullet";
    s->objPoolTag = "Puff";
    GameObject* bullet = GameObject::Create("b");
    bullet->tag = "Bullet";
    GameObject* bat = GameObject::Create("bat");
    bat->tag = "Enemy";
    s->OnCollisionEnter2D(Touching(bat, {{1, 1}}));
    EXPECT_EQ(Live("Puff"), 0);
    s->OnCollisionEnter2D(Touching(bullet, {{1, 2}, {2, 2}}));
    EXPECT_EQ(Live("Puff"), 2);
    ASSERT_NE(s->lastImpactFX.get(), nullptr);
    // With several contacts, lastImpactFX is the copy placed at the last of them. The contact
    // points are flat, so z is 0.
    EXPECT_EQ(s->lastImpactFX->transform()->position(), (Vector3{2, 2, 0}));
}

}  // namespace
}  // namespace kelvane::testing
