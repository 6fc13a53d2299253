/*
 * Keeps a signing key pair in the private key folder and signs picture files with it through
 * clsSecurity. prepareKeys is meant to run before sign: it creates both folders, asks clsSecurity
 * for a new pair when either key file is missing, and copies the public key into the program
 * folder. Failures are not thrown to the caller. Each one appends a message to m_errors and makes
 * the method return false, and callers read the messages through errors().
 */
#include "PictureSigner.h"

#include "AssetLayout.h"
#include "HomeFolder.h"
#include "RaisedError.h"
#include "clsSecurity.h"

#include <QFile>

namespace gloomveil::assetgen {

PictureSigner::PictureSigner(QDir privateKeyDir, QDir programDir)
    : m_privateKeyDir(std::move(privateKeyDir))
    , m_programDir(std::move(programDir)) {}

bool PictureSigner::prepareKeys() {
    // mkpath(".") creates the folder itself along with any missing parents, and it succeeds if the
    // folder already exists.
    if (!m_privateKeyDir.mkpath(QStringLiteral(".")) || !m_programDir.mkpath(QStringLiteral("."))) {
        m_errors << QStringLiteral("cannot create the key folders");
        return false;
    }
    const QString publicKey = m_privateKeyDir.filePath(AssetLayout::publicKeyFile());
    const QString privateKey = m_privateKeyDir.filePath(AssetLayout::privateKeyFile());
    try {
        // A pair is created only when a half is missing, so existing keys are reused from run to
        // run.
        if (!QFile::exists(publicKey) || !QFile::exists(privateKey))
            clsSecurity(HomeFolder(m_privateKeyDir.absolutePath()))
                .CreateKeyPair(AssetLayout::keyName());
    } catch (const RaisedError& error) {
        m_errors << error.source() + QStringLiteral(": ") + error.description();
        return false;
    }
    const QString published = m_programDir.filePath(AssetLayout::publicKeyFile());
    QFile source(publicKey);
    QFile target(published);
    if (!source.open(QIODevice::ReadOnly)) {
        m_errors << QStringLiteral("cannot read ") + publicKey;
        return false;
    }
    const QByteArray bytes = source.readAll();
    // When the published copy already holds the same bytes, the method returns without writing it.
    if (target.open(QIODevice::ReadOnly) && target.readAll() == bytes)
        return true;
    target.close();
    // Truncate discards any longer old content. A short write counts as a failure.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        target.write(bytes) != bytes.size()) {
        m_errors << QStringLiteral("cannot write ") + published;
        return false;
    }
    return true;
}

bool PictureSigner::sign(const QString& absolutePicturePath) {
    try {
        // A new clsSecurity is built for each call from the private key folder, so sign keeps no
        // state between pictures.
        clsSecurity security(HomeFolder(m_privateKeyDir.absolutePath()));
        security.SignFile(AssetLayout::keyName(), absolutePicturePath);
        return true;
    } catch (const RaisedError& error) {
        // The picture path is appended straight after the description, with no separator.
        m_errors << error.source() + QStringLiteral(": ") + error.description() +
                        absolutePicturePath;
        return false;
    }
}

} // namespace gloomveil::assetgen
