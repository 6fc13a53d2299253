#pragma once

#include <QString>

namespace gloomveil {

/// The dialogs the core needs, provided by the user-interface layer. Both are
/// modal and keep events running while they are up.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    /// The game's message dialog: OK, or Yes/No when yesNo is set; offsets in
    /// twips from the main window's corner (0 takes the default place).
    /// True for OK and Yes, false for No.
    virtual bool showMessage(const QString& text, bool yesNo = false, int offsetX = 0,
                             int offsetY = 0) = 0;

    /// A plain system message box with an OK button.
    virtual void messageBox(const QString& text) = 0;

    /// The same box with the error icon.
    virtual void errorBox(const QString& text) { messageBox(text); }

    /// A plain system message box with Yes and No: true for Yes.
    virtual bool questionBox(const QString& text) { return showMessage(text, true); }
};

} // namespace gloomveil
