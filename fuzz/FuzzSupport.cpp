#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "runtime/core/Hash.h"
#include "runtime/core/Log.h"
#include "runtime/storage/StoreFormat.h"

namespace fuzz {

namespace fs = std::filesystem;

void quietLog() {
    runtime::setLogSink([](const runtime::LogLine&) {});
}

const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "qvfuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratchFolder(), ec);
        });
        return fs::path(pattern);
    }();
    return folder;
}

void check(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

std::string storeFileOf(std::string_view body) {
    if (body.starts_with("QVSTORE")) return std::string(body);
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(runtime::crc32(body)));
    return "QVSTORE " + std::to_string(runtime::kStoreFormatVersion) + " " + std::string(crc) +
           "\n" + std::string(body);
}

}  // namespace fuzz
