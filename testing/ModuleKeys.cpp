/*
 * Generates a throwaway Ed25519 key pair with OpenSSL, signs bytes with it and swaps the key that
 * the host trusts while a guard lives. A test typically signs with the pair and passes its public
 * half, as hex, to the guard.
 */
#include "testing/ModuleKeys.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "hostbase/ModuleSignature.h"

namespace hostbase {

// An empty optional restores the built-in key, whereas an optional holding an empty string means
// no key at all.
void ModuleSignature::setTrustedKeyForTests(std::optional<std::string> publicKeyHex) {
    testKey() = std::move(publicKeyHex);
}

}  // namespace hostbase

namespace qvtest {

namespace {

// Writes the high half of each byte first, in lower case: 0x0a becomes "0a".
std::string toHex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

EVP_PKEY* pkey(void* key) {
    return static_cast<EVP_PKEY*>(key);
}

}  // namespace

ModuleKeyPair::ModuleKeyPair() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
    if (!key_) throw std::runtime_error("cannot generate an Ed25519 key");
}

ModuleKeyPair::~ModuleKeyPair() {
    EVP_PKEY_free(pkey(key_));
}

std::string ModuleKeyPair::publicKeyHex() const {
    unsigned char raw[32];
    std::size_t size = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(pkey(key_), raw, &size) != 1) return {};
    return toHex(raw, size);
}

std::string ModuleKeyPair::signHex(std::string_view bytes) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(),
                                                                      EVP_MD_CTX_free);
    unsigned char signature[64];
    std::size_t size = sizeof signature;
    // Ed25519 hashes internally, so no digest is named and the whole message goes through the
    // one-shot call.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey(key_)) != 1 ||
        EVP_DigestSign(ctx.get(), signature, &size,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
        throw std::runtime_error("cannot sign");
    return toHex(signature, size);
}

void ModuleKeyPair::writePrivatePem(const std::filesystem::path& file) const {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string());
    // No cipher is passed, so the PEM is unencrypted and reads without a passphrase.
    const int ok = PEM_write_PrivateKey(out, pkey(key_), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    if (ok != 1) throw std::runtime_error("cannot write " + file.string());
}

TrustedModuleKey::TrustedModuleKey(const std::string& publicKeyHex) {
    hostbase::ModuleSignature::setTrustedKeyForTests(publicKeyHex);
}

// Goes back to the built-in key, not to an earlier guard's key, so guards must not be nested.
TrustedModuleKey::~TrustedModuleKey() {
    hostbase::ModuleSignature::setTrustedKeyForTests(std::nullopt);
}

}  // namespace qvtest
