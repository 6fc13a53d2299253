#pragma once

#include "UserDialogs.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace gloomveil {

class SoundPlayer;

/// The dialogs of the core, on real windows: `ShowMessage` with frmMessage,
/// the plain message box, and the loaded-window test.
class MessageService : public UserDialogs {
public:
    MessageService() = default;

    /// The window dialogs are placed against (`frmClientMain`); without one
    /// they are centred on the screen.
    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }
    /// Plays "message.wav" when a message dialog comes up.
    void setSoundPlayer(SoundPlayer* sounds) { m_sounds = sounds; }

    bool showMessage(const QString& text, bool yesNo = false, int offsetX = 0,
                     int offsetY = 0) override;
    void messageBox(const QString& text) override;
    void errorBox(const QString& text) override;
    bool isFormLoaded(const QString& name) const override;

private:
    void showBox(const QString& text, bool error);

    QPointer<QWidget> m_mainWindow;
    SoundPlayer* m_sounds = nullptr;
};

/// Where the message dialog's top-left corner goes, in twips: offsets count
/// from the main window's corner; without them the dialog's corner sits at
/// the window's centre.
QPoint messagePlacement(const QRect& mainWindowTwips, int offsetX, int offsetY);

/// The top-level window of that objectName ("frmGame"), or null.
QWidget* topLevelWindow(const QString& name);

/// True when a top-level window of that objectName exists.
bool IsFormLoaded(const QString& name);

} // namespace gloomveil
