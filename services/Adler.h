#pragma once
// Adler-32 (RFC 1950) of the wrapper tools' hashed device id.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/core/Hash.h"

namespace services {

class Adler {
  public:
    static std::uint32_t stringChecksum(std::string_view text) {  // UTF-8 bytes
        return runtime::adler32(runtime::bytesOf(text));
    }
    // A start beyond the end is moved to the end; a length of 0 means up to the end; a range
    // past the end is cut there.
    static std::uint32_t checkSum(runtime::ByteView bytes, std::size_t start = 0,
                                  std::size_t length = 0) {
        start = start > bytes.size() ? bytes.size() : start;
        const std::size_t left = bytes.size() - start;
        return runtime::adler32(bytes.subspan(start, length == 0 || length > left ? left : length));
    }
};

}  // namespace services
