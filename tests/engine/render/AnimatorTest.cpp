/*
 * Drives an animator from controllers written as JSON and checks the state, frame and sprite it
 * arrives at. The fixture builds one hero with a sprite renderer and an animator, and the tests
 * then set parameters and advance time, either by Step with an exact time or through whole runtime
 * frames. Parameters are only acted on during an update, so a check right after setting one still
 * sees the old state. Play, in contrast, takes effect at once, including the events of the frame
 * it lands on.
 */
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Animator.h"
#include "RenderFixture.h"

namespace rendertest {

// A behaviour whose registered method an animation event calls by name.
class FootstepCounter : public Behaviour {
public:
    int steps = 0;
    void Footstep() { ++steps; }
};
ENGINE_TYPE(FootstepCounter, engine::Behaviour) { t.Method("Footstep", &FootstepCounter::Footstep); }

// The controller is a member rather than a local of SetUp because the animator is given its
// address and needs it throughout the test body.
class AnimatorTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // "when" takes a bare parameter name, a name negated with "!", or a list of comparisons.
        // Run uses the walk clip at double speed, so the two states differ only in pace.
        const char* json = R"({
          "parameters": {"Walk": "trigger", "Death": "trigger", "Moving": "bool", "Speed": "float"},
          "default": "Idle",
          "states": {
            "Idle": {"clip": "sprites/player.sprite@idle"},
            "Walk": {"clip": "sprites/player.sprite@walk"},
            "Run":  {"clip": "sprites/player.sprite@walk", "speed": 2},
            "Dead": {"clip": "sprites/slime.sprite@hop"}
          },
          "transitions": [
            {"from": "Idle", "to": "Walk", "when": "Walk"},
            {"from": "Walk", "to": "Run", "when": [{"param": "Speed", "greater": 3}]},
            {"from": "Walk", "to": "Idle", "when": "!Moving", "exitTime": 1.0},
            {"from": "Any", "to": "Dead", "when": "Death"}
          ]
        })";
        std::vector<std::string> problems;
        ASSERT_TRUE(AnimatorController::FromJson(json, "test.anim.json", controller, problems))
            << (problems.empty() ? "" : problems[0]);
        GameObject* go = GameObject::Create("Hero");
        sr = go->AddComponent<SpriteRenderer>();
        anim = go->AddComponent<Animator>();
        anim->SetController(&controller);
        // Keeps the "!Moving" transition from Walk back to Idle blocked until a test clears the
        // flag.
        anim->SetBool("Moving", true);
    }
    AnimatorController controller;
    SpriteRenderer* sr = nullptr;
    Animator* anim = nullptr;
};

// A trigger is a flag that the transition taking it resets. In Walk no transition asks for it, so
// setting it again leaves it standing.
TEST_F(AnimatorTest, TriggerChangesStateOnTheNextUpdateAndIsUsedUp) {
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_EQ(sr->sprite, SpriteLibrary::Load("sprites/player.sprite#idle0"));
    anim->SetTrigger("Walk");
    EXPECT_EQ(anim->currentStateName(), "Idle") << "not before the update";
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    EXPECT_EQ(sr->sprite, SpriteLibrary::Load("sprites/player.sprite#walk0"));
    EXPECT_FALSE(anim->GetBool("Walk")) << "the transition used the trigger";
    // An unused trigger waits until something takes it; ResetTrigger clears it.
    anim->SetTrigger("Walk");
    Runtime::Get().StepFrames(1);
    EXPECT_TRUE(anim->GetBool("Walk"));
    anim->ResetTrigger("Walk");
    EXPECT_FALSE(anim->GetBool("Walk"));
}

