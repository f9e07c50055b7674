#pragma once
// Where tests leave pictures for a person to look at: under the build folder, whatever folder a
// test runs from, so that no test writes into the source tree.
#include <filesystem>
#include <string_view>

namespace runtime::testing {

inline std::filesystem::path testOutputFolder(std::string_view name) {
    return std::filesystem::path(QV_TEST_OUTPUT_ROOT) / name;
}

}  // namespace runtime::testing
