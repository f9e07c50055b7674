#pragma once
// Signatures over code modules. A storage copy of a module loads only when "<name>.sig" beside
// it holds a valid Ed25519 signature (64 bytes, as hex) over its bytes by the maker's key built
// into the host (QV_MODULE_SIGNING_KEY: the raw 32-byte public key as hex). With no key built in,
// no storage copy of code loads.
#include <optional>
#include <string>
#include <string_view>

namespace hostbase {

class ModuleSignature {
  public:
    static constexpr const char* SIGNATURE_SUFFIX = ".sig";

    // The trusted public key as hex; empty when none.
    static std::string trustedKey();
    // True when signatureHex is a valid signature over bytes by publicKeyHex.
    static bool verify(std::string_view bytes, std::string_view signatureHex,
                       std::string_view publicKeyHex);
    // The bytes of name's storage copy when "<name>.sig" signs them by the trusted key; else
    // nullopt, logged unless there is no copy at all. The file is read once: these bytes are
    // the ones checked.
    static std::optional<std::string> verifiedStorageCopy(const std::string& name);

    // Replaces the built-in key. Defined only in the test support library (qvtesting), so the
    // host executable has no way to change its key.
    static void setTrustedKeyForTests(std::optional<std::string> publicKeyHex);

  private:
    static std::optional<std::string>& testKey();
};

}  // namespace hostbase
