/*
 * Sends each line at or above a minimum level to one process-wide sink, or to stderr when none is
 * set. The sink and the level are function-local statics guarded by one mutex. LogCapture swaps in
 * a sink of its own and puts the previous one back when destroyed, so nested captures must end in
 * reverse order of creation.
 */
#include "runtime/core/Log.h"

#include <cstdio>
#include <mutex>

namespace runtime {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
LogSink& sink() {
    static LogSink s;
    return s;
}
LogLevel& minimum() {
    static LogLevel l = LogLevel::Debug;
    return l;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}
}  // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
    LogLine line{level, std::string(tag), std::string(message)};
    LogSink current;
    {
        std::lock_guard lock(logMutex());
        if (level < minimum()) return;
        // The sink is copied here and called after the lock is released, so a sink may itself log
        // or call setLogSink without deadlocking on the non-recursive mutex.
        current = sink();
    }
    if (current) {
        current(line);
        return;
    }
    std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), line.tag.c_str(), line.message.c_str());
}

LogSink setLogSink(LogSink s) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void setMinimumLogLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    minimum() = level;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](const LogLine& l) { lines_.push_back(l); });
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.message.find(text) != std::string::npos || l.tag.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace runtime
