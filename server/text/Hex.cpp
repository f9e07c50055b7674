/*
 * Converts bytes to and from lower-case hexadecimal and takes digests through OpenSSL. md5Hex()
 * and sha256Hex() differ only in the algorithm they hand to digestHex(), which writes its result
 * with toHex().
 */
#include "server/text/Hex.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace server {

namespace {

std::string digestHex(std::string_view bytes, const EVP_MD* kind) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, kind, nullptr) != 1)
        throw std::runtime_error("a digest failed");
    // Only the first size bytes belong to the digest: MD5 fills 16 of the buffer, which gives 32
    // digits.
    return toHex({reinterpret_cast<const char*>(digest.data()), size});
}

}  // namespace

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string fromHex(std::string_view hex) {
    // Holds for 0-9 and a-f only and checks nothing, so "4a" gives 4 * 16 + 10 = 74.
    const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>(digit(hex[2 * i]) * 16 + digit(hex[2 * i + 1]));
    return out;
}

std::string md5Hex(std::string_view bytes) {
    return digestHex(bytes, EVP_md5());
}

std::string sha256Hex(std::string_view bytes) {
    return digestHex(bytes, EVP_sha256());
}

}  // namespace server
