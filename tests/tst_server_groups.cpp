// Clans and parties on the reference server, through real loopback
// sockets: creating, inviting, joining, declining, kicking and leaving, who
// may do each, the group lines reaching members only, a clan kept across a
// restart and a party ending with its members' sessions.
#include "GroupHandler.h"
#include "ServerFixture.h"

#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;

namespace {

/// Players logged in to one server, each by name.
struct Lobby {
    // Each name gets an account with the password PW and its own client, logged in one after
    // another; a failed login stops the whole test run at once instead of letting later checks
    // fail against a client that is not logged in.
    explicit Lobby(const QStringList& names,
                   const std::function<void(server::ServerSettings&)>& adjust = {})
        : server(adjust) {
        for (const QString& name : names) {
            // The password is shared by every player, so tests that restart the server can log in
            // again with the same PW.
            server.addAccount(name, "PW");
            clients[name] = server.client();
            // Names are stored and looked up as given (upper case in every test here), and that
            // same text is sent as the login name.
            if (!clients[name]->login(name.toLatin1(), "PW"))
                qFatal("%s cannot log in", qPrintable(name));
        }
    }
    // A name that was never logged in makes std::map::at throw, so a typo in a test fails loudly
    // instead of adding an empty entry.
    WireClient& operator[](const QString& name) { return *clients.at(name); }

    /// What the player got after text was sent by sender, once the last
    /// command expected (a prefix) has come to him.
    QStringList answer(const QString& sender, const QByteArray& text, const QString& who,
                       const QString& last) {
        (*this)[sender].send(text);
        (*this)[who].waitForCommand(last);
        // Every command queued for that player so far is returned, so lines that came before the
        // awaited one are included too.
        return (*this)[who].takeCommands();
    }

    // Declared before clients, so the server is built first (the constructor needs it) and
    // destroyed last, after every client has gone.
    ServerFixture server;
    std::map<QString, std::unique_ptr<WireClient>> clients;
};

/// ANN leads WOLVES with BOB in it.
void formWolves(Lobby& lobby) {
    // The reply lists the clan name, ANN as leader and then the members, joined by ~: with only
    // ANN in it, ANN appears twice.
    lobby["ANN"].send("CMD://CLANCREATE Wolves");
    QCOMPARE(lobby["ANN"].waitForCommand("MYCLAN:"), "MYCLAN:Wolves~ANN~ANN");
    // The invitee is typed in lower case; the invitation BOB receives names him as BOB, then the
    // clan, then the inviter.
    lobby["ANN"].send("CMD://CLANINVITE bob");
    QCOMPARE(lobby["BOB"].waitForCommand("CLANINVITE:"), "CLANINVITE:BOB~Wolves~ANN");
    lobby["BOB"].send("CLANJOIN:Wolves");
    QCOMPARE(lobby["BOB"].waitForCommand("MYCLAN:"), "MYCLAN:Wolves~ANN~ANN~BOB");
    QCOMPARE(lobby["ANN"].waitForCommand("CLANJOIN:"), "CLANJOIN:BOB~Wolves");
    // Both queues are emptied, so each test that calls this sees only the lines its own steps
    // bring.
    for (const char* name : {"ANN", "BOB"})
        lobby[name].takeCommands();
}

} // namespace

class TestServerGroups : public QObject {
    Q_OBJECT
private slots:
    void loginTellsTheGroups();
    void aClanFormsAndTalks();
    void refusals_data();
    void refusals();
    void declineKickAndLeave();
    void groupNames_data();
    void groupNames();
    void aClanOutlivesARestart();
    void aPartyEndsWithItsSessions();
};

// The login is sent as a raw line rather than through the login helper, so the group lines it
// brings are left in the queue for inspection.
void TestServerGroups::loginTellsTheGroups() {
    ServerFixture server;
    server.addAccount("ANN", "PW");
    auto ann = server.client();
    ann->send(loginLine("ANN", "PW"));
    // MYPARTY is awaited as the later of the two group lines; once it has come, MYCLAN must
    // already be in the received list.
    QVERIFY(!ann->waitForCommand("MYPARTY:").isEmpty());
    QVERIFY(ann->commands().contains("MYCLAN:NO CLAN"));
    QVERIFY(ann->commands().contains("MYPARTY:NO PARTY"));
}

