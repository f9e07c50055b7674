#pragma once
// The developer trace log: plain lines for developers, apart from any on-screen console.
// Lines go to stderr as "[trace] ..." and, when a trace file is set, are appended to it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

void trace(std::string_view line);

// Also append every line to this file (empty path: stop).
void setTraceFile(const std::filesystem::path& file);

using TraceSink = std::function<void(std::string_view)>;
// Replaces the output (stderr and file) and returns the previous sink; empty restores it.
TraceSink setTraceSink(TraceSink sink);

// Captures the trace lines while alive (tests).
class TraceCapture {
  public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    TraceSink previous_;
};

}  // namespace runtime
