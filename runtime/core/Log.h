#pragma once
// One log for the process. Lines go to stderr unless a sink is installed (tests capture them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string message;
};

using LogSink = std::function<void(const LogLine&)>;

void log(LogLevel level, std::string_view tag, std::string_view message);
inline void logInfo(std::string_view tag, std::string_view m) {
    log(LogLevel::Info, tag, m);
}
inline void logWarning(std::string_view tag, std::string_view m) {
    log(LogLevel::Warning, tag, m);
}
inline void logError(std::string_view tag, std::string_view m) {
    log(LogLevel::Error, tag, m);
}
inline void logDebug(std::string_view tag, std::string_view m) {
    log(LogLevel::Debug, tag, m);
}

// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);
void setMinimumLogLevel(LogLevel level);

// Captures every line while alive (for tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;  // any line's message or tag contains text
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
    LogSink previous_;
};

}  // namespace runtime
