/*
 * Builds one player's whole client in a throwaway folder and drives it through its real widgets
 * with QTest, as a person at the keyboard would. The constructor writes ip.txt and settings.ini,
 * adds the signed pictures, composes the ClientContext, lets beforeStart adjust it, then starts it
 * and keeps the outcome in started. Every other method assumes that composed context: main() and
 * chat() reach the windows through it, login and signUp type and click, and the grid and
 * transcript readers report what the lobby holds. infoShows and eventually poll with a ten-second
 * limit while events run.
 */
#include "ServerPlayer.h"

#include "CharacterPanel.h"
#include "ConnectedPlayers.h"
#include "EventPump.h"
#include "NewUserFlow.h"
#include "SignedPictures.h"
#include "frmChat.h"
#include "frmClientMain.h"
#include "frmNewUser.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace gloomveil::test {

ServerPlayer::ServerPlayer(quint16 port,
                           const std::function<void(ClientContext&)>& beforeStart) {
    home.write(QStringLiteral("ip.txt"), "127.0.0.1:" + QByteArray::number(port));
    // Two-second connect and version-reply waits keep a test against a silent server from stalling
    // for long.
    home.write(QStringLiteral("settings.ini"), "[Session]\nConnectAttemptMs=2000\nVersionReplyMs=2000\n"
                               "[Display]\nReduceMotion=true\n");
    // Keys and start-up pictures come first; the pictures that later windows load are added after
    // them.
    addSignedStartupPictures(home);
    addSignedPicture(home, QStringLiteral("bg5"));   // the sign-up window's background
    addSignedPicture(home, QStringLiteral("burnt")); // the game screen's
    // One picture per hour, T0 up to T23.
    for (int hour = 0; hour < 24; ++hour)
        addSignedPicture(home, QLatin1Char('T') + QString::number(hour)); // the game clock
    // shell is declared before context, so members are destroyed in reverse order and the client
    // is torn down before the shell it was given.
    context =
        std::make_unique<ClientContext>(QStringList{QStringLiteral("gloomveil"), QStringLiteral("NORES")}, home.home(), &shell);
    // The tick is set before start(), so the first connection already runs on the fast dispatcher.
    context->core().dispatcher().setTickInterval(2);
    if (beforeStart)
        beforeStart(*context);
    // The result is stored rather than asserted, so each test decides what a failed start means
    // for it.
    started = context->start();
}

frmClientMain& ServerPlayer::main() {
    return context->session().mainWindow();
}

frmChat& ServerPlayer::chat() {
    return context->social().chatWindow();
}

bool ServerPlayer::login(const QString& user, const QString& password) {
    // The user name is typed key by key while the password is set in one step; only the name field
    // sees keystrokes.
    QTest::keyClicks(main().txtUsername(), user);
    main().txtPassword()->setText(password);
    QTest::mouseClick(main().cmdConnect(), Qt::LeftButton);
    // Checked straight after the click with no waiting: both the core's LoginAccepted flag and a
    // visible chat window are required.
    return context->core().state().LoginAccepted && chat().isVisible();
}

bool ServerPlayer::signUp(const QString& user, const QString& password,
                          const QString& confirmation) {
    QTest::mouseClick(main().cmdNewUser(), Qt::LeftButton);
    frmNewUser* w = context->character().newUser().window();
    // false only when the sign-up window did not open; true says nothing about whether the server
    // accepted the account.
    if (!w)
        return false;
    QTest::keyClicks(w->txtUsrName(), user);
    QTest::keyClicks(w->txtPassword(0), password);
    QTest::keyClicks(w->txtPassword(1), confirmation);
    QTest::keyClicks(w->txtForename(), QStringLiteral("Carl"));
    QTest::keyClicks(w->txtSurname(), QStringLiteral("Hollow"));
    QTest::keyClicks(w->txtEmail(), QStringLiteral("carl@example.org"));
    // The class and race buttons are picked by index, 2 and 5, as the trailing notes name them.
    QTest::mouseClick(w->character().cmdClassSelect(2), Qt::LeftButton); // Necromancer
    QTest::mouseClick(w->character().chkRace(5), Qt::LeftButton);        // Half Elf
    QTest::mouseClick(w->cmdSignUp(), Qt::LeftButton);
    return true;
}

QStringList ServerPlayer::gridNames() const {
    QStringList names;
    for (const ConnectedPlayer& row : context->session().players().rows())
        names.append(row.name);
    return names;
}

QString ServerPlayer::gridStatus(const QString& name) const {
    for (const ConnectedPlayer& row : context->session().players().rows())
        if (row.name == name)
            return row.status;
    return {};
}

QString ServerPlayer::transcript() {
    return chat().txtChatText(0)->toPlainText();
}

bool ServerPlayer::infoShows(const QString& line) {
    return waitUntil([&] { return context->core().infoList().lines().contains(line); }, 10000);
}

void ServerPlayer::say(const QString& partner, const QString& line) {
    chat().setChatWith(partner);
    QLineEdit* box = chat().txtChatMessage(0);
    box->setText(line);
    QTest::keyClick(box, Qt::Key_Return);
}

void ServerPlayer::clickGridRow(const QString& name) {
    QTableView* grid = chat().grdUsersConnected();
    // The row comes from the session's player rows, which this relies on matching the view's rows
    // top to bottom.
    const int row = static_cast<int>(gridNames().indexOf(name));
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    // The click goes to the viewport, which receives the table's mouse input, at the centre of
    // that row's first column.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

bool eventually(const std::function<bool()>& pred) {
    // The same ten-second limit infoShows uses.
    return waitUntil(pred, 10000);
}

} // namespace gloomveil::test
