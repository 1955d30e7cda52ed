// The reset registry: each kind of global goes back to its start, entries run in a
// fixed order, and Runtime::Reset runs them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Gives the Ref<Probe> global a component type to point at.
class Probe : public Behaviour {};

// One static for each kind of value put through ResetOf. Several start values differ from the
// type's default (3, 0.5, true, {1, 2}), so a reset that merely zeroed them would fail.
struct Globals {
    static inline int count = 3;
    static inline float scale = 0.5f;
    static inline bool enabled = true;
    static inline const char* name = nullptr;
    static inline Vector2 where{1, 2};
    static inline std::vector<int> list;
    static inline std::map<std::string, int> table;
    static inline std::optional<std::string> record;
    static inline std::unique_ptr<int> owned;
    static inline Event<int> changed;
    static inline Ref<Probe> instance;
};

TEST(ResetRegistryTest, EachKindOfGlobalGoesBackToItsStart) {
    // The entries are built while each global still holds its initialiser, because the start value
    // is written nowhere else.
    std::vector<ResetRegistry::Entry> entries = {
        ResetOf("count", Globals::count),   ResetOf("scale", Globals::scale),     ResetOf("enabled", Globals::enabled),
        ResetOf("name", Globals::name),     ResetOf("where", Globals::where),     ResetOf("list", Globals::list),
        ResetOf("table", Globals::table),   ResetOf("record", Globals::record),   ResetOf("owned", Globals::owned),
        ResetOf("changed", Globals::changed), ResetOf("instance", Globals::instance),
    };
    // Checks isReset on both sides of dirty, so an isReset that always gave the same answer could
    // not pass.
    for (auto& e : entries) {
        ASSERT_TRUE(e.isReset()) << e.name << " starts at its start";
        e.dirty();
        EXPECT_FALSE(e.isReset()) << e.name << " was not moved off its start";
    }
    EXPECT_NE(Globals::count, 3);
    // Dirtying a Ref leaves it pointing at a live object, not merely at something different.
    EXPECT_TRUE(Globals::instance);
    // All entries are reset before any is checked, so a reset that disturbed another global would
    // show.
    for (auto& e : entries) e.reset();
    for (auto& e : entries) EXPECT_TRUE(e.isReset()) << e.name;
    EXPECT_EQ(Globals::count, 3);
    EXPECT_EQ(Globals::scale, 0.5f);
    EXPECT_TRUE(Globals::enabled);
    EXPECT_EQ(Globals::where, Vector2(1, 2));
    EXPECT_FALSE(Globals::record.has_value());
    EXPECT_EQ(Globals::changed.GetListenerCount(), 0);
    EXPECT_FALSE(Globals::instance);
    Runtime::Get().Reset();
}

TEST(ResetRegistryTest, RuntimeResetRunsTheEntriesByOrderThenName) {
    // Static because the entries stay registered and push into it on later resets too, after this
    // test has returned.
    static std::vector<std::string> ran;
    auto entry = [](std::string name, int order) {
        ResetRegistry::Entry e;
        e.name = name;
        e.order = order;
        e.reset = [name] { ran.push_back(name); };
        e.dirty = [] {};
        e.isReset = [] { return true; };
        return e;
    };
    // Added out of order, as libraries loading in another order would; once, since
    // the registry lives as long as the program.
    static const bool added = ResetRegistry::Add(entry("test.b", ResetRegistry::kLate)) &&
                              ResetRegistry::Add(entry("test.c", ResetRegistry::kEarly)) &&
                              ResetRegistry::Add(entry("test.a", ResetRegistry::kLate));
    ASSERT_TRUE(added);
    // Drops names recorded by earlier resets, for instance when the test is repeated in one
    // process.
    ran.clear();
    Runtime::Get().Reset();
    // test.c comes first through kEarly despite its name. The two kLate entries then go by name,
    // so a precedes b although b was added first.
    EXPECT_EQ(ran, (std::vector<std::string>{"test.c", "test.a", "test.b"}));
}

TEST(ResetRegistryTest, TimeGoesBackToItsStart) {
    Time::timeScale = 0;
    Time::fixedDeltaTime = 0.1f;
    Runtime::Get().StepFrames(3, 0.1f);
    // Makes sure there is something to undo: unscaled time advances even with timeScale at 0.
    ASSERT_GT(Time::unscaledTime, 0.0);
    Runtime::Get().Reset();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::unscaledTime, 0.0);
    EXPECT_EQ(Time::time, 0.0);
}

}  // namespace
}  // namespace engine
