#pragma once
// The base of every fixture that runs the engine: a runtime reset before and after each
// test (every registered global back to its start, see ResetRegistry), frame helpers,
// and a test that logs an error fails unless it said it expects one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "testkit/Frames.h"

namespace engine::testkit {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Get().Reset();
        _log = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        if (!_errorsExpected)
            for (const LogEntry& e : _log->entries())
                if (e.level == LogLevel::Error && !Tolerated(e.message)) ADD_FAILURE() << "error logged: " << e.message;
        _log.reset();
        Runtime::Get().Reset();
    }

    /// For a test about an error path: the errors it logs are its subject, not a fault.
    void ExpectLoggedErrors() { _errorsExpected = true; }
    /// For a fixture whose set-up leaves out something on purpose: errors containing
    /// this text are accepted, every other error still fails the test.
    void TolerateLoggedError(std::string text) { _tolerated.push_back(std::move(text)); }
    /// Everything logged since the test began.
    LogCapture& log() { return *_log; }

    static void Step(int frames = 1, float dt = kFrame) { testkit::Step(frames, dt); }
    static bool RunUntil(const std::function<bool()>& done, float seconds, float dt = kFrame) {
        return testkit::RunUntil(done, seconds, dt);
    }

private:
    bool Tolerated(const std::string& message) const {
        for (const std::string& t : _tolerated)
            if (message.find(t) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<LogCapture> _log;
    bool _errorsExpected = false;
    std::vector<std::string> _tolerated;
};

}  // namespace engine::testkit