TEST_F(AnimatorTest, FloatBoolExitTimeAndAnyStateTransitions) {
    anim->SetTrigger("Walk");
    anim->Step(0.01f);
    // Speed has to be greater than 3 for Run, so 2 leaves the animator in Walk.
    anim->SetFloat("Speed", 2);
    anim->Step(0.01f);
    EXPECT_EQ(anim->currentStateName(), "Walk");
    anim->SetBool("Moving", false);
    // Only about 0.1 s of the 0.4 s clip has played, so exit time 1.0, one full pass, is not
    // reached although the condition holds.
    anim->Step(0.1f);
    EXPECT_EQ(anim->currentStateName(), "Walk") << "waits for the exit time";
    anim->Step(0.4f);  // the walk clip is 4 frames at 10 fps
    // A zero step adds no time but still looks at the transitions.
    anim->Step(0.0f);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->SetTrigger("Death");
    anim->Step(0.0f);
    EXPECT_EQ(anim->currentStateName(), "Dead");
    // Dead is already the current state, so the trigger finds no taker and stays set.
    anim->SetTrigger("Death");
    anim->Step(0.0f);
    EXPECT_TRUE(anim->GetBool("Death")) << "any-state does not re-enter its own target";
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeSpeedAndOnceClips) {
    // Half of a four-frame clip is frame 2.
    anim->Play("Walk", 0.5f);
    EXPECT_EQ(anim->currentFrame(), 2);
    // The animator's own speed multiplies time: at 0 even a whole second changes nothing.
    anim->speed = 0;  // frozen enemies
    anim->Step(1.0f);
    EXPECT_EQ(anim->currentFrame(), 2);
    anim->speed = 1;
    anim->Play("Run");
    anim->Step(0.1f);  // state speed 2: two frames in 0.1 s
    EXPECT_EQ(anim->currentFrame(), 2);
    anim->Play("Dead");  // a once clip stays on its last frame
    anim->Step(5.0f);
    EXPECT_EQ(anim->currentFrame(), 1);
    EXPECT_EQ(sr->sprite, SpriteLibrary::Load("sprites/slime.sprite#hop1"));
}

// Walk runs at 10 fps, so -0.05 s is half a frame before the start and wraps to 3.5, frame 3.
// Another 0.4 s is four frames, which lands on 3.5 again, and 0.1 s more gives 2.5, frame 2.
TEST_F(AnimatorTest, PlayedBackwardsALoopWrapsAndAOnceClipStaysOnItsFirstFrame) {
    anim->Play("Walk");
    anim->speed = -1;
    anim->Step(0.05f);  // half a frame before the start
    EXPECT_EQ(anim->currentFrame(), 3);
    EXPECT_EQ(sr->sprite, SpriteLibrary::Load("sprites/player.sprite#walk3"));
    anim->Step(0.4f);  // one whole loop further back
    EXPECT_EQ(anim->currentFrame(), 3);
    anim->Step(0.1f);
    EXPECT_EQ(anim->currentFrame(), 2);
    anim->Play("Dead");
    // The speed is still -1 here, and a once clip stops at its first frame instead of wrapping.
    anim->Step(1.0f);
    EXPECT_EQ(anim->currentFrame(), 0);
    EXPECT_EQ(sr->sprite, SpriteLibrary::Load("sprites/slime.sprite#hop0"));
}

// Both routes are checked side by side: the listener receives the event's name, and the component
// method registered under that name is called.
TEST_F(AnimatorTest, FrameEventsReachListenersAndRegisteredMethods) {
    auto* counter = anim->gameObject()->AddComponent<FootstepCounter>();
    std::vector<std::string> heard;
    anim->onAnimationEvent.AddListener(Delegate<const std::string&>(&heard, [&](const std::string& n) { heard.push_back(n); }));
    // Entering the state fires the event of its first frame immediately, before any step.
    anim->Play("Walk");  // frame 0 carries Footstep
    EXPECT_EQ(counter->steps, 1);
    anim->Step(0.25f);  // frames 1, 2: one more step on frame 2
    EXPECT_EQ(counter->steps, 2);
    // The position goes from 2.5 to 4.5 frames, which wraps to 0.5, so frame 0 and its event are
    // passed once more.
    anim->Step(0.2f);  // frames 3, 0 (wrapping): one more
    EXPECT_EQ(counter->steps, 3);
    EXPECT_EQ(heard.size(), 3u);
    // Ten seconds are 25 passes with two events apiece. The bound of 5 lets this step add at most
    // two to the three already counted.
    anim->Step(10.0f);  // a huge step fires each event of a pass once, not a hundred times
    EXPECT_LE(counter->steps, 5);
}

