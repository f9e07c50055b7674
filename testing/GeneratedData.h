#pragma once
// The data that a module's generator wrote and the source tree commits: <module>/generated
// ("games/velmora", "launcher", "picker"), which the build copies beside the module.
#include <filesystem>
#include <string_view>

namespace runtime::testing {

inline std::filesystem::path generatedFolder(std::string_view module) {
    return std::filesystem::path(QV_SOURCE_ROOT) / module / "generated";
}

}  // namespace runtime::testing
