// A client logged in to a scripted server, ready to enter the game: the
// fixture of the game screen's tests.
#pragma once

#include "ChatLobby.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace gloomveil {
class frmGame;
} // namespace gloomveil

namespace gloomveil::test {

struct GameLobby : ChatLobby {
    /// libraryFolder: where the control library is looked for (the build's
    /// program folder, or a folder without it).
    /// dialogs: the core's messages, answered by the real windows when null.
    explicit GameLobby(const QString& libraryFolder, const QByteArray& user = "bob",
                       UserDialogs* dialogs = nullptr);

    /// Presses Start Game; true once the game screen is up and the lobby
    /// hidden.
    bool startGame();
    /// The loaded game screen, or null.
    frmGame* screen();

    /// The texts that reached the scrolling messages, oldest first, with
    /// their colours (0x00BBGGRR): the control's queue is ticked empty.
    QStringList scrollTexts();
    QList<qint32> scrollColours();

};

/// The pictures a game screen loads besides the start-up ones.
QStringList gamePictures();

/// One line of the scrolling messages and its colour (0x00BBGGRR).
struct ScrolledMessage {
    QString text;
    qint32 colour = 0;
};
/// The lines the scrolling messages control shows once its queue has been
/// ticked empty, oldest first; none without the control.
QList<ScrolledMessage> scrolledMessages(QWidget* control);

} // namespace gloomveil::test
