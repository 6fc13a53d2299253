#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace gloomveil::assetgen {

// Keeps the build tree's key pair and signs pictures with it: the private key never
// enters the program folder, the public key is copied there for the client.
class PictureSigner {
public:
    PictureSigner(QDir privateKeyDir, QDir programDir);

    // Creates the key pair when either half is missing, then publishes the public key.
    bool prepareKeys();
    bool sign(const QString& absolutePicturePath);
    const QStringList& errors() const { return m_errors; }

private:
    QDir m_privateKeyDir;
    QDir m_programDir;
    QStringList m_errors;
};

} // namespace gloomveil::assetgen
