// Easing curves and their names.
#include <gtest/gtest.h>

#include "engine/tween/Easing.h"

using namespace engine;

// The bounds are near, not exact, because curves built on powers or sines may miss 0 and 1 by a
// rounding error.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_NEAR(EaseEvaluate(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseEvaluate(e, 1.0f), 1.0f, 1e-5f);
    }
}

TEST(EasingTest, InOutCurvesPassThroughTheMiddleAndOutCurvesMirrorInCurves) {
    // Relies on the enum order: from InQuad on, the curves come in threes as In, Out, InOut. A new
    // curve that breaks this pattern would pair the wrong ones or cast a value past the end.
    for (int i = static_cast<int>(Ease::InQuad); i < kEaseCount; i += 3) {
        Ease in = static_cast<Ease>(i), out = static_cast<Ease>(i + 1), inOut = static_cast<Ease>(i + 2);
        SCOPED_TRACE(EaseName(in));
        EXPECT_NEAR(EaseEvaluate(inOut, 0.5f), 0.5f, 1e-4f);
        // Out is In turned by half a turn. For the quadratic pair at t = 0.3, In(0.7) = 0.49, so
        // Out(0.3) must be 0.51.
        for (float t : {0.1f, 0.3f, 0.7f, 0.9f}) EXPECT_NEAR(EaseEvaluate(out, t), 1.0f - EaseEvaluate(in, 1.0f - t), 1e-4f);
    }
}

TEST(EasingTest, ShapesThatCallersRelyOn) {
    struct Case {
        Ease ease;
        float t, lo, hi;
    };
    // Bounds bracket the known formulas: 0.5 squared is 0.25, 1 - 0.5 cubed is 0.875, and 1 -
    // cos(45 degrees) is about 0.293. The back and elastic rows check only that the curve leaves
    // 0..1 on the right side.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.2499f, 0.2501f},
        {Ease::InQuad, 0.5f, 0.2499f, 0.2501f},
        {Ease::OutCubic, 0.5f, 0.8749f, 0.8751f},
        {Ease::OutBack, 0.6f, 1.0001f, 1.2f},      // overshoots before settling
        {Ease::InBack, 0.2f, -0.2f, -0.0001f},      // pulls back before leaving
        {Ease::OutBounce, 0.3636f, 0.999f, 1.001f}, // first landing
        {Ease::OutElastic, 0.1f, 1.0001f, 1.5f},
        {Ease::InSine, 0.5f, 0.29f, 0.30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        float v = EaseEvaluate(c.ease, c.t);
        EXPECT_GE(v, c.lo);
        EXPECT_LE(v, c.hi);
    }
}

TEST(EasingTest, NamesRoundTripAndAcceptShortForms) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i), back = Ease::Linear;
        ASSERT_TRUE(EaseFromName(EaseName(e), back)) << EaseName(e);
        EXPECT_EQ(back, e);
    }
    Ease e = Ease::Linear;
    EXPECT_TRUE(EaseFromName("OutBack", e));
    EXPECT_EQ(e, Ease::OutBack);
    // The "ease" prefix is optional and letter case does not matter.
    EXPECT_TRUE(EaseFromName("EASEINOUTSINE", e));
    EXPECT_EQ(e, Ease::InOutSine);
    // An unknown name returns false and must leave the output alone, so e still holds InOutSine
    // from the call before.
    EXPECT_FALSE(EaseFromName("easeSideways", e));
    EXPECT_EQ(e, Ease::InOutSine);
}