void TestServerGroups::aClanFormsAndTalks() {
    Lobby lobby({"ANN", "BOB", "CAT"});
    formWolves(lobby);

    // A line reaches every member, the sender included, and nobody else;
    // the name it is addressed to is not read.
    lobby["BOB"].send("CLCHAT:ANN~Ravens@howl");
    QCOMPARE(lobby["ANN"].waitForCommand("CLCHAT:"), "CLCHAT:BOB~howl");
    QCOMPARE(lobby["BOB"].waitForCommand("CLCHAT:"), "CLCHAT:BOB~howl");
    // A missing line cannot be awaited, so the test waits a fixed 100 ms to give any stray relay
    // time to reach CAT before checking he got none.
    QTest::qWait(100);
    QVERIFY(lobby["CAT"].takeCommands().filter("CLCHAT").isEmpty());

    // A third member: everyone in the clan hears of the invitation.
    lobby["ANN"].send("CMD://CLANINVITE CAT");
    // CAT is not yet a member, yet the notice goes to him and to both current members alike.
    QCOMPARE(lobby["CAT"].waitForCommand("CLANINVITE:"), "CLANINVITE:CAT~Wolves~ANN");
    QCOMPARE(lobby["BOB"].waitForCommand("CLANINVITE:"), "CLANINVITE:CAT~Wolves~ANN");
    QCOMPARE(lobby["ANN"].waitForCommand("CLANINVITE:"), "CLANINVITE:CAT~Wolves~ANN");
}

void TestServerGroups::refusals_data() {
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // the sender's answer

    // Every row starts from formWolves: ANN leads, BOB is a plain member and CAT belongs to no
    // clan.
    QTest::newRow("a member invites") << "BOB" << QByteArray("CMD://CLANINVITE CAT")
                                      << "CLCHAT:Gloomveil~Only the leader of a clan may invite "
                                         "players to it.";
    QTest::newRow("a member kicks") << "BOB" << QByteArray("CMD://CLANKICK ANN")
                                    << "CLCHAT:Gloomveil~Only the leader of a clan may kick "
                                       "players from it.";
    QTest::newRow("kicking an outsider") << "ANN" << QByteArray("CMD://CLANKICK CAT")
                                         << "CLCHAT:Gloomveil~CAT is not a member you can kick.";
    QTest::newRow("inviting a member") << "ANN" << QByteArray("CMD://CLANINVITE BOB")
                                       << "CLCHAT:Gloomveil~BOB is in a clan already.";
    QTest::newRow("inviting nobody online")
        << "ANN" << QByteArray("CMD://CLANINVITE ZED") << "CLCHAT:Gloomveil~ZED is not online.";
    QTest::newRow("a second clan") << "BOB" << QByteArray("CMD://CLANCREATE Ravens")
                                   << "CLCHAT:Gloomveil~You are in a clan already; leave it "
                                      "before you create another.";
    QTest::newRow("a taken name") << "CAT" << QByteArray("CMD://CLANCREATE WOLVES")
                                  << "CLCHAT:Gloomveil~There is a clan called WOLVES already.";
    QTest::newRow("joining uninvited") << "CAT" << QByteArray("CLANJOIN:Wolves")
                                       << "CLCHAT:Gloomveil~You have no invitation to join that "
                                          "clan.";
    QTest::newRow("the leader leaving members")
        << "ANN" << QByteArray("CLANLEAVE:")
        << "CLCHAT:Gloomveil~You can't leave a clan until all you are the only member";
    // This refusal has its own bare command and no chat text, unlike the other clan refusals.
    QTest::newRow("leaving no clan") << "CAT" << QByteArray("CLANLEAVE:") << "CLANLEAVEFAIL:";
    QTest::newRow("a line outside any party")
        << "ANN" << QByteArray("PACHAT:ANN~X@hello")
        << "PACHAT:Gloomveil~You are not in a party; your line was not delivered.";
    // An unknown command is answered on the PECHAT prefix, not the clan one; the test waits on
    // whichever prefix the expected line starts with.
    QTest::newRow("an unknown clan command") << "ANN" << QByteArray("CMD://CLANDANCE now")
                                             << "PECHAT:Gloomveil~Unknown command: //CLANDANCE";
}

