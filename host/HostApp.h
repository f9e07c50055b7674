#pragma once
// Starting the host as the runtime starts an app: the descriptor goes to the application, a
// stage of the design size is made and the main object is put on it, which runs init.
#include <filesystem>
#include <memory>
#include <optional>

#include "host/QVGameWrapper.h"
#include "runtime/display/Stage.h"

namespace host {

struct HostApp {
    std::shared_ptr<runtime::Stage> stage;
    std::shared_ptr<QVGameWrapper> wrapper;
};

inline constexpr double kDesignWidth = 1024;
inline constexpr double kDesignHeight = 600;

// The descriptor's text is given to the application first (none: the host runs with no
// settings, as the edge of the Part allows).
HostApp startHost(std::optional<std::string> descriptorXml, double stageWidth = kDesignWidth,
                  double stageHeight = kDesignHeight);

}  // namespace host
