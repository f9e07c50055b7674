#pragma once
// Checksums and digests from zlib and OpenSSL.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace runtime {

using ByteView = std::span<const std::uint8_t>;

inline ByteView bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::uint32_t crc32(ByteView bytes);
// Folds more bytes into a running CRC-32 (0 to begin with).
std::uint32_t crc32(std::uint32_t running, ByteView bytes);
inline std::uint32_t crc32(std::string_view text) {
    return crc32(bytesOf(text));
}

std::uint32_t adler32(ByteView bytes);
inline std::uint32_t adler32(std::string_view text) {
    return adler32(bytesOf(text));
}

using Md5Digest = std::array<std::uint8_t, 16>;
Md5Digest md5(ByteView bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string md5Hex(ByteView bytes);
inline std::string md5Hex(std::string_view text) {
    return md5Hex(bytesOf(text));
}

// Lower-case hexadecimal of any bytes.
std::string toHex(ByteView bytes);

}  // namespace runtime
