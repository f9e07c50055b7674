#pragma once
// Shared by the fuzz targets: a quiet log, a private scratch folder, and checks that stop the
// run in a way libFuzzer reports as a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Drops every log line: the inputs are malformed on purpose.
void quietLog();

// A folder of this run's own in memory (under TMPDIR when that is memory-backed, else in
// /dev/shm when there is one, else under TMPDIR), made on first use and removed at exit.
const std::filesystem::path& scratchFolder();

// Aborts with `what` on stderr when `ok` is false.
void check(bool ok, std::string_view what);

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A store file of `body`: raw when it already starts with the store's magic word, else with a
// header of the right version and checksum put in front, so that most inputs reach the
// contents rather than stopping at the checksum.
std::string storeFileOf(std::string_view body);

}  // namespace fuzz
