#pragma once
// The engine log. Gameplay reports bad calls here and carries on; tests capture it.
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    /// Writes a message at the given level (thread-safe).
    static void Write(LogLevel level, const std::string& message);

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }

    /// Turns console output on or off; captures still see every message.
    static void SetEnabled(bool on);
    static bool IsEnabled();
    /// Lowest level written to the console (captures see everything).
    static void SetConsoleLevel(LogLevel level);
    /// Number of errors logged since start or the last ResetErrorCount.
    static int ErrorCount();
    static void ResetErrorCount();
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

/// Collects every message logged while it lives (nesting allowed). For tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    /// True when some message at this level contains the text.
    bool Contains(LogLevel level, const std::string& text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, const std::string& message);
    mutable std::mutex _mutex;
    std::vector<LogEntry> _entries;
};

}  // namespace engine
