/*
 * Computes CRC-32 and Adler-32 through zlib and MD5 through OpenSSL, and writes bytes as hex. Both
 * checksums run through one helper that carries the sum from piece to piece, so the result doesn't
 * depend on how the input is cut.
 */
#include "runtime/core/Hash.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace runtime {

namespace {

// zlib takes lengths as uInt; feed long inputs in pieces.
template <class Update>
std::uint32_t zlibSum(std::uint32_t start, ByteView bytes, Update update) {
    uLong sum = start;
    constexpr std::size_t kChunk = 1u << 30;
    // 2.5 GiB goes in as 1, 1 and 0.5 GiB. Empty input skips the loop and returns start unchanged:
    // 0 for a fresh CRC-32, 1 for Adler-32.
    for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
        const auto n = static_cast<uInt>(std::min(kChunk, bytes.size() - at));
        sum = update(sum, bytes.data() + at, n);
    }
    return static_cast<std::uint32_t>(sum);
}

}  // namespace

std::uint32_t crc32(ByteView bytes) {
    return crc32(static_cast<std::uint32_t>(::crc32(0L, Z_NULL, 0)), bytes);
}

std::uint32_t crc32(std::uint32_t running, ByteView bytes) {
    // Passing the CRC of one block as running and then the next block gives the CRC of both
    // joined. The :: picks zlib's function over the overloads here.
    return zlibSum(running, bytes,
                   [](uLong s, const Bytef* p, uInt n) { return ::crc32(s, p, n); });
}

std::uint32_t adler32(ByteView bytes) {
    return zlibSum(static_cast<std::uint32_t>(::adler32(0L, Z_NULL, 0)), bytes,
                   [](uLong s, const Bytef* p, uInt n) { return ::adler32(s, p, n); });
}

Md5Digest md5(ByteView bytes) {
    Md5Digest digest{};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned int length = 0;
    // If the context can't be made or one of these steps fails, the digest stays all zeros.
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) == 1) {
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &length);
    }
    return digest;
}

std::string md5Hex(ByteView bytes) {
    const auto digest = md5(bytes);
    return toHex(digest);
}

std::string toHex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        // High half first: 0x4F becomes "4f", so an MD5 digest gives 32 characters.
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0xF]);
    }
    return out;
}

}  // namespace runtime
