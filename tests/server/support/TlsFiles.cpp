/*
 * Makes an RSA key and a certificate signed with that same key, then writes both as PEM files. The
 * OpenSSL objects and the file handle sit in unique_ptrs, so a failed check() may throw at any
 * step without leaking them.
 */
#include "tests/server/support/TlsFiles.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace qvtest {

namespace {

// Turns a C release function into a deleter type without state, so the unique_ptr needs no
// function pointer at run time.
template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* p) const {
        Free(p);
    }
};

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("OpenSSL: ") + what);
}

// The write callback must return 1 for success, as OpenSSL's PEM writers do.
void writePem(const std::filesystem::path& file, auto write) {
    std::unique_ptr<FILE, Deleter<std::fclose>> out(std::fopen(file.c_str(), "wb"));
    check(out != nullptr, "cannot write a PEM file");
    check(write(out.get()) == 1, "cannot write a PEM file");
}

}  // namespace

TlsFiles writeSelfSignedCertificate(const std::filesystem::path& dir) {
    std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>> key(EVP_RSA_gen(2048));
    check(key != nullptr, "key generation");
    std::unique_ptr<X509, Deleter<X509_free>> cert(X509_new());
    check(cert != nullptr, "certificate");
    // The field counts from zero, so 2 means X.509 version 3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starts a minute in the past, so that a small clock difference does not make the certificate
    // not yet valid; it lasts one day.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which together with the key's own signature makes it
    // self-signed.
    X509_set_issuer_name(cert.get(), name);
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing");

    TlsFiles files{dir / "cert.pem", dir / "key.pem"};
    writePem(files.cert, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
    // No cipher and no password are given, so the key is written unencrypted.
    writePem(files.key, [&](FILE* f) {
        return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return files;
}

}  // namespace qvtest
