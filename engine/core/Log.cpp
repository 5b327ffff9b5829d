/*
 * Sends each line to stderr, if its level is high enough, and to all registered sinks. One mutex
 * guards the sink list, the id counter and the console level.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
};
// Never destroyed: other threads may still log while the process exits.
LogState& State() {
    static LogState* s = new LogState();
    return *s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Warning: return "W ";
        case LogLevel::Error: return "E ";
        default: return "I ";
    }
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Printed under the lock, so lines from different threads do not mix.
        if (level >= s.consoleLevel) std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Copies are called after the lock is released, so a sink may log or remove itself without
    // deadlock. One removed meanwhile can still receive this line.
    for (auto& sink : sinks) sink(level, line);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused, so removing an old one cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

}  // namespace engine
