/*
 * Game fixture built on ChatLobby, with the game pictures loaded and a control library folder set.
 * startGame clicks Start Game and waits for the game screen to replace the lobby. The scrolling
 * messages are read by stopping the control's timer and calling its tick slot directly until its
 * queue is empty. The filled cells are then read in order of their Top property.
 */
#include "GameLobby.h"

#include "ClientContext.h"
#include "EventPump.h"
#include "GameModule.h"
#include "GameTabs.h"
#include "frmClientMain.h"
#include "frmGame.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>

namespace gloomveil::test {

namespace {

LobbyFixture::Options gameOptions(UserDialogs* dialogs) {
    LobbyFixture::Options options;
    options.extraPictures = gamePictures();
    options.dialogs = dialogs;
    return options;
}

// The control's message cells in the order they were filled: every cell
// holds one message once the queue is empty; the cells are ordered by their
// place in the strip.
QList<QWidget*> messageCells(QWidget* control) {
    // A std::map keyed by Top sorts the cells; a second cell with the same Top is dropped by
    // emplace.
    std::map<int, QWidget*> byTop;
    for (QWidget* cell : control->findChildren<QWidget*>()) {
        if (cell->objectName().startsWith(QStringLiteral("Messages(")) &&
            !cell->property("Text").toString().isEmpty())
            byTop.emplace(cell->property("Top").toInt(), cell);
    }
    QList<QWidget*> cells;
    for (const auto& [top, cell] : byTop)
        cells.append(cell);
    return cells;
}

} // namespace

QStringList gamePictures() {
    // "burnt" plus T0 to T23: 25 names in all.
    QStringList names{QStringLiteral("burnt")};
    for (int hour = 0; hour < 24; ++hour)
        names.append(QStringLiteral("T%1").arg(hour));
    return names;
}

GameLobby::GameLobby(const QString& libraryFolder, const QByteArray& user, UserDialogs* dialogs)
    : ChatLobby(user, "3!1!ALICE~7!1!BOB~9!2!CARL~", gameOptions(dialogs)) {
    context->game().setLibraryFolder(libraryFolder);
}

bool GameLobby::startGame() {
    QTest::mouseClick(main().cmdStartGame(), Qt::LeftButton);
    return waitUntil([this] { return screen() && screen()->isVisible() && !main().isVisible(); },
                     5000);
}

frmGame* GameLobby::screen() {
    return context->game().screen();
}

QStringList GameLobby::scrollTexts() {
    QStringList texts;
    // Without a loaded screen, a null control is passed and the list comes back empty.
    for (const ScrolledMessage& m :
         scrolledMessages(screen() ? screen()->tabs().Tellarine1() : nullptr))
        texts.append(m.text);
    return texts;
}

QList<qint32> GameLobby::scrollColours() {
    QList<qint32> colours;
    for (const ScrolledMessage& m :
         scrolledMessages(screen() ? screen()->tabs().Tellarine1() : nullptr))
        colours.append(m.colour);
    return colours;
}

QList<ScrolledMessage> scrolledMessages(QWidget* control) {
    QList<ScrolledMessage> messages;
    if (!control)
        return messages;
    // Stopping the timer leaves only the direct calls below to advance the control.
    if (auto* timer = control->findChild<QTimer*>(QStringLiteral("Timer1")))
        timer->stop();
    // Ticks while the control reports queued messages, up to 20000 calls.
    for (int i = 0; i < 20000 && control->property("lTotalQueued").toInt() > 0; ++i)
        QMetaObject::invokeMethod(control, "onTimer1Tick", Qt::DirectConnection);
    // The last message finishes its slide.
    for (int i = 0; i < 400; ++i)
        QMetaObject::invokeMethod(control, "onTimer1Tick", Qt::DirectConnection);
    for (QWidget* cell : messageCells(control))
        messages.append({cell->property("Text").toString(), cell->property("Colour").toInt()});
    return messages;
}

} // namespace gloomveil::test
