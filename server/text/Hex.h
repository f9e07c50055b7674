#pragma once
// Bytes as lower-case hexadecimal, and the digests the server takes of files and credentials.
#include <string>
#include <string_view>

namespace server {

std::string toHex(std::string_view bytes);
// The bytes of lower-case hexadecimal as toHex writes it.
std::string fromHex(std::string_view hex);
std::string md5Hex(std::string_view bytes);
std::string sha256Hex(std::string_view bytes);

}  // namespace server
