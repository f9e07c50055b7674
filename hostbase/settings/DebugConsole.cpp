/*
 * Passes debug lines to one replaceable sink, kept in a function-local static that is built on
 * first use; without a sink, lines are dropped.
 */
#include "hostbase/settings/DebugConsole.h"

#include <utility>

namespace hostbase {
namespace {

DebugLineSink& sink() {
    static DebugLineSink s;
    return s;
}

}  // namespace

DebugLineSink setDebugLineSink(DebugLineSink s) {
    return std::exchange(sink(), std::move(s));
}

void textDebug(std::string_view line) {
    if (const auto& s = sink()) s(line);
}

}  // namespace hostbase
