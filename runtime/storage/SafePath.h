#pragma once
// Confinement of names that come from outside (a module, a server, a manifest) to one folder.
#include <filesystem>
#include <optional>
#include <string_view>

namespace runtime {

// The path of `name` inside `root`, or nullopt when the name would leave it: an empty name or
// one that names root itself, as "." does (unless allowRoot), an absolute name, a ".." part, a NUL
// or other control character, or a symbolic link on the way that points out of root. A rejection is
// logged under `tag`.
std::optional<std::filesystem::path> confinePath(const std::filesystem::path& root,
                                                 std::string_view name,
                                                 std::string_view tag = "files",
                                                 bool allowRoot = false);

}  // namespace runtime
