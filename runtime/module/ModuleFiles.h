#pragma once
// Where module code comes from: the packaged files only (runtime/storage's package roots),
// never application storage or a download.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The packaged file of that name (any extension), searched in the package roots in order;
// nullopt with error set when the name would leave its folder or no root holds the file.
std::optional<std::filesystem::path> resolveModuleFile(std::string_view name, std::string& error);

}  // namespace runtime
