#pragma once

#include "CryptoApiBlobs.h"

#include <QByteArray>

#include <memory>
#include <optional>

using EVP_MD = struct evp_md_st;
using EVP_PKEY = struct evp_pkey_st;

namespace gloomveil {

/// The MD5 digest the signatures are made of, fetched from the library once
/// per use: standing in for the platform's cryptographic provider.
class Md5Provider {
public:
    /// Nothing when the library offers no MD5 (a FIPS-only build).
    static std::unique_ptr<Md5Provider> open();
    ~Md5Provider();
    Md5Provider(const Md5Provider&) = delete;
    Md5Provider& operator=(const Md5Provider&) = delete;

    /// The MD5 of the whole file, fed in 512-byte blocks; nothing when the
    /// file cannot be opened or read.
    std::optional<QByteArray> hashFile(const QString& path) const;

    const EVP_MD* digest() const { return m_md; }

private:
    explicit Md5Provider(EVP_MD* md)
        : m_md(md) {}
    EVP_MD* m_md;
};

/// An RSA key held by OpenSSL, made from or turned into our key parts.
class RsaKey {
public:
    /// A new key of RsaKeyBits bits with exponent 65537.
    static std::unique_ptr<RsaKey> generate();
    /// Imports the parts; with withPrivate the private numbers too.
    static std::unique_ptr<RsaKey> fromParts(const RsaKeyParts& parts, bool withPrivate);
    ~RsaKey();
    RsaKey(const RsaKey&) = delete;
    RsaKey& operator=(const RsaKey&) = delete;

    /// The key's numbers; nothing when a part cannot be read or does not fit
    /// the 512-bit blob layout.
    std::optional<RsaKeyParts> parts(bool withPrivate) const;

    /// PKCS#1 v1.5 signature (big-endian, 64 bytes) of an MD5 digest.
    std::optional<QByteArray> signDigest(const EVP_MD* md, const QByteArray& digest) const;

    /// True when the big-endian signature is valid for the MD5 digest.
    bool verifyDigest(const EVP_MD* md, const QByteArray& digest,
                      const QByteArray& signature) const;

private:
    explicit RsaKey(EVP_PKEY* key)
        : m_key(key) {}
    EVP_PKEY* m_key;
};

} // namespace gloomveil
