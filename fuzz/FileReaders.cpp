// The readers of files a player's disk may hold damaged: the signed
// pictures' key and signature files, and the shooter's level files.
#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "CryptoApiBlobs.h"
#include "LevelFile.h"
#include "RaisedError.h"
#include "TempHome.h"
#include "clsSecurity.h"

#include <memory>

namespace gloomveil::fuzz {

namespace {

enum class Reader { SignedPicture, SigningKey, Level, Count };

const QString KeyName = QStringLiteral("Gloomveil");
const QString Picture = QStringLiteral("picture.jpg");

// One folder for the whole run: the files are written anew for each input.
test::TempHome& folder() {
    static auto* home = new test::TempHome;
    return *home;
}

/// The key, the signature and the picture cut from the input, written where
/// the check reads them, then checked.
void checkSignedPicture(const QByteArray& bytes) {
    const test::TempHome& home = folder();
    home.write(KeyName + QStringLiteral(".pub"), bytes.left(PublicKeyBlobSize));
    home.write(Picture + QStringLiteral(".sgn"), bytes.mid(PublicKeyBlobSize, SignatureSize));
    home.write(Picture, bytes.mid(PublicKeyBlobSize + SignatureSize));
    clsSecurity security(home.home());
    try {
        security.VerifyFile(KeyName, Picture);
    } catch (const RaisedError&) {
        // A damaged file is reported this way; anything else is a finding.
    }
}

/// A private key file, read and used to sign, as the asset generator does.
void signWithKey(const QByteArray& bytes) {
    const test::TempHome& home = folder();
    home.write(KeyName + QStringLiteral(".pri"), bytes);
    home.write(Picture, QByteArrayLiteral("picture"));
    clsSecurity security(home.home());
    try {
        security.SignFile(KeyName, Picture);
    } catch (const RaisedError&) {
    }
}

void readLevel(const QByteArray& bytes) {
    const shooter::LevelData level = shooter::parseLevel(bytes);
    shooter::typeLayout(level.startMessage);
}

} // namespace

int fileReaders(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    switch (static_cast<Reader>(data[0] % static_cast<int>(Reader::Count))) {
    case Reader::SignedPicture:
        checkSignedPicture(bytes);
        break;
    case Reader::SigningKey:
        signWithKey(bytes);
        break;
    case Reader::Level:
    case Reader::Count:
        readLevel(bytes);
        break;
    }
    return 0;
}

} // namespace gloomveil::fuzz
