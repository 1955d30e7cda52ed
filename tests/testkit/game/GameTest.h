#pragma once
// The game fixture: a runtime reset (every registered global back to its start), the
// shipped project settings and content, a seeded generator, input devices, frame
// helpers and the no-error check of RuntimeTest. Derived fixtures say what they need
// through Options in their constructor.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "testkit/RuntimeTest.h"
#include "testkit/game/GameWorld.h"
#include "testkit/game/NotificationLog.h"

namespace kelvane::testkit {

class GameTest : public engine::testkit::RuntimeTest {
public:
    struct Options {
        /// Seed of the shared generator; none keeps the one a fresh process starts with.
        std::optional<uint64_t> seed;
        /// Layouts of the devices plugged in (the input system is installed either way).
        std::vector<std::string> devices;
        /// The shipped project settings, content root and layer table.
        bool settings = true;
    };

    GameTest() = default;
    explicit GameTest(Options options) : _options(std::move(options)) {}

protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Prepare();
    }

    /// Mid-test, the program closed and started afresh: every global back to its start,
    /// then what the fixture's options set up, as at the start of the test.
    void Restart() {
        engine::Runtime::Get().Reset();
        Prepare();
    }

    static engine::InputScript& script() { return engine::InputSystem::Get().script(); }

private:
    void Prepare() {
        if (_options.settings) {
            ASSERT_TRUE(LoadGameSettings());
        }
        if (_options.seed) engine::Random::InitState(*_options.seed);
        engine::InputSystem::Get().Install();
        for (const std::string& layout : _options.devices) engine::InputSystem::Get().AddDevice(layout);
    }

    Options _options;
};

}  // namespace kelvane::testkit
