#pragma once
// Every request of the bridge by name, as a game module makes it through the static forms
// (instance-only requests through getInstance()). Results come back as values.
#include <string_view>

#include "runtime/core/Value.h"

namespace bridgetest {

// Undefined for a name it does not know.
runtime::Value makeRequest(std::string_view name, const runtime::ValueList& args);

}  // namespace bridgetest
