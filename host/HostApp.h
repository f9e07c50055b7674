#pragma once
// Starting the host as the runtime starts an app: the descriptor goes to the application and
// the main object is put on the stage, which runs init.
#include <memory>
#include <optional>
#include <string>

#include "host/QVGameWrapper.h"
#include "runtime/display/Stage.h"

namespace host {

inline constexpr double kDesignWidth = 1024;
inline constexpr double kDesignHeight = 600;

// Without a readable descriptor the host runs with no settings.
std::shared_ptr<QVGameWrapper> startHost(runtime::Stage& stage,
                                         const std::optional<std::string>& descriptorXml);

}  // namespace host
