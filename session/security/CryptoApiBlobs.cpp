/*
 * Converts RSA key parts to and from fixed-layout key blobs: a 20-byte header followed by each
 * number as a fixed-width little-endian field. The writers build the header and then append the
 * numbers in a fixed order. The readers check the header, then slice the same fields in the same
 * order and reverse each one into big-endian. Both sides rely on the header offsets traced in
 * header(): type at 0, version at 1, two reserved bytes, algorithm at 4, magic at 8, bit length at
 * 12 and public exponent at 16.
 */
#include "CryptoApiBlobs.h"

#include <QtEndian>

#include <algorithm>

namespace gloomveil {

namespace {

constexpr std::uint8_t PublicKeyBlobType = 6;
constexpr std::uint8_t PrivateKeyBlobType = 7;
constexpr std::uint8_t BlobVersion = 2;
constexpr std::uint32_t AlgorithmRsaSign = 0x2400;
constexpr std::uint32_t MagicPublic = 0x31415352;  // "RSA1"
constexpr std::uint32_t MagicPrivate = 0x32415352; // "RSA2"
// The numbers start here. With a 64-byte modulus the public blob is 20 + 64 = 84 bytes and the
// private blob is 20 + 64 + 5 × 32 + 64 = 308 bytes.
constexpr int HeaderSize = 20;                     // BLOBHEADER + RSAPUBKEY

void appendUint32(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

std::uint32_t uint32At(const QByteArray& blob, int offset) {
    return qFromLittleEndian<std::uint32_t>(blob.constData() + offset);
}

// The bit length written is always RsaKeyBits, and headerMatches compares against the same
// constant, so only 512-bit blobs round-trip.
QByteArray header(std::uint8_t type, std::uint32_t magic, std::uint32_t publicExponent) {
    QByteArray out;
    out.append(static_cast<char>(type));
    out.append(static_cast<char>(BlobVersion));
    out.append(2, '\0'); // reserved
    appendUint32(out, AlgorithmRsaSign);
    appendUint32(out, magic);
    appendUint32(out, RsaKeyBits);
    appendUint32(out, publicExponent);
    return out;
}

// A big-endian number as `width` little-endian bytes, zero-padded.
void appendLittleEndian(QByteArray& out, const QByteArray& bigEndian, int width) {
    // Leading zero bytes are dropped only while the number is wider than the field. A 65-byte
    // modulus with a zero sign byte therefore fits in 64 bytes, while a 31-byte prime is reversed
    // and then gets one zero at its high end.
    QByteArray number = bigEndian;
    while (!number.isEmpty() && number.front() == '\0' && number.size() > width)
        number.remove(0, 1);
    Q_ASSERT(number.size() <= width);
    QByteArray field = reversedBytes(number.right(width));
    field.append(width - field.size(), '\0');
    out.append(field);
}

QByteArray bigEndianAt(const QByteArray& blob, int offset, int width) {
    return reversedBytes(blob.mid(offset, width));
}

// The reserved bytes are not compared, and a public exponent of zero makes the header fail.
bool headerMatches(const QByteArray& blob, std::uint8_t type, std::uint32_t magic) {
    return static_cast<std::uint8_t>(blob.at(0)) == type &&
           static_cast<std::uint8_t>(blob.at(1)) == BlobVersion &&
           uint32At(blob, 4) == AlgorithmRsaSign && uint32At(blob, 8) == magic &&
           uint32At(blob, 12) == static_cast<std::uint32_t>(RsaKeyBits) && uint32At(blob, 16) != 0;
}

} // namespace

QByteArray reversedBytes(const QByteArray& bytes) {
    QByteArray out = bytes;
    std::reverse(out.begin(), out.end());
    return out;
}

QByteArray writePublicKeyBlob(const RsaKeyParts& key) {
    QByteArray out = header(PublicKeyBlobType, MagicPublic, key.publicExponent);
    appendLittleEndian(out, key.modulus, RsaModulusBytes);
    return out;
}

QByteArray writePrivateKeyBlob(const RsaKeyParts& key) {
    QByteArray out = header(PrivateKeyBlobType, MagicPrivate, key.publicExponent);
    appendLittleEndian(out, key.modulus, RsaModulusBytes);
    appendLittleEndian(out, key.prime1, RsaPrimeBytes);
    appendLittleEndian(out, key.prime2, RsaPrimeBytes);
    appendLittleEndian(out, key.exponent1, RsaPrimeBytes);
    appendLittleEndian(out, key.exponent2, RsaPrimeBytes);
    appendLittleEndian(out, key.coefficient, RsaPrimeBytes);
    appendLittleEndian(out, key.privateExponent, RsaModulusBytes);
    return out;
}

// Blobs longer than 84 bytes are accepted and their extra bytes ignored. The modulus comes back at
// its full 64-byte width, with any leading zeros kept.
std::optional<RsaKeyParts> readPublicKeyBlob(const QByteArray& blob) {
    if (blob.size() < PublicKeyBlobSize || !headerMatches(blob, PublicKeyBlobType, MagicPublic))
        return std::nullopt;
    RsaKeyParts key;
    key.publicExponent = uint32At(blob, 16);
    key.modulus = bigEndianAt(blob, HeaderSize, RsaModulusBytes);
    return key;
}

std::optional<RsaKeyParts> readPrivateKeyBlob(const QByteArray& blob) {
    if (blob.size() < PrivateKeyBlobSize || !headerMatches(blob, PrivateKeyBlobType, MagicPrivate))
        return std::nullopt;
    RsaKeyParts key;
    key.publicExponent = uint32At(blob, 16);
    int offset = HeaderSize;
    // Fields are read in the order writePrivateKeyBlob appends them, and offset moves past each
    // one, ending at 308.
    const auto take = [&](int width) {
        QByteArray number = bigEndianAt(blob, offset, width);
        offset += width;
        return number;
    };
    key.modulus = take(RsaModulusBytes);
    key.prime1 = take(RsaPrimeBytes);
    key.prime2 = take(RsaPrimeBytes);
    key.exponent1 = take(RsaPrimeBytes);
    key.exponent2 = take(RsaPrimeBytes);
    key.coefficient = take(RsaPrimeBytes);
    key.privateExponent = take(RsaModulusBytes);
    return key;
}

} // namespace gloomveil
