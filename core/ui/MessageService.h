#pragma once

#include "GameScreen.h"

#include "UserDialogs.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace gloomveil {

class SoundPlayer;

/// The dialogs of the core, on real windows: `ShowMessage` with frmMessage,
/// and the plain message box.
class MessageService : public UserDialogs {
public:
    MessageService() = default;

    /// The window dialogs are placed against (`frmClientMain`); without one
    /// they are centred on the screen.
    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }
    /// Plays "message.wav" when a message dialog comes up.
    void setSoundPlayer(SoundPlayer* sounds) { m_sounds = sounds; }
    /// Where the game screen is: its Quit is greyed out while a message is up.
    void setGameScreen(const GameScreenLink* gameScreen) { m_gameScreen = gameScreen; }

    bool showMessage(const QString& text, bool yesNo = false, int offsetX = 0,
                     int offsetY = 0) override;
    void messageBox(const QString& text) override;
    void errorBox(const QString& text) override;
    bool questionBox(const QString& text) override;

private:
    void showBox(const QString& text, bool error);

    QPointer<QWidget> m_mainWindow;
    SoundPlayer* m_sounds = nullptr;
    const GameScreenLink* m_gameScreen = nullptr;
};

/// Where the message dialog's top-left corner goes, in twips: offsets count
/// from the main window's corner; without them the dialog's corner sits at
/// the window's centre.
QPoint messagePlacement(const QRect& mainWindowTwips, int offsetX, int offsetY);

} // namespace gloomveil
