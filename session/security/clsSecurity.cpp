/*
 * Signs files and checks their signatures with an RSA key read from fixed-size key files, and
 * creates those key files. Each public operation first opens the hash provider through
 * openProvider, which keeps it for later calls, then loads or generates a key into m_key, hashes
 * the target file, and signs or verifies that digest. Relative names are resolved against the
 * program folder. Key parts go through the blob helpers on their way to and from disk, and
 * signatures go through reversedBytes. Every failure leaves through raise, so a caller gets either
 * a result or a thrown RaisedError.
 */
#include "clsSecurity.h"

#include "CryptoApiBlobs.h"
#include "RaisedError.h"
#include "RsaKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gloomveil {

namespace {

const QString PublicSuffix = QStringLiteral(".pub");
const QString PrivateSuffix = QStringLiteral(".pri");
const QString SignatureSuffix = QStringLiteral(".sgn");

/// The first `count` bytes of the file; nothing when it is missing or shorter.
std::optional<QByteArray> readLeading(const QString& path, qint64 count) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(count);
    // A short read counts as failure, so a truncated key or signature file never reaches the blob
    // parser; bytes past count are ignored.
    if (bytes.size() != count)
        return std::nullopt;
    return bytes;
}

// Truncates first, so a shorter new file leaves no tail of an older one; false when the open, a
// short write or the flush fails.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

clsSecurity::clsSecurity(HomeFolder programFolder)
    : m_programFolder(std::move(programFolder)) {}

clsSecurity::~clsSecurity() = default;

// Any code outside ErrorCode gives an empty string, which raise would send as a single space.
QString clsSecurity::errorMessage(int code) {
    switch (code) {
    case ErrAccessingSecurityModule:
        return QStringLiteral("Error accessing security module");
    case ErrGeneratingKeyPair:
        return QStringLiteral("Error generating key pair");
    case ErrExportingPublicKey:
        return QStringLiteral("Error exporting public key");
    case ErrExportingPrivateKey:
        return QStringLiteral("Error exporting private key");
    case ErrGeneratingHash:
        return QStringLiteral("Error generating hash");
    case ErrSigningFile:
        return QStringLiteral("Error signing file");
    case ErrWritingSignatureFile:
        return QStringLiteral("Error writing signature file");
    case ErrImportingPublicKey:
        return QStringLiteral("Error importing public key");
    case ErrImportingPrivateKey:
        return QStringLiteral("Error importing private key");
    case ErrReadingSignatureFile:
        return QStringLiteral("Error reading signature file");
    case ErrKeyAlreadyExists:
        return QStringLiteral("Error creating key, key already exists");
    default:
        return {};
    }
}

// For raise("SignFile", ErrSigningFile) the source is "clsSecurity.SignFile" and the message is
// "Error signing file " with its trailing space.
void clsSecurity::raise(const QString& operation, int code) {
    throw RaisedError(RaisedError::objectErrorNumber(code),
                      QStringLiteral("clsSecurity.") + operation,
                      errorMessage(code) + QLatin1Char(' '));
}

// m_provider stays null after a failed open, so the next call tries again.
void clsSecurity::openProvider(const QString& operation) {
    if (!m_provider)
        m_provider = Md5Provider::open();
    if (!m_provider)
        raise(operation, ErrAccessingSecurityModule);
}

// Needs openProvider to have run, since m_provider is used without a check; any empty result from
// the provider becomes ErrGeneratingHash.
QByteArray clsSecurity::hashFile(const QString& operation, const QString& path) const {
    const std::optional<QByteArray> digest = m_provider->hashFile(path);
    if (!digest)
        raise(operation, ErrGeneratingHash);
    return *digest;
}

QString clsSecurity::filePath(const QString& name) const {
    return QDir::isAbsolutePath(name) ? name : m_programFolder.filePath(name);
}

bool clsSecurity::VerifyFile(const QString& sKeyName, const QString& sFileName) {
    const QString operation = QStringLiteral("VerifyFile");
    openProvider(operation);

    // Only PublicKeyBlobSize bytes are read, then parsed and imported; a failure at any of the
    // three stages gives the same ErrImportingPublicKey.
    const auto blob = readLeading(filePath(sKeyName + PublicSuffix), PublicKeyBlobSize);
    const auto parts = blob ? readPublicKeyBlob(*blob) : std::nullopt;
    std::unique_ptr<RsaKey> key = parts ? RsaKey::fromParts(*parts, false) : nullptr;
    if (!key)
        raise(operation, ErrImportingPublicKey);
    // The old key is replaced only after the new one imported, so a failed import leaves m_key as
    // it was.
    m_key = std::move(key);
    m_keyKind = KeyKind::None;

    const QString path = filePath(sFileName);
    const auto signature = readLeading(path + SignatureSuffix, SignatureSize);
    if (!signature)
        raise(operation, ErrReadingSignatureFile);

    const QByteArray digest = hashFile(operation, path);
    // The signature is stored with its bytes reversed, as SignFile writes it, so it is turned back
    // first; a mismatch returns false rather than raising.
    return m_key->verifyDigest(m_provider->digest(), digest, reversedBytes(*signature));
}

void clsSecurity::SignFile(const QString& sKeyName, const QString& sFileName) {
    const QString operation = QStringLiteral("SignFile");
    openProvider(operation);

    const auto blob = readLeading(filePath(sKeyName + PrivateSuffix), PrivateKeyBlobSize);
    const auto parts = blob ? readPrivateKeyBlob(*blob) : std::nullopt;
    std::unique_ptr<RsaKey> key = parts ? RsaKey::fromParts(*parts, true) : nullptr;
    if (!key)
        raise(operation, ErrImportingPrivateKey);
    m_key = std::move(key);
    m_keyKind = KeyKind::None;

    const QString path = filePath(sFileName);
    const QByteArray digest = hashFile(operation, path);
    const std::optional<QByteArray> signature = m_key->signDigest(m_provider->digest(), digest);
    if (!signature)
        raise(operation, ErrSigningFile);
    // Reversed to match VerifyFile; an existing signature file is overwritten.
    if (!writeWhole(path + SignatureSuffix, reversedBytes(*signature)))
        raise(operation, ErrWritingSignatureFile);
}

void clsSecurity::CreateKeyPair(const QString& KeyName) {
    const QString operation = QStringLiteral("CreateKeyPair");
    const QString publicPath = filePath(KeyName + PublicSuffix);
    const QString privatePath = filePath(KeyName + PrivateSuffix);
    // Only both files present blocks creation; a single existing file is overwritten by the new
    // pair. This is checked before the provider opens, so it is the first error reported.
    if (QFileInfo::exists(publicPath) && QFileInfo::exists(privatePath))
        raise(operation, ErrKeyAlreadyExists);
    openProvider(operation);

    m_key = RsaKey::generate();
    if (!m_key)
        raise(operation, ErrGeneratingKeyPair);
    m_keyKind = KeyKind::Signature;

    // Both exports run before either file is written, so an export failure writes nothing.
    const auto publicParts = m_key->parts(false);
    if (!publicParts)
        raise(operation, ErrExportingPublicKey);
    const auto privateParts = m_key->parts(true);
    if (!privateParts)
        raise(operation, ErrExportingPrivateKey);
    if (!writeWhole(publicPath, writePublicKeyBlob(*publicParts)))
        raise(operation, ErrExportingPublicKey);
    if (!writeWhole(privatePath, writePrivateKeyBlob(*privateParts)))
        raise(operation, ErrExportingPrivateKey);

    m_key.reset();
    m_keyKind = KeyKind::None;
}

} // namespace gloomveil
