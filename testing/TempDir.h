#pragma once
// A fresh folder under base (the system's temporary folder by default), unique to this call: ctest
// runs the cases of one fixture as parallel processes, so a fixed name would be shared between
// them.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qvtest {

inline std::filesystem::path makeTempDir(
    std::string_view prefix,
    const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::filesystem::create_directories(base);
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed: " + pattern);
    return pattern;
}

}  // namespace qvtest
