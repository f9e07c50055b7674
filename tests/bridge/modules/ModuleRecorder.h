#pragma once
// What a test module remembers of the bridge events its listeners got and of its errors.
#include <memory>
#include <string>
#include <vector>

#include "bridge/ListenerContainer.h"
#include "runtime/core/Value.h"

namespace bridgetest {

struct ModuleRecorder {
    std::vector<std::string> events;
    std::vector<std::string> errors;

    // A listener that records the event type, then runs then.
    bridge::ListenerRef listener(std::function<void()> then = {});
    runtime::Value eventList() const;
    runtime::Value errorList() const;
};

// The address of the bridge instance that the current module sees (0 when none), so that
// a test can tell whether two modules share one.
runtime::Value instanceAddress();

}  // namespace bridgetest
