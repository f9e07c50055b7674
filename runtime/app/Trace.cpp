/*
 * Sends each line either to the installed sink or to stderr and the optional trace file. The sink
 * and the path are function-local statics, so they are ready however early tracing starts.
 */
#include "runtime/app/Trace.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace runtime {
namespace {
TraceSink& sink() {
    static TraceSink s;
    return s;
}
std::filesystem::path& traceFile() {
    static std::filesystem::path f;
    return f;
}
}  // namespace

void trace(std::string_view line) {
    if (sink()) {
        // Copied, so a sink that replaces itself while running does not destroy the callable being
        // executed.
        const auto s = sink();
        s(line);
        return;
    }
    std::fprintf(stderr, "[trace] %.*s\n", static_cast<int>(line.size()), line.data());
    if (!traceFile().empty()) {
        std::ofstream out(traceFile(), std::ios::app);
        out << line << '\n';
    }
}

void setTraceFile(const std::filesystem::path& file) {
    traceFile() = file;
}

TraceSink setTraceSink(TraceSink s) {
    return std::exchange(sink(), std::move(s));
}

TraceCapture::TraceCapture()
    : previous_(setTraceSink([this](std::string_view l) { lines_.emplace_back(l); })) {}

TraceCapture::~TraceCapture() {
    // Nested captures must therefore end in reverse order of creation.
    setTraceSink(std::move(previous_));
}

}  // namespace runtime
