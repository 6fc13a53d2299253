/*
 * Creates and checks PBKDF2-HMAC-SHA256 password hashes through OpenSSL. create draws a 16-byte
 * random salt and joins the scheme, the iteration count, the hex salt and the hex 32-byte hash
 * with '$'. verify splits such a string, derives a hash again with the stored salt and iteration
 * count, and compares the two. Both use derive, which throws std::runtime_error when OpenSSL
 * fails; create also throws when no random bytes are available.
 */
#include "PasswordHash.h"

#include "WireText.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace gloomveil::server {

namespace {

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    // The password is hashed as the bytes that bytesFromText gives, so create and verify must both
    // go through this same conversion.
    const QByteArray secret = bytesFromText(password);
    QByteArray out(HashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

} // namespace

QString PasswordHash::create(const QString& password, int iterations) {
    QByteArray salt(SaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes) != 1)
        throw std::runtime_error("no random bytes for a salt");
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(derive(password, salt, iterations).toHex())}
        .join(QLatin1Char('$'));
}

bool PasswordHash::verify(const QString& password, const QString& stored) {
    const QStringList parts = stored.split(QLatin1Char('$'));
    // A string that is not exactly four '$'-separated parts starting with the expected scheme is a
    // mismatch, not an error.
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // A zero, negative or non-numeric iteration count is refused before derive is called.
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    // A stored hash of the wrong length is refused here, because the comparison below always reads
    // HashBytes bytes from expected.
    if (expected.size() != HashBytes)
        return false;
    const QByteArray actual = derive(password, salt, iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the answer's timing does not
    // show how much of the hash matched.
    return CRYPTO_memcmp(actual.constData(), expected.constData(), HashBytes) == 0;
}

} // namespace gloomveil::server
