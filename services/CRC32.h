#pragma once
// A running CRC-32 (ISO-HDLC, as zlib computes it) of the wrapper tools' hashed device id.
#include <cstdint>
#include <string_view>

#include "runtime/core/Hash.h"

namespace services {

class CRC32 {
  public:
    void reset() { value_ = 0; }
    void update(runtime::ByteView bytes) { value_ = runtime::crc32(value_, bytes); }
    void writeString(std::string_view text) { update(runtime::bytesOf(text)); }  // UTF-8 bytes
    std::uint32_t getValue() const { return value_; }

  private:
    std::uint32_t value_ = 0;
};

}  // namespace services
