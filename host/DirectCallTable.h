#pragma once
// The table of host operations that a hosted module may call by name: each name of a host
// service maps onto the method of that name of the game host's services. Nothing else of the
// host is reachable; a name outside the table gives the module null.
#include <memory>

#include "runtime/core/Value.h"

namespace host {

class GameHostServices;

// The object the bridge calls by name (its `wrapperAPI`). It holds the services weakly: once
// they are gone, every call gives null.
runtime::Value directCallTable(const std::weak_ptr<GameHostServices>& services);

}  // namespace host