void TestServerGroups::refusals() {
    QFETCH(QString, sender);
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    Lobby lobby({"ANN", "BOB", "CAT"});
    formWolves(lobby);
    lobby[sender].send(text);
    // The prefix is taken from the expected line: "CLCHAT:" for most rows, "CLANLEAVEFAIL:",
    // "PACHAT:" or "PECHAT:" for the others.
    QVERIFY(!lobby[sender].waitForCommand(expected.section(':', 0, 0) + ":").isEmpty());
    // value(0) gives an empty string on an empty list, so a missing answer fails the comparison
    // instead of crashing the test.
    QCOMPARE(lobby[sender].takeCommands().value(0), expected);
    // Nothing changed: the clan is as it was.
    lobby["ANN"].send("CMD://CLANINVITE ZED");
    lobby["ANN"].waitForCommand("CLCHAT:Gloomveil~ZED");
    // BOB's line reaching ANN shows that he is still a member after the refused command.
    lobby["BOB"].send("CLCHAT:BOB~Wolves@still here");
    QCOMPARE(lobby["ANN"].waitForCommand("CLCHAT:BOB"), "CLCHAT:BOB~still here");
}

void TestServerGroups::declineKickAndLeave() {
    Lobby lobby({"ANN", "BOB", "CAT"});
    formWolves(lobby);

    // CAT declines: the clan hears it; a join after that is refused.
    lobby["ANN"].send("CMD://CLANINVITE CAT");
    lobby["CAT"].waitForCommand("CLANINVITE:");
    lobby["CAT"].send("CLANDECLINE:Wolves~ANN");
    QCOMPARE(lobby["BOB"].waitForCommand("CLANDECLINE:"), "CLANDECLINE:CAT");
    lobby["CAT"].send("CLANJOIN:Wolves");
    // After a decline, the join is answered with the no-clan status line rather than a chat
    // refusal.
    QCOMPARE(lobby["CAT"].waitForCommand("MYCLAN:"), "MYCLAN:NO CLAN");

    // The leader kicks BOB: both hear it; BOB's lines go nowhere now.
    lobby["ANN"].takeCommands();
    lobby["ANN"].send("CMD://CLANKICK bob");
    // The kick line ends in an empty field after the ~, and the leader gets the same text as the
    // kicked player.
    QCOMPARE(lobby["BOB"].waitForCommand("CLANKICK:"), "CLANKICK:BOB~");
    QCOMPARE(lobby["ANN"].waitForCommand("CLANKICK:"), "CLANKICK:BOB~");
    lobby["BOB"].send("CLCHAT:BOB~Wolves@let me back");
    QVERIFY(!lobby["BOB"].waitForCommand("CLCHAT:Gloomveil~You are not in a clan").isEmpty());

    // The leader alone may leave; the clan is gone and its name free.
    lobby["ANN"].send("CLANLEAVE:");
    // ANN may leave only now that BOB is gone and she is the sole member; with members left, this
    // is refused as in refusals.
    QCOMPARE(lobby["ANN"].waitForCommand("CLANLEAVE:"), "CLANLEAVE:ANN~");
    lobby["CAT"].send("CMD://CLANCREATE Wolves");
    QCOMPARE(lobby["CAT"].waitForCommand("MYCLAN:Wolves"), "MYCLAN:Wolves~CAT~CAT");
}

