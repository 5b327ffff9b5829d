#pragma once
// Plain-text log lines. Every line goes to stderr and to any sink that tests attach.
#include <fmt/format.h>

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Write(LogLevel level, const std::string& line);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Adds a sink; returns its id for RemoveSink. Sinks are called on the writing thread.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Lines below this level are not printed to stderr (sinks still get them).
    static void SetConsoleLevel(LogLevel level);
};

}  // namespace engine
