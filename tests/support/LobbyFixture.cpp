/*
 * Builds the real client in a temporary home: writes ip.txt and settings.ini, adds the signed
 * pictures, arms the scripted server's version-check answer, then composes the ClientContext with
 * the chosen switches, shell and dialogs; start() and login() then drive it.
 */
#include "LobbyFixture.h"

#include "SignedPictures.h"
#include "frmClientMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace gloomveil::test {

LobbyFixture::LobbyFixture()
    : LobbyFixture(Options{}) {}

LobbyFixture::LobbyFixture(Options options) {
    // Only a null ipLine falls back to the scripted server's address; an empty but non-null one is
    // written as it is.
    home.write(QStringLiteral("ip.txt"),
               options.ipLine.isNull() ? peer.addressLine().toLatin1() : options.ipLine);
    home.write(QStringLiteral("settings.ini"),
               "[Session]\nConnectAttemptMs=" + QByteArray::number(options.connectAttemptMs) +
                   "\nVersionReplyMs=400\nVersionCheckLingerMs=0\n[Display]\nReduceMotion=true\n");
    addSignedStartupPictures(home);
    for (const QString& name : options.extraPictures)
        addSignedPicture(home, name);
    // Registered before the context exists, so the rule waits for the hello from the client's
    // first connection.
    if (options.answerVersionCheck)
        peer.respond(versionCheckHello(), "NOUPDATENOW");
    context = std::make_unique<ClientContext>(
        QStringList{QStringLiteral("gloomveil")} + options.switches, home.home(), &shell,
        options.dialogs);
}

bool LobbyFixture::start(DialogAnswerer& answerer,
                         QList<DialogAnswerer::Answer> answersAfterStart) {
    const bool started = context->start();
    // Clearing after start() drops the texts recorded during start-up, so only later dialogs meet
    // the expectations.
    answerer.clearTexts();
    for (DialogAnswerer::Answer a : answersAfterStart)
        answerer.expect(a);
    return started;
}

void LobbyFixture::login(const QString& user, const QString& password) {
    // Cleared first because keyClicks adds to whatever the field holds.
    main().txtUsername()->clear();
    QTest::keyClicks(main().txtUsername(), user);
    main().txtPassword()->setText(password);
    QTest::mouseClick(main().cmdConnect(), Qt::LeftButton);
}

} // namespace gloomveil::test