void TestServerGroups::groupNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "Wolves"
                           << "Wolves";
    QTest::newRow("blanks squeezed") << "  Grey   Wolves "
                                     << "Grey Wolves";
    QTest::newRow("dot and hyphen") << "St. Ann-Guard"
                                    << "St. Ann-Guard";
    // Twenty characters are kept and twenty-one refused, which places the length limit at twenty.
    QTest::newRow("twenty") << QString(20, 'A') << QString(20, 'A');
    // An empty result means the name is refused.
    QTest::newRow("twenty-one") << QString(21, 'A') << "";
    QTest::newRow("empty") << "   "
                           << "";
    QTest::newRow("a separator") << "Wol~ves"
                                 << "";
    QTest::newRow("markup") << "<b>Wolves</b>"
                            << "";
    // Refused, presumably so a clan cannot be named like the NO CLAN status line; lower-case
    // typing is caught as well.
    QTest::newRow("the no-clan name") << "no clan"
                                      << "";
}

void TestServerGroups::groupNames() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(server::acceptableGroupName(typed, "CLAN"), kept);
}

void TestServerGroups::aClanOutlivesARestart() {
    // The folder outlives both servers, and the lambda captures it by reference, so both servers
    // read and write the same data.
    QTemporaryDir data;
    const auto adjust = [&](server::ServerSettings& s) {
        s.dataFolder = data.path();
    };
    {
        // The inner scope ends this lobby and its server before the second server starts on the
        // same folder.
        Lobby lobby({"ANN", "BOB"}, adjust);
        formWolves(lobby);
    }
    ServerFixture again(adjust);
    auto bob = again.client();
    bob->send(loginLine("BOB", "PW"));
    QVERIFY(!bob->waitForCommand("MYPARTY:").isEmpty());
    // After the restart, the clan still lists ANN as leader and both members, in the same order.
    QVERIFY(bob->commands().contains("MYCLAN:Wolves~ANN~ANN~BOB"));
}

void TestServerGroups::aPartyEndsWithItsSessions() {
    Lobby lobby({"ANN", "BOB", "CAT"});
    lobby["ANN"].send("CMD://PARTYCREATE Hunt");
    QCOMPARE(lobby["ANN"].waitForCommand("MYPARTY:"), "MYPARTY:Hunt~ANN~ANN");
    for (const char* name : {"BOB", "CAT"}) {
        lobby["ANN"].send("CMD://PARTYINVITE " + QByteArray(name));
        lobby[name].waitForCommand("PARTYINVITE:");
        lobby[name].send("PARTYJOIN:Hunt");
        lobby[name].waitForCommand("MYPARTY:Hunt");
    }
    for (const char* name : {"ANN", "BOB", "CAT"})
        lobby[name].takeCommands();

    // The leader drops: the others hear he left, BOB leads now.
    lobby["ANN"].close();
    QCOMPARE(lobby["CAT"].waitForCommand("PARTYLEAVE:"), "PARTYLEAVE:ANN~");
    // Leadership passes to BOB, and the member list keeps BOB and CAT.
    QCOMPARE(lobby["CAT"].waitForCommand("MYPARTY:"), "MYPARTY:Hunt~BOB~BOB~CAT");
    lobby["BOB"].send("CMD://PARTYKICK CAT");
    QCOMPARE(lobby["CAT"].waitForCommand("PARTYKICK:"), "PARTYKICK:CAT~");

    // The last member goes: the party is no more, its name free again.
    lobby["BOB"].close();
    // The server must notice BOB's closed socket before the name Hunt is free, so the test waits a
    // fixed 200 ms.
    QTest::qWait(200);
    lobby["CAT"].takeCommands();
    lobby["CAT"].send("CMD://PARTYCREATE Hunt");
    QCOMPARE(lobby["CAT"].waitForCommand("MYPARTY:Hunt"), "MYPARTY:Hunt~CAT~CAT");
}

QTEST_MAIN(TestServerGroups)
#include "tst_server_groups.moc"
