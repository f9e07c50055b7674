#pragma once
// A self-signed certificate for 127.0.0.1 and its key, written as PEM files for a test.
#include <filesystem>

namespace qvtest {

struct TlsFiles {
    std::filesystem::path cert, key;
};

// Throws std::runtime_error when OpenSSL cannot make them.
TlsFiles writeSelfSignedCertificate(const std::filesystem::path& dir);

}  // namespace qvtest
