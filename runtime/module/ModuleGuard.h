#pragma once
// Running module code so that what it throws reaches its loader, not the host.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core/Owner.h"
#include "runtime/core/UncaughtError.h"

namespace runtime {

// Runs fn inside OwnerScope(owner). Anything it throws is logged and reported as an
// uncaught error of that owner's module; returns false then. `where` names the entry point.
bool runModuleCode(OwnerId owner, std::string_view where, const std::function<void()>& fn);

// Reports an uncaught error of owner's module on its loader (and logs it).
void reportUncaughtError(OwnerId owner, int id, std::string_view message,
                         std::string_view stack = {});

}  // namespace runtime
