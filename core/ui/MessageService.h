#pragma once

#include "UserDialogs.h"

#include <QPointer>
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
    bool isFormLoaded(const QString& name) const override;

private:
    QPointer<QWidget> m_mainWindow;
    SoundPlayer* m_sounds = nullptr;
};

/// True when a top-level window of that objectName exists.
bool IsFormLoaded(const QString& name);

} // namespace gloomveil
