#pragma once

#include "HomeFolder.h"

#include <QString>

#include <memory>

namespace gloomveil {

class Md5Provider;
class RsaKey;

/// Signs and verifies the game's picture files. Key files KEYNAME.pub (84
/// bytes) and KEYNAME.pri (308 bytes) live in the program folder; a file's
/// signature is the file's name followed by ".sgn". Every failure raises a
/// RaisedError numbered 0x80040000 plus one of the codes below, with the
/// source "clsSecurity.<operation>".
class clsSecurity {
public:
    enum ErrorCode {
        ErrAccessingSecurityModule = 101,
        ErrGeneratingKeyPair = 102,
        ErrExportingPublicKey = 103,
        ErrExportingPrivateKey = 104,
        ErrGeneratingHash = 105,
        ErrSigningFile = 106,
        ErrWritingSignatureFile = 107,
        ErrImportingPublicKey = 108,
        ErrImportingPrivateKey = 109,
        ErrReadingSignatureFile = 110,
        ErrKeyAlreadyExists = 111,
    };

    explicit clsSecurity(HomeFolder programFolder);
    ~clsSecurity();
    clsSecurity(const clsSecurity&) = delete;
    clsSecurity& operator=(const clsSecurity&) = delete;

    /// True when sFileName's signature file matches the file under the
    /// public key sKeyName. A relative file name is taken from the program
    /// folder.
    bool VerifyFile(const QString& sKeyName, const QString& sFileName);

    /// Writes sFileName's signature file with the private key sKeyName.
    void SignFile(const QString& sKeyName, const QString& sFileName);

    /// Creates a new key pair and writes KEYNAME.pub and KEYNAME.pri; fails
    /// with 111 when both already exist.
    void CreateKeyPair(const QString& KeyName);

    /// The message of an error code ("Error signing file").
    static QString errorMessage(int code);

private:
    enum class KeyKind { None, Signature };

    void openProvider(const QString& operation);
    QByteArray hashFile(const QString& operation, const QString& path) const;
    QString filePath(const QString& name) const;
    [[noreturn]] static void raise(const QString& operation, int code);

    HomeFolder m_programFolder;
    std::unique_ptr<Md5Provider> m_provider;
    std::unique_ptr<RsaKey> m_key;
    KeyKind m_keyKind = KeyKind::None;
};

} // namespace gloomveil