TEST_F(AnimatorTest, ReEnabledObjectsStartOverAndEntryEventsFireOnce) {
    GameObject* go = GameObject::Create("Pooled");
    // Assembled while inactive so that the counter and controller are in place when activation
    // enters the default state. Otherwise the entry event could not be counted.
    go->SetActive(false);
    auto* counter = go->AddComponent<FootstepCounter>();
    go->AddComponent<SpriteRenderer>();
    auto* a = go->AddComponent<Animator>();
    controller.defaultState = controller.FindState("Walk");  // frame 0 of walk carries Footstep
    a->runtimeAnimatorController = &controller;
    go->SetActive(true);
    EXPECT_EQ(counter->steps, 1) << "one entry, one event";
    a->SetTrigger("Death");
    a->SetBool("Moving", true);
    // No update runs between setting the trigger and switching off, so Death is still pending when
    // the object is disabled. Had it survived, the next frame would have gone to Dead.
    go->SetActive(false);
    go->SetActive(true);
    Runtime::Get().StepFrames(1);
    EXPECT_EQ(a->currentStateName(), "Walk") << "the old trigger did not survive";
    EXPECT_FALSE(a->GetBool("Moving")) << "parameters are back at their defaults";
}

TEST_F(AnimatorTest, ParametersSetAfterQuietUpdatesAndNewStatesAreStillLookedAt) {
    // No exit times here, so only changes make the animator look at its transitions.
    const char* json = R"({"parameters": {"Go": "trigger", "On": "bool"}, "default": "A",
      "states": {"A": {"clip": "sprites/player.sprite@idle"}, "B": {"clip": "sprites/player.sprite@walk"},
                 "C": {"clip": "sprites/slime.sprite@hop"}},
      "transitions": [{"from": "A", "to": "B", "when": "Go"}, {"from": "B", "to": "C", "when": "On"}]})";
    AnimatorController c;
    std::vector<std::string> problems;
    ASSERT_TRUE(AnimatorController::FromJson(json, "quiet.anim.json", c, problems));
    anim->SetController(&c);
    // Steps with nothing changed, after which the animator must still notice later parameters.
    for (int i = 0; i < 3; ++i) anim->Step(0.05f);
    // Only B's transition asks for On, so A ignores it now. Entering B must bring a fresh look at
    // the conditions even though no parameter changes after that.
    anim->SetBool("On", true);
    anim->Step(0.05f);
    EXPECT_EQ(anim->currentStateName(), "A");
    anim->SetTrigger("Go");
    anim->Step(0.05f);
    EXPECT_EQ(anim->currentStateName(), "B");
    anim->Step(0.05f);
    EXPECT_EQ(anim->currentStateName(), "C") << "the bool set before B was entered still counts";
}

// The target renderer is not fixed for good: after the own one is destroyed, the next step writes
// walk2 to the child's, which had stayed empty until then.
TEST_F(AnimatorTest, FramesGoToTheOwnRendererThenToAChildsOnceItIsGone) {
    GameObject* child = GameObject::Create("Shadow");
    child->transform()->SetParent(anim->transform());
    auto* childSr = child->AddComponent<SpriteRenderer>();
    anim->Play("Walk");
    anim->Step(0.1f);
    EXPECT_EQ(sr->sprite, SpriteLibrary::Load("sprites/player.sprite#walk1"));
    EXPECT_EQ(childSr->sprite, nullptr);
    Object::DestroyImmediate(sr);
    anim->Step(0.1f);
    EXPECT_EQ(childSr->sprite, SpriteLibrary::Load("sprites/player.sprite#walk2"));
}

TEST_F(AnimatorTest, BadControllerPartsAreReportedAndLeftOut) {
    const char* json = R"({"parameters": {"Go": "trigger"},
      "states": {"A": {"clip": "sprites/player.sprite@idle"}, "B": {"clip": "sprites/player.sprite@nope"}},
      "transitions": [{"from": "A", "to": "Z", "when": "Go"}, {"from": "A", "to": "B", "when": "Missing"}]})";
    AnimatorController c;
    std::vector<std::string> problems;
    LogCapture log;
    // A false result still fills the controller with what could be used. State B stays although
    // its clip is bad, while both transitions are dropped for an unknown target and an unknown
    // parameter.
    EXPECT_FALSE(AnimatorController::FromJson(json, "bad.anim.json", c, problems));
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("bad.anim.json: states.B.clip"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("transitions[0]"), std::string::npos);
    EXPECT_NE(problems[2].find("unknown parameter 'Missing'"), std::string::npos);
    EXPECT_TRUE(c.transitions.empty());
    EXPECT_EQ(c.states.size(), 2u);
}

}  // namespace rendertest
