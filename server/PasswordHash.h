#pragma once

#include <QString>

namespace gloomveil::server {

/// Salted, slow password hashes (PBKDF2-HMAC-SHA256), stored as
/// "pbkdf2-sha256$ITERATIONS$SALT$HASH" with salt and hash in hex.
class PasswordHash {
public:
    static constexpr int DefaultIterations = 120000;

    /// A new hash of password with a fresh random salt.
    static QString create(const QString& password, int iterations = DefaultIterations);
    /// True when password matches the stored hash (compared in constant time).
    static bool verify(const QString& password, const QString& stored);
};

} // namespace gloomveil::server
