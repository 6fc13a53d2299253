#pragma once

#include "HomeFolder.h"

#include <QString>

namespace gloomveil {

class ProgramShell;
class UserDialogs;

/// The signed pictures under Resources in the program folder: each is
/// verified against the program's public key before it is used.
class ResourcePictures {
public:
    ResourcePictures(HomeFolder programFolder, UserDialogs& dialogs, ProgramShell& shell);

    /// The full path of Resources/NAME.jpg once its signature is checked
    /// ("small\7" is Resources/small/7.jpg). A picture that fails the check,
    /// or whose key or signature cannot be read, shows a plain message box
    /// and ends the program; then, and whenever the program has already
    /// ended, the path is empty and the caller must not use it.
    QString LoadResourcePicture(const QString& name);

    /// The path of a resource picture without any check.
    QString picturePath(const QString& name) const;

    static QString verificationFailedText();
    /// The text shown when the check itself could not be made.
    static QString verificationErrorText(const QString& name, const QString& reason);

private:
    QString endWith(const QString& text);

    HomeFolder m_programFolder;
    UserDialogs& m_dialogs;
    ProgramShell& m_shell;
    bool m_ending = false;
};

} // namespace gloomveil
