#include "fuzz/FuzzSupport.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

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

namespace {

bool inMemory(const fs::path& folder) {
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

// TMPDIR when it is memory-backed (scripts/fuzz.sh points it into /dev/shm and removes it
// afterwards), else /dev/shm when there is one: every input writes and syncs files, and a disk
// that a busy machine keeps waiting would make a quick input time out.
fs::path scratchBase() {
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    if (!ec && inMemory(temp)) return temp;
    const fs::path shm = "/dev/shm";
    if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 && inMemory(shm)) return shm;
    return ec ? fs::path("/tmp") : temp;
}

}  // namespace

const fs::path& scratchFolder() {
    static const fs::path folder = [] {
        std::string pattern = (scratchBase() / "qvfuzz-XXXXXX").string();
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
