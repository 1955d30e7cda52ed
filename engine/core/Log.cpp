/*
 * Sends each message to the live LogCapture objects and to a coloured spdlog logger on stderr,
 * counting errors on the way. One LogState, built on first use, holds the capture list, the logger
 * and the counter, and the static Log functions work on it. A LogCapture joins the list when built
 * and leaves it when destroyed. The shared mutex guards that list, while each capture guards its
 * own entries.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<bool> enabled{true};
    std::atomic<int> errors{0};

    LogState() {
        // spdlog registers the logger by name and throws on a second one with the same name; the
        // static in State() keeps this to one run.
        logger = spdlog::stderr_color_mt("engine");
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    // Counted ahead of the enabled check, so ErrorCount rises even with the console off.
    if (level == LogLevel::Error) s.errors.fetch_add(1);
    {
        // Held through Add, so a capture's destructor waits until no message is being written to
        // it. The lock order is shared mutex first, then the capture's own; the reverse could
        // deadlock.
        std::lock_guard lock(s.mutex);
        for (LogCapture* c : s.captures) c->Add(level, message);
    }
    if (s.enabled.load()) s.logger->log(ToSpd(level), message);
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetConsoleLevel(LogLevel level) { State().logger->set_level(ToSpd(level)); }
int Log::ErrorCount() { return State().errors.load(); }
void Log::ResetErrorCount() { State().errors = 0; }

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(LogLevel level, const std::string& message) {
    std::lock_guard lock(_mutex);
    _entries.push_back({level, message});
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so the caller can walk it while other threads log.
    return _entries;
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace engine
