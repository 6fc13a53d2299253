#include "ResourcePictures.h"

#include "ProgramShell.h"
#include "RaisedError.h"
#include "UserDialogs.h"
#include "clsSecurity.h"

namespace gloomveil {

namespace {
const QString KeyName = QStringLiteral("Gloomveil");
}

ResourcePictures::ResourcePictures(HomeFolder programFolder, UserDialogs& dialogs,
                                   ProgramShell& shell)
    : m_programFolder(std::move(programFolder))
    , m_dialogs(dialogs)
    , m_shell(shell) {}

QString ResourcePictures::verificationFailedText() {
    return QStringLiteral("Game Data has failed Verification Checks\r"
                          "Please re-install Gloomveil to continue playing");
}

QString ResourcePictures::verificationErrorText(const QString& name, const QString& reason) {
    return QStringLiteral("Game Data could not be verified: %1 (%2)\r"
                          "Please re-install Gloomveil to continue playing")
        .arg(reason.trimmed(), name);
}

QString ResourcePictures::picturePath(const QString& name) const {
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return m_programFolder.filePath(QStringLiteral("Resources/") + relative +
                                    QStringLiteral(".jpg"));
}

QString ResourcePictures::LoadResourcePicture(const QString& name) {
    // While the failure message is up events run, and another picture may be
    // asked for; one message is enough.
    if (m_shell.hasEnded() || m_ending)
        return {};
    const QString path = picturePath(name);
    try {
        clsSecurity security(m_programFolder);
        if (security.VerifyFile(KeyName, path))
            return path;
    } catch (const RaisedError& error) {
        // A missing key, signature or picture is as fatal as a bad signature,
        // but the player is told which check could not be made.
        return endWith(verificationErrorText(name, error.description()));
    }
    return endWith(verificationFailedText());
}

QString ResourcePictures::endWith(const QString& text) {
    m_ending = true;
    m_dialogs.messageBox(text);
    m_shell.endProgram();
    return {};
}

} // namespace gloomveil
