#pragma once
// A module signing key pair generated for one test run (its private half never leaves memory,
// but for the PEM file a test writes on purpose).
#include <filesystem>
#include <string>
#include <string_view>

namespace qvtest {

class ModuleKeyPair {
  public:
    ModuleKeyPair();  // a fresh Ed25519 pair
    ~ModuleKeyPair();
    ModuleKeyPair(const ModuleKeyPair&) = delete;
    ModuleKeyPair& operator=(const ModuleKeyPair&) = delete;

    std::string publicKeyHex() const;
    std::string signHex(std::string_view bytes) const;  // 64 bytes as hex
    void writePrivatePem(const std::filesystem::path& file) const;

  private:
    void* key_;  // EVP_PKEY
};

// Makes the host trust publicKeyHex (empty: no key) until the guard ends, then the built-in key.
class TrustedModuleKey {
  public:
    explicit TrustedModuleKey(const std::string& publicKeyHex);
    ~TrustedModuleKey();
    TrustedModuleKey(const TrustedModuleKey&) = delete;
    TrustedModuleKey& operator=(const TrustedModuleKey&) = delete;
};

}  // namespace qvtest
