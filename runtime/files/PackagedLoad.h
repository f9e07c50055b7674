#pragma once
// What the packaged-file loaders share: the later turn on which a load finishes, and its
// failure report.
#include <functional>
#include <string_view>

#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Loop.h"

namespace runtime::files {

// Runs finish on a later turn while target lives; the call is the current owner's, so a
// purge of that owner drops it. Cancels the call in pending first.
void schedule(EventDispatcher& target, Loop::Handle& pending, std::function<void()> finish);
void cancel(Loop::Handle& pending);
// Logs under tag and dispatches "ioError" with the text.
void reportFailure(EventDispatcher& target, std::string_view tag, const std::string& text);

}  // namespace runtime::files
