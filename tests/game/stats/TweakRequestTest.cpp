/*
 * Checks requests that let observers alter a value before it is used. The caller posts a
 * notification with a list, observers append modifiers, and the list is then sorted by order
 * number and folded over the starting value. Requests with an extra argument wrap list and
 * argument together, so Booster handles both shapes. The last test covers the yes or no
 * counterpart, where observers can veto a default. Observers live in a shared notification center
 * and must be removed before their objects go away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "stats/AddValueModifier.h"
#include "stats/BaseException.h"
#include "stats/ClampValueModifier.h"
#include "stats/FloatExtensions.h"
#include "stats/IntExtensions.h"
#include "stats/MultValueModifier.h"

namespace kelvane {
namespace {

using engine::Object;

const std::string kTweak = "TweakTest.TweakDamageEvent";

// Appends a fixed set of modifiers to every request it sees, from the list or from arg0.
struct Booster {
    // Factories instead of finished modifiers, since each request takes ownership of what it is
    // given and one booster answers several requests.
    std::vector<std::function<std::unique_ptr<ValueModifier>()>> make;
    Object* sender = nullptr;
    int seenInfo = -1;

    void On(Object* s, NotificationArg arg) {
        sender = s;
        // The argument is tried as the plain list first and then as the wrapped form. If it is
        // neither, list stays null and nothing is added.
        ValueModifierList* list = arg.As<ValueModifierList>();
        if (auto* info = arg.As<Info<ValueModifierList*, int>>()) {
            list = info->arg0;
            seenInfo = info->arg1;
        }
        if (!list) return;
        for (auto& m : make) list->push_back(m());
    }
};

template <class M, class... A>
std::function<std::unique_ptr<ValueModifier>()> Make(A... a) {
    // Copies the arguments into the closure, so it can outlive this call and build a new, equal
    // modifier each time.
    return [=] { return std::make_unique<M>(a...); };
}

class TweakRequestTest : public ::testing::Test {
protected:
    void TearDown() override {
        // A handler built anew from the same object and method stands for the registered one. It
        // has to go now, because booster is a member and dies with the fixture.
        NotificationCenter::instance().RemoveObserver(NotificationCenter::Handler(&booster, &Booster::On), kTweak);
        NotificationCenter::instance().Clean();
    }
    void Observe() { NotificationCenter::instance().AddObserver(NotificationCenter::Handler(&booster, &Booster::On), kTweak); }

    Booster booster;
    Object health;
};

TEST_F(TweakRequestTest, ModifiersAreSortedThenFoldedOverTheValue) {
    struct Case {
        const char* what;
        std::vector<std::function<std::unique_ptr<ValueModifier>()>> modifiers;
        float expected;
    };
    // The first number of a modifier is its place in the order. Multipliers add their surplus, so
    // two of x1.5 give 10 × (1 + 0.5 + 0.5) = 20 and not 22.5. In the clamp row 10 becomes 15,
    // then 18, and is finally cut to 12.
    const Case cases[] = {
        {"x1.5 then +3", {Make<AddValueModifier>(1, 3.0f), Make<MultValueModifier>(0, 1.5f)}, 18.0f},
        {"x1.25 then +3", {Make<MultValueModifier>(0, 1.25f), Make<AddValueModifier>(1, 3.0f)}, 15.5f},
        {"two x1.5 add up to x2", {Make<MultValueModifier>(0, 1.5f), Make<MultValueModifier>(1, 1.5f)}, 20.0f},
        {"clamp runs last by its order, whatever the push order",
         {Make<ClampValueModifier>(2, 0.0f, 12.0f), Make<AddValueModifier>(1, 3.0f), Make<MultValueModifier>(0, 1.5f)},
         12.0f},
        {"nobody adds anything", {}, 10.0f},
    };
    Observe();
    for (const Case& c : cases) {
        // The observer is registered once; swapping its factories is enough to change the answer
        // to the next request.
        booster.make = c.modifiers;
        EXPECT_FLOAT_EQ(FloatExtensions::NotifyModifiers(10.0f, kTweak, &health), c.expected) << c.what;
        EXPECT_EQ(booster.sender, &health) << c.what;
    }
}

TEST_F(TweakRequestTest, IntegerFormsRoundDownWithoutAndUpWithTheExtraArgument) {
    Observe();
    booster.make = {Make<MultValueModifier>(0, 1.25f), Make<AddValueModifier>(1, 3.0f)};
    // The modified value is 10 × 1.25 + 3 = 15.5, which becomes 15 here and 16 with the extra
    // argument. The float form further down returns it unrounded in spite of its argument.
    EXPECT_EQ(IntExtensions::NotifyModifiers(10, kTweak, &health), 15);
    EXPECT_EQ(IntExtensions::NotifyModifiers(10, kTweak, &health, 4), 16);
    EXPECT_EQ(booster.seenInfo, 4);
    EXPECT_FLOAT_EQ(FloatExtensions::NotifyModifiers(10.0f, kTweak, &health, 9), 15.5f);
    EXPECT_EQ(booster.seenInfo, 9);
}

TEST_F(TweakRequestTest, ARequestNobodyObservesReturnsTheValue) {
    EXPECT_EQ(IntExtensions::NotifyModifiers(10, "TweakTest.Unobserved", &health), 10);
    EXPECT_EQ(IntExtensions::NotifyModifiers(10, "TweakTest.Unobserved", &health, 1), 10);
    EXPECT_FLOAT_EQ(FloatExtensions::NotifyModifiers(2.5f, "TweakTest.Unobserved", &health), 2.5f);
}

// Flipping sets the toggle to the opposite of its default and does not swap it back and forth.
// From a default of true, no flip leaves true, while one or two flips both leave false.
TEST(BaseExceptionTest, AnyObserverCanVetoAndFlippingTwiceStaysVetoed) {
    struct Vetoer {
        int flips;
        void On(Object*, NotificationArg arg) {
            for (int i = 0; i < flips; ++i) arg.As<BaseException>()->FlipToggle();
        }
    };
    for (int flips : {0, 1, 2}) {
        Vetoer vetoer{flips};
        Object ammo;
        const NotificationCenter::Handler h(&vetoer, &Vetoer::On);
        NotificationCenter::instance().AddObserver(h, "TweakTest.ShouldConsumeAmmo");
        BaseException check(true);
        NotificationCenter::instance().PostNotification("TweakTest.ShouldConsumeAmmo", &ammo, &check);
        EXPECT_EQ(check.toggle, flips == 0) << flips;
        EXPECT_TRUE(check.defaultToggle);
        // The vetoer is local to this pass, so it must be unregistered before it goes out of
        // scope, or the next post would still reach it.
        NotificationCenter::instance().RemoveObserver(h, "TweakTest.ShouldConsumeAmmo");
    }
    NotificationCenter::instance().Clean();
}

}  // namespace
}  // namespace kelvane
