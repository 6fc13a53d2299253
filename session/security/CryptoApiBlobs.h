#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace gloomveil {

// The key file format: CryptoAPI key blobs of a 512-bit RSA signature key.
// Numbers inside a blob are little-endian; the parts below are kept
// big-endian, the order OpenSSL's big numbers read and write.

inline constexpr int RsaKeyBits = 512;
inline constexpr int RsaModulusBytes = RsaKeyBits / 8;
inline constexpr int RsaPrimeBytes = RsaModulusBytes / 2;
inline constexpr int PublicKeyBlobSize = 84;
inline constexpr int PrivateKeyBlobSize = 308;
inline constexpr int SignatureSize = RsaModulusBytes;

/// The numbers of an RSA key, each big-endian without leading zero bytes
/// required. A public key fills only modulus and publicExponent.
struct RsaKeyParts {
    QByteArray modulus;
    std::uint32_t publicExponent = 0;
    QByteArray prime1;
    QByteArray prime2;
    QByteArray exponent1;
    QByteArray exponent2;
    QByteArray coefficient;
    QByteArray privateExponent;
};

/// The 84-byte PUBLICKEYBLOB of the key; the key's numbers must fit.
QByteArray writePublicKeyBlob(const RsaKeyParts& key);

/// The 308-byte PRIVATEKEYBLOB of the key; the key's numbers must fit.
QByteArray writePrivateKeyBlob(const RsaKeyParts& key);

/// Reads the first 84 bytes as a PUBLICKEYBLOB of a 512-bit signature key;
/// nothing when they are too few or the header is not that of such a key.
std::optional<RsaKeyParts> readPublicKeyBlob(const QByteArray& blob);

/// Reads the first 308 bytes as a PRIVATEKEYBLOB of a 512-bit signature key.
std::optional<RsaKeyParts> readPrivateKeyBlob(const QByteArray& blob);

/// The signature file holds the PKCS#1 signature's bytes in reverse order
/// (little-endian, as the platform's signing call wrote them); the same
/// reversal turns it back.
QByteArray reversedBytes(const QByteArray& bytes);

} // namespace gloomveil
