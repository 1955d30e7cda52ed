#include "core/BoolToggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

struct Listener {
    std::vector<bool> values;
    BoolToggle* from = nullptr;
    void On(BoolToggle* t, bool v) {
        from = t;
        values.push_back(v);
    }
};

TEST(BoolToggleTest, ValueFollowsTheHolderCount) {
    // '+' is Flip, '-' is UnFlip; each step's value is checked.
    struct Case {
        bool defaultValue;
        std::string steps;
        std::vector<bool> values;
        int finalCount;
    };
    const Case cases[] = {
        {false, "+-", {true, false}, 0},
        {false, "++-", {true, true, true}, 1},           // nested holders keep it flipped
        {true, "+--", {false, true, true}, -1},          // no lower bound on the count
        {false, "--+++", {false, false, false, false, true}, 1},  // extra releases must be paid back
    };
    for (const Case& c : cases) {
        BoolToggle toggle(c.defaultValue);
        Listener listener;
        toggle.ToggleEvent.AddListener(&listener, &Listener::On);
        EXPECT_EQ(toggle.value(), c.defaultValue);
        for (char step : c.steps) step == '+' ? toggle.Flip() : toggle.UnFlip();
        EXPECT_EQ(listener.values, c.values) << c.steps;
        EXPECT_EQ(listener.from, &toggle);
        EXPECT_EQ(toggle.GetFlipAmount(), c.finalCount) << c.steps;
        EXPECT_EQ(toggle.value(), c.finalCount > 0 ? !c.defaultValue : c.defaultValue) << c.steps;
    }
}

}  // namespace
}  // namespace kelvane
