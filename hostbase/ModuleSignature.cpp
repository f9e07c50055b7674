/*
 * Decides whether the stored copy of a code module may be loaded, and hands its bytes to the
 * caller if so. verifiedStorageCopy finds the copy through FileStorage, takes the key from
 * trustedKey, reads the module and its signature, and passes all three to verify. That method
 * turns the hex texts into bytes with fromHex and lets OpenSSL judge the signature. A failure at
 * any step ends in a refusal, never in unchecked bytes.
 */
#include "hostbase/ModuleSignature.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <system_error>
#include <vector>

#include "hostbase/FileStorage.h"
#include "runtime/core/Log.h"
#include "runtime/storage/AtomicFile.h"

#ifndef QV_MODULE_SIGNING_KEY
#define QV_MODULE_SIGNING_KEY ""
#endif

namespace hostbase {

namespace {

constexpr const char* kTag = "ModuleSignature";

// Two digits make one byte: "3f" gives 3 * 16 + 15 = 63. An odd length or a character that is no
// hex digit fails the whole text. Empty text gives an empty vector, which the size checks in
// verify turn away.
std::optional<std::vector<unsigned char>> fromHex(std::string_view text) {
    // A signature file often ends in a newline, which would otherwise count as a digit. The cast
    // is needed because isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    out.reserve(text.size() / 2);
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

}  // namespace

std::optional<std::string>& ModuleSignature::testKey() {
    static std::optional<std::string> key;
    return key;
}

std::string ModuleSignature::trustedKey() {
    if (testKey()) return *testKey();
    return QV_MODULE_SIGNING_KEY;
}

bool ModuleSignature::verify(std::string_view bytes, std::string_view signatureHex,
                             std::string_view publicKeyHex) {
    const auto key = fromHex(publicKeyHex);
    const auto signature = fromHex(signatureHex);
    // Sizes are in bytes after decoding, so the key takes 64 hex digits and the signature 128.
    if (!key || key->size() != 32 || !signature || signature->size() != 64) return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()),
        EVP_PKEY_free);
    if (!pkey) return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                      EVP_MD_CTX_free);
    // Ed25519 does its own hashing, so the digest argument must stay null.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // OpenSSL returns 1 for a match, but 0 or a negative number otherwise, so a plain truth test
    // would accept errors.
    return EVP_DigestVerify(ctx.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size()) == 1;
}

std::optional<std::string> ModuleSignature::verifiedStorageCopy(const std::string& name) {
    const auto path = FileStorage::storagePath(name);
    std::error_code ec;
    // With the error_code overload a path that cannot be examined counts as no copy instead of
    // throwing.
    if (!path || !std::filesystem::exists(*path, ec)) return std::nullopt;
    const std::string refused = "not loading the stored copy of " + name + ": ";
    const std::string key = trustedKey();
    if (key.empty()) {
        runtime::logWarning(kTag, refused + "this host trusts no module signing key");
        return std::nullopt;
    }
    std::string bytes, signature;
    if (runtime::readWholeFile(*path, bytes) != runtime::ReadStatus::Read || bytes.empty()) {
        runtime::logError(kTag, refused + "it cannot be read");
        return std::nullopt;
    }
    // The suffix goes on before the name is flattened, so "mods/a.bin" and its signature become
    // "mods_a.bin" and "mods_a.bin.sig", side by side.
    const auto sigPath = FileStorage::storagePath(name + SIGNATURE_SUFFIX);
    if (!sigPath || runtime::readWholeFile(*sigPath, signature) != runtime::ReadStatus::Read) {
        runtime::logError(kTag, refused + "it has no signature");
        return std::nullopt;
    }
    if (!verify(bytes, signature, key)) {
        runtime::logError(kTag, refused + "its signature is not valid");
        return std::nullopt;
    }
    runtime::logInfo(kTag, "the stored copy of " + name + " is signed by the maker");
    // Callers must load these bytes and not open the file again, since it could have changed after
    // the check.
    return bytes;
}

}  // namespace hostbase
