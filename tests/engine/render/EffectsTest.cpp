/*
 * Checks particles, lines and trails by stepping time in fixed amounts and comparing counts or
 * pixels. Particle systems advance either through whole runtime frames, which apply the time
 * scale, or through direct Simulate calls that add up on the system's own clock. The line is
 * judged from offscreen pixels, the trail from its live point count alone.
 */
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "RenderFixture.h"

namespace rendertest {

class EffectsTest : public RenderFixture {};

TEST_F(EffectsTest, ParticlesFollowScaledOrUnscaledTime) {
    auto make = [](bool unscaled) {
        auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->rateOverTime = 50;
        // Ten seconds outlasts the one second stepped here, so no particle dies and the count
        // equals the number emitted.
        ps->startLifetime = {10, 10};
        ps->useUnscaledTime = unscaled;
        return ps;
    };
    ParticleSystem* scaled = make(false);
    ParticleSystem* real = make(true);
    Time::timeScale = 0;  // paused
    // 30 frames of 1/60 s make 0.5 s, and 50 a second gives 25 particles, on the unscaled system
    // alone while paused.
    Runtime::Get().StepFrames(30, 1.0f / 60.0f);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_NEAR(real->particleCount(), 25, 1);
    Time::timeScale = 1;
    Runtime::Get().StepFrames(30, 1.0f / 60.0f);
    EXPECT_NEAR(scaled->particleCount(), 25, 1);
    EXPECT_NEAR(real->particleCount(), 50, 1);
}

TEST_F(EffectsTest, BurstsLifetimeStopAndClear) {
    GameObject* go = GameObject::Create("Pop");
    go->SetActive(false);  // authored fields are in place before the object wakes
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->rateOverTime = 0;
    ps->duration = 0.5f;
    ps->bursts = {{0.0f, 12}, {0.25f, 8}};
    ps->startLifetime = {0.4f, 0.4f};
    ps->gravityModifier = 1;
    go->SetActive(true);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 12);
    // Simulate calls accumulate: 0.1 + 0.2 = 0.3 s, past the second burst at 0.25 s, so 12 + 8 =
    // 20 are alive.
    ps->Simulate(0.2f);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Simulate(0.15f);  // the first burst (0.45 s old) has died
    EXPECT_EQ(ps->particleCount(), 8);
    ps->Simulate(0.1f);  // the cycle ended: no more emission, the rest still fall
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // The clock reaches 1.05 s. The second burst died at 0.25 + 0.4 = 0.65 s, and a stopped cycle
    // with no particles left counts as not playing.
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    ps->Simulate(0.01f);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsTest, LineDrawsItsPointsAndTrailForgetsOldPoints) {
    ASSERT_TRUE(Graphics::CreateOffscreen(64, 64));
    // Half height 2 on 64 px gives 16 px per unit, so the line spans the full width and is 4 px
    // thick around row 32.
    MakeCamera(2.0f);
    auto* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
    line->startWidth = line->endWidth = 0.25f;
    line->startColor = Color::red();
    line->endColor = Color::blue();
    RenderPixels();
    EXPECT_GT(R(At(4, 32)), 200);   // red at the start
    EXPECT_GT(B(At(59, 32)), 200);  // blue at the end
    EXPECT_EQ(At(32, 20) & 0xffffff, 0u);  // nothing off the line

    GameObject* mover = GameObject::Create("Dasher");
    auto* trail = mover->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    for (int i = 0; i < 10; ++i) {
        mover->transform()->SetPosition({i * 0.2f, 0, 0});
        Runtime::Get().StepFrames(1, 0.02f);
    }
    // 0.2 s of points at 0.02 s a frame: about ten live, the oldest dropping off.
    EXPECT_GE(trail->pointCount(), 9);
    EXPECT_LE(trail->pointCount(), 10);
    trail->emitting = false;
    // 12 frames of 0.02 s make 0.24 s, longer than the 0.2 s a point lives, so with emission off
    // the trail empties.
    Runtime::Get().StepFrames(12, 0.02f);
    EXPECT_EQ(trail->pointCount(), 0);
}

}  // namespace rendertest
