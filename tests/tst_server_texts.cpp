// The server's protocol texts as pure functions: what it reads from a
// client, what it writes (read back with the client's own parsers), the
// character rules, the framing, the flood gate, the operator's lines and
// the command line.
#include "CharacterRules.h"
#include "ClientTexts.h"
#include "ConnectedPlayers.h"
#include "FloodGate.h"
#include "FrameEncoder.h"
#include "Inflate.h"
#include "LoginThrottle.h"
#include "MyDetails.h"
#include "OperatorCommands.h"
#include "PasswordHash.h"
#include "PlayerDetails.h"
#include "ServerCommands.h"
#include "ServerFixture.h"
#include "ServerSettings.h"
#include "ServerTexts.h"
#include "TextSplitter.h"

#include <QTest>

#include <stdexcept>

using namespace gloomveil;
using namespace gloomveil::server;
using gloomveil::test::newUserText;

// Registering these types lets the data functions below use them as QTest columns, which QFETCH
// then reads back by value.
Q_DECLARE_METATYPE(std::optional<LoginRequest>)
Q_DECLARE_METATYPE(std::optional<ChatLine>)
Q_DECLARE_METATYPE(std::optional<SlashCommand>)
Q_DECLARE_METATYPE(OperatorCommand)

class TestServerTexts : public QObject {
    Q_OBJECT
private slots:
    void versionCheck_data();
    void versionCheck();
    void login_data();
    void login();
    void chatLine_data();
    void chatLine();
    void slashCommand_data();
    void slashCommand();
    void signUpRecords();
    void signUpRules_data();
    void signUpRules();
    void detailsReadByTheClient();
    void playersListReadByTheClient();
    void contactsList();
    void splitter();
    void splitterCap();
    void frames();
    void floodGate();
    void operatorLines_data();
    void operatorLines();
    void commandLine_data();
    void commandLine();
    void passwordHashes();
    void connectionLimitOptions_data();
    void connectionLimitOptions();
    void loginDelays_data();
    void loginDelays();
    void loginThrottle();
    void aKeywordServedTwiceIsRefused();
};

// A version check is "V" and twelve digits, four for each of major, minor and revision, so
// "V000100090000" reads as 1.9.0; eleven digits, a letter among the digits or a missing "V" are
// each refused.
void TestServerTexts::versionCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("minor");
    QTest::newRow("current") << "HI:~V000100090000" << true << 9;
    QTest::newRow("eleven digits") << "HI:~V00010009000" << false << 0;
    QTest::newRow("letters") << "HI:~V0001000x0000" << false << 0;
    QTest::newRow("no V") << "HI:~000100090000" << false << 0;
}

void TestServerTexts::versionCheck() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, minor);
    const std::optional<ClientVersion> v = parseVersionCheck(text);
    QCOMPARE(v.has_value(), valid);
    if (valid) {
        QCOMPARE(v->minor, minor);
        // Versions compare by number, not as text: 1.9.0 lies below 1.10.0 even though "9" sorts
        // after "1", and is not below itself.
        QVERIFY(*v < *parseDottedVersion("1.10.0"));
        QVERIFY(!(*v < *parseDottedVersion("1.9.0")));
    }
}

// Login arguments are user~password~form~version; the form must be exactly "clear" or "NoClear",
// so "Clear" is refused, and a "~" inside the password makes five fields, which is refused too.
void TestServerTexts::login_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<std::optional<LoginRequest>>("expected");
    QTest::newRow("no clear") << "BOB~SECRET~NoClear~V000100090000"
                              << std::optional(LoginRequest{"BOB", "SECRET", false, {1, 9, 0}});
    QTest::newRow("clear") << "BOB~SECRET~clear~V000100090000"
                           << std::optional(LoginRequest{"BOB", "SECRET", true, {1, 9, 0}});
    // Both the user name and the password are trimmed and uppercased, and "V000200000001" gives
    // version 2.0.1.
    QTest::newRow("normalised") << " bob ~ secret~NoClear~V000200000001"
                                << std::optional(LoginRequest{"BOB", "SECRET", false, {2, 0, 1}});
    // An empty password still parses, while an empty user name does not.
    QTest::newRow("empty password kept")
        << "BOB~~NoClear~V000100090000" << std::optional(LoginRequest{"BOB", "", false, {1, 9, 0}});
    QTest::newRow("unknown form") << "BOB~SECRET~Clear~V000100090000"
                                  << std::optional<LoginRequest>();
    QTest::newRow("extra field") << "BOB~SE~CRET~NoClear~V000100090000"
                                 << std::optional<LoginRequest>();
    QTest::newRow("no user") << "~SECRET~NoClear~V000100090000" << std::optional<LoginRequest>();
    QTest::newRow("bad version") << "BOB~SECRET~NoClear~V1.9" << std::optional<LoginRequest>();
    QTest::newRow("garbage") << "\x01\x02" << std::optional<LoginRequest>();
}

void TestServerTexts::login() {
    QFETCH(QString, arguments);
    QFETCH(std::optional<LoginRequest>, expected);
    QCOMPARE(parseLogin(arguments), expected);
}

// The first "~" ends the sender and the first "@" after it ends the target, so any later "@", "~"
// or ":" stays in the line itself.
void TestServerTexts::chatLine_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<std::optional<ChatLine>>("expected");
    QTest::newRow("lobby") << "BOB~Lobby@hello" << std::optional(ChatLine{"BOB", "Lobby", "hello"});
    QTest::newRow("separators in the line")
        << "BOB~ANNA@a@b~c:d" << std::optional(ChatLine{"BOB", "ANNA", "a@b~c:d"});
    // The sender is kept untrimmed and the target may be empty; a line lacking "~" or "@" is
    // refused.
    QTest::newRow("empty target") << "  BOB ~@hi" << std::optional(ChatLine{"  BOB ", "", "hi"});
    QTest::newRow("no tilde") << "BOB Lobby@hi" << std::optional<ChatLine>();
    QTest::newRow("no at") << "BOB~Lobby hi" << std::optional<ChatLine>();
}

void TestServerTexts::chatLine() {
    QFETCH(QString, arguments);
    QFETCH(std::optional<ChatLine>, expected);
    QCOMPARE(parseChatLine(arguments), expected);
}

// A slash command is "//" followed directly by a word, which is uppercased; the rest is trimmed
// but keeps its case ("bob"). With a blank straight after the slashes there is no word, so it is
// refused.
void TestServerTexts::slashCommand_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<std::optional<SlashCommand>>("expected");
    QTest::newRow("invite") << "//claninvite  bob "
                            << std::optional(SlashCommand{"CLANINVITE", "bob"});
    QTest::newRow("word only") << "//WHO" << std::optional(SlashCommand{"WHO", ""});
    QTest::newRow("no slashes") << "CLANINVITE BOB" << std::optional<SlashCommand>();
    QTest::newRow("slashes only") << "// BOB" << std::optional<SlashCommand>();
}

void TestServerTexts::slashCommand() {
    QFETCH(QString, arguments);
    QFETCH(std::optional<SlashCommand>, expected);
    QCOMPARE(parseSlashCommand(arguments), expected);
}

// Built by the shared fixture text; name and password come back trimmed and uppercased, and the
// six statistics keep the order in which they were written.
void TestServerTexts::signUpRecords() {
    const std::optional<SignUpRecord> r = parseNewUser(
        QString::fromLatin1(newUserText(" ann ", " pw ", "Mage", "Half Elf", "11~14~14~13~12~16")));
    QVERIFY(r);
    QCOMPARE(r->userName, "ANN");
    QCOMPARE(r->password, "PW");
    QCOMPARE(r->address[0], "1 High St");
    QCOMPARE(r->postCode, "AB1 2CD");
    QCOMPARE(r->country, "United Kingdom");
    QVERIFY(r->newsletter);
    QCOMPARE(r->portrait, 5);
    QCOMPARE(r->race, "Half Elf");
    QCOMPARE(r->className, "Mage");
    QCOMPARE(*r->statistics, (Statistics{11, 14, 14, 13, 12, 16}));

    // The details update is the same record without the statistics.
    const QString update = QString::fromLatin1(newUserText("ANN", "PW")).section('~', 0, 16);
    const std::optional<SignUpRecord> u = parseUserUpdate(update);
    QVERIFY(u);
    QVERIFY(!u->statistics);
    QVERIFY(!parseNewUser(update));
    QVERIFY(!parseUserUpdate(update + "~x"));
    // A portrait that is not a number makes the whole record unreadable.
    QVERIFY(!parseNewUser(QString::fromLatin1(newUserText("ANN", "PW")).replace("~5~", "~five~")));
}

// With the five other statistics at base, a first statistic of 12 is below base and 19 is six
// above it (base 13), so the points above base may add up to six. Raising the second statistic
// from 14 to 15 as well makes seven, which is refused.
void TestServerTexts::signUpRules_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("human hunter at base") << newUserText("ANN", "PW") << true;
    QTest::newRow("six above base")
        << newUserText("ANN", "PW", "Hunter", "Human", "19~14~13~14~13~15") << true;
    QTest::newRow("seven above base")
        << newUserText("ANN", "PW", "Hunter", "Human", "19~15~13~14~13~15") << false;
    QTest::newRow("below base") << newUserText("ANN", "PW", "Hunter", "Human", "12~14~13~14~13~15")
                                << false;
    // The same statistics are refused for a dwarf druid and accepted for a dwarf fighter, so class
    // and race are checked together.
    QTest::newRow("druid dwarf") << newUserText("ANN", "PW", "Druid", "Dwarf", "10~16~12~16~11~15")
                                 << false;
    QTest::newRow("fighter dwarf")
        << newUserText("ANN", "PW", "Fighter", "Dwarf", "10~16~12~16~11~15") << true;
    QTest::newRow("unknown class") << newUserText("ANN", "PW", "Warlock") << false;
    QTest::newRow("no race") << newUserText("ANN", "PW", "Hunter", "") << false;
    QTest::newRow("no password") << newUserText("ANN", "") << false;
    // Ten letters are too many, and since names are uppercased, "lobby" clashes with the lobby's
    // own name.
    QTest::newRow("name too long") << newUserText("ANNABELLAS", "PW") << false;
    QTest::newRow("name with list separator") << newUserText("ANN!", "PW") << false;
    QTest::newRow("name of the lobby") << newUserText("lobby", "PW") << false;
    QTest::newRow("portrait 0") << newUserText("ANN", "PW").replace("~5~", "~0~") << false;
}

void TestServerTexts::signUpRules() {
    QFETCH(QByteArray, record);
    QFETCH(bool, accepted);
    // Every row parses; acceptance is decided separately by signUpProblem, which returns a reason
    // only when the record breaks a rule.
    const std::optional<SignUpRecord> r = parseNewUser(QString::fromLatin1(record));
    QVERIFY(r);
    QCOMPARE(!signUpProblem(*r).has_value(), accepted);
}

void TestServerTexts::detailsReadByTheClient() {
    Account a;
    a.name = "ANN";
    a.className = "Mage";
    a.race = "Half Elf";
    a.forename = "Ann";
    a.address = {"1 High St", "", "", "Town"};
    a.birthday = "01/01/1980";
    a.country = "Norway ";
    a.newsletter = false;
    a.portrait = 7;
    a.statistics = {11, 14, 14, 13, 12, 16};
    // 5000000000 gold goes out as 2147483647, the largest 32-bit signed value, so the client's
    // parser still reads the record.
    a.gold = 5000000000; // beyond 32 bits: clamped, never a parse error
    a.level = 2;
    a.timesPlayed = 40000;
    a.experience = 1234;

    // mid(14) skips the fourteen characters of "PLAYERDETAILS:" before the client's parser reads
    // the fields.
    const QString details = playerDetails(a);
    QVERIFY(details.startsWith("PLAYERDETAILS:"));
    const PlayerDetails d = parsePlayerDetails(details.mid(14));
    QCOMPARE(d.name, "ANN");
    QCOMPARE(d.race, "Half Elf");
    QCOMPARE(d.gold, 2147483647);
    // 40000 plays are held at 32767, the largest 16-bit signed value. Level 2 goes out as the
    // letter "C", and the country keeps its trailing blank.
    QCOMPARE(d.timesPlayed, 32767);
    QCOMPARE(d.levelLetter, "C");
    QCOMPARE(d.personal.address4, "Town");
    QCOMPARE(d.personal.country, "Norway ");
    QCOMPARE(d.personal.newsletter, "False");
    QCOMPARE(d.pictureNumber, 7);
    // strength, dexterity, constitution, charm, wisdom, intelligence
    QCOMPARE(d.statistics, (QStringList{"13", "16", "14", "11", "12", "14"}));
    QCOMPARE(d.experience, 1234);

    const QString mine = myDetails(a);
    QVERIFY(mine.startsWith("MYDETAILS:"));
    // Twenty-four tildes make twenty-five fields, yet the client's own parser takes only name,
    // class and race from them.
    QCOMPARE(mine.count('~'), 24);
    QCOMPARE(parseMyDetails(mine.mid(10)), (MyDetails{"ANN", "Mage", "Half Elf"}));
}

void TestServerTexts::playersListReadByTheClient() {
    // Each player is written as id!mode!name followed by a tilde, including after the last one;
    // in-lobby mode is written as 1 and in-game as 2, which the client shows as "In Lobby" and "In
    // Game".
    const QString accepted =
        connectionAccepted({{3, ModeInLobby, "ALICE"}, {7, ModeInGame, "BOB"}});
    QCOMPARE(accepted, "Connection Accepted:3!1!ALICE~7!2!BOB~");
    ConnectedPlayers players;
    players.fillFromList(accepted.section(':', 1));
    QCOMPARE(players.rows(),
             (QList<ConnectedPlayer>{{"ALICE", "In Lobby", "3"}, {"BOB", "In Game", "7"}}));
    QCOMPARE(loggedIn("ANN", 4), "LOGGED-IN:ANN^4");
    QCOMPARE(loggedOut("ANN", 4), "LOGGED-OUT:ANN^4");
}

void TestServerTexts::contactsList() {
    // The count comes first, so an empty list is still "0~"; each contact is name^number@True or
    // @False.
    QCOMPARE(server::contactsList({}), "CONTACTS:0~");
    QCOMPARE(server::contactsList({{"ANNA", 3, true}, {"BOB", 5, false}}),
             "CONTACTS:2~ANNA^3@True~BOB^5@False");
}

// Texts end at "#". A text cut short ("LOG") waits until the next append completes it as
// "LOGIN:A", two "#" in a row give an empty text, and byte 0xAC becomes the Latin-1 character
// 0xAC.
void TestServerTexts::splitter() {
    TextSplitter s(100);
    QVERIFY(s.append("HI:~V0001#LOG"));
    QCOMPARE(s.next(), std::optional<QString>("HI:~V0001"));
    QCOMPARE(s.next(), std::nullopt);
    QVERIFY(s.append("IN:A#"));
    QVERIFY(s.append("#\xac#"));
    QCOMPARE(s.next(), std::optional<QString>("LOGIN:A"));
    QCOMPARE(s.next(), std::optional<QString>(""));
    QCOMPARE(s.next(), std::optional<QString>(QString(QChar(0xAC))));
    QCOMPARE(s.next(), std::nullopt);
    QCOMPARE(s.pending(), 0);
}

// With a cap of 10, the ten pending characters "0123456789" are still accepted; one more character
// would make eleven unfinished ones, so append refuses it.
void TestServerTexts::splitterCap() {
    TextSplitter s(10);
    // Complete texts of any length pass; only the unfinished one is capped.
    QVERIFY(s.append(QByteArray(50, 'a') + "#0123456789"));
    QVERIFY(s.next());
    QVERIFY(!s.append("x"));
}

void TestServerTexts::frames() {
    const FrameEncoder encoder(20);
    // A plain frame is "#", the text's length (9 for "MSG:hello"), "@" and the text. A list is
    // joined by "#" and counted as one text, which gives 7 for "A:1#B:2".
    QCOMPARE(encoder.frame(QString("MSG:hello")), QByteArray("#9@MSG:hello"));
    QCOMPARE(encoder.frame(QStringList{"A:1", "B:2"}), QByteArray("#7@A:1#B:2"));
    const QString longText = "MAINMSG:" + QString(100, 'x');
    // The 108-character text, unlike the short ones, comes as "Z", the length of the compressed
    // bytes, "@" and those bytes, which inflate back to the text.
    const QByteArray z = encoder.frame(longText);
    QVERIFY(z.startsWith('Z'));
    const qsizetype at = z.indexOf('@');
    QCOMPARE(z.mid(1, at - 1).toInt(), z.size() - at - 1);
    QCOMPARE(QString::fromLatin1(uncompressBytes(z.mid(at + 1))), longText);
}

void TestServerTexts::floodGate() {
    // Three lines may come at once, and one more comes back for every half second (two a second).
    // Only the first refusal in a row is marked FirstRefused, so a caller can react once instead
    // of on every line.
    FloodGate gate(3, 2.0);
    using V = FloodGate::Verdict;
    QCOMPARE(gate.check(0), V::Allowed);
    QCOMPARE(gate.check(0), V::Allowed);
    QCOMPARE(gate.check(0), V::Allowed);
    QCOMPARE(gate.check(0), V::FirstRefused);
    QCOMPARE(gate.check(100), V::Refused);
    QCOMPARE(gate.check(500), V::Allowed); // one line back after half a second
    QCOMPARE(gate.check(500), V::FirstRefused);
    // A minute of quiet still allows only three, because the allowance never grows past the burst.
    QCOMPARE(gate.check(60000), V::Allowed); // never more than the burst
    QCOMPARE(gate.check(60000), V::Allowed);
    QCOMPARE(gate.check(60000), V::Allowed);
    QCOMPARE(gate.check(60000), V::FirstRefused);
}

void TestServerTexts::operatorLines_data() {
    using K = OperatorCommand::Kind;
    QTest::addColumn<QString>("line");
    QTest::addColumn<OperatorCommand>("expected");
    // A blank line parses to the default command, not to an Invalid one.
    QTest::newRow("blank") << "  " << OperatorCommand{};
    QTest::newRow("warn") << "warn" << OperatorCommand{K::Warn, {}, {}};
    // Command words match whatever their case; the boot target is trimmed and uppercased, while
    // message texts are kept as written, colon included.
    QTest::newRow("boot") << " BOOT  ann " << OperatorCommand{K::Boot, "ANN", {}};
    QTest::newRow("update") << "update" << OperatorCommand{K::UpdateOn, {}, {}};
    QTest::newRow("update off") << "update OFF" << OperatorCommand{K::UpdateOff, {}, {}};
    QTest::newRow("msgbox") << "msgbox Back in 5: sorry!"
                            << OperatorCommand{K::MsgBox, "Back in 5: sorry!", {}};
    QTest::newRow("mainmsg") << "mainmsg Hello" << OperatorCommand{K::MainMsg, "Hello", {}};
    QTest::newRow("msg") << "msg The bell tolls" << OperatorCommand{K::Msg, "The bell tolls", {}};
    // A "#" would end the text early in framing, so an operator text holding one is refused with a
    // reason.
    QTest::newRow("text with #")
        << "msgbox a#b"
        << OperatorCommand{
               K::Invalid, {}, "the text may not hold \"#\" or characters outside Latin-1"};
    QTest::newRow("no text") << "mainmsg"
                             << OperatorCommand{K::Invalid, {}, "mainmsg needs a text"};
    QTest::newRow("boot nobody") << "boot"
                                 << OperatorCommand{K::Invalid, {}, "boot needs a player's name"};
    QTest::newRow("warn with text")
        << "warn now" << OperatorCommand{K::Invalid, {}, "warn takes nothing after it"};
    QTest::newRow("unknown") << "reboot"
                             << OperatorCommand{
                                    K::Invalid, {}, "unknown command reboot (try help)"};
}

void TestServerTexts::operatorLines() {
    QFETCH(QString, line);
    QFETCH(OperatorCommand, expected);
    QCOMPARE(parseOperatorCommand(line), expected);
}

void TestServerTexts::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("error");
    QTest::newRow("defaults") << QStringList() << "127.0.0.1" << 1007 << "";
    QTest::newRow("host and port")
        << QStringList{"--listen", "127.0.0.1:4100"} << "127.0.0.1" << 4100 << "";
    QTest::newRow("free port") << QStringList{"--listen", ":0"} << "127.0.0.1" << 0 << "";
    QTest::newRow("v6") << QStringList{"--listen", "[::1]:4100"} << "::1" << 4100 << "";
    QTest::newRow("host only") << QStringList{"--listen", "localhost"} << "127.0.0.1" << 1007 << "";
    // 70000 is above the largest 16-bit port, so the whole address is refused; an unknown option
    // is reported without its dashes.
    QTest::newRow("bad port") << QStringList{"--listen", "127.0.0.1:70000"} << "" << 0
                              << "--listen wants HOST:PORT";
    QTest::newRow("bad version") << QStringList{"--min-version", "1.9"} << "" << 0
                                 << "--min-version wants MAJOR.MINOR.REVISION";
    QTest::newRow("unknown option") << QStringList{"--fast"} << "" << 0 << "Unknown option 'fast'.";
}

void TestServerTexts::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, error);
    QString problem;
    const std::optional<ServerSettings> s =
        parseServerArguments(QStringList{"gloomveil-server"} + arguments, &problem);
    // The problem text is empty exactly when settings come back, so a caller can check either one.
    QCOMPARE(problem, error);
    QCOMPARE(s.has_value(), error.isEmpty());
    if (s) {
        QCOMPARE(s->listenHost.toString(), host);
        QCOMPARE(int(s->port), port);
    }
}

void TestServerTexts::passwordHashes() {
    // The hash is "pbkdf2-sha256$", the round count, then salt and digest, and the password itself
    // never appears in it. Two hashes of one password differ because each gets its own salt.
    const QString a = PasswordHash::create("LANTERN", 1000);
    const QString b = PasswordHash::create("LANTERN", 1000);
    QVERIFY(a != b); // salted
    QVERIFY(!a.contains("LANTERN"));
    QVERIFY(a.startsWith("pbkdf2-sha256$1000$"));
    QVERIFY(PasswordHash::verify("LANTERN", a));
    QVERIFY(!PasswordHash::verify("LANTERNS", a));
    // verify refuses a stored value that is not in this format, including the bare password and a
    // non-numeric round count.
    QVERIFY(!PasswordHash::verify("LANTERN", "LANTERN"));
    QVERIFY(!PasswordHash::verify("LANTERN", "pbkdf2-sha256$x$00$00"));
}

// The idle limit is given in seconds and kept in milliseconds (30 gives 30000). A sign-up limit of
// 0 is accepted, but an idle time of 0 is refused.
void TestServerTexts::connectionLimitOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("idleMs");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("signUps");
    QTest::addColumn<QString>("error");
    QTest::newRow("defaults") << QStringList() << 120000 << 100 << 10 << "";
    QTest::newRow("set") << QStringList{"--login-idle-seconds", "30", "--max-waiting", "8",
                                        "--signups-per-hour",   "0"}
                         << 30000 << 8 << 0 << "";
    QTest::newRow("no idle time") << QStringList{"--login-idle-seconds", "0"} << 0 << 0 << 0
                                  << "--login-idle-seconds wants a number from 1 to 86400";
    QTest::newRow("words") << QStringList{"--max-waiting", "many"} << 0 << 0 << 0
                           << "--max-waiting wants a number from 1 to 100000";
}

void TestServerTexts::connectionLimitOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(int, idleMs);
    QFETCH(int, waiting);
    QFETCH(int, signUps);
    QFETCH(QString, error);
    QString problem;
    const std::optional<ServerSettings> s =
        parseServerArguments(QStringList{"gloomveil-server"} + arguments, &problem);
    QCOMPARE(problem, error);
    if (s) {
        QCOMPARE(s->loginIdleMs, idleMs);
        QCOMPARE(s->maxWaitingConnections, waiting);
        QCOMPARE(s->signUpsPerHour, signUps);
    }
}

// With the default rules, two failures cost nothing and the third waits 1000 ms. The wait doubles
// with each failure after that (five failures give 4000), and eight would give 32000, which is
// held at the 30000 ceiling.
void TestServerTexts::loginDelays_data() {
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("delayMs");
    QTest::newRow("none") << 0 << qint64(0);
    QTest::newRow("free ones") << 2 << qint64(0);
    QTest::newRow("first wait") << 3 << qint64(1000);
    QTest::newRow("doubled") << 5 << qint64(4000);
    QTest::newRow("ceiling") << 8 << qint64(30000);
    QTest::newRow("far past the ceiling") << 500 << qint64(30000);
}

void TestServerTexts::loginDelays() {
    QFETCH(int, failures);
    QFETCH(qint64, delayMs);
    QCOMPARE(LoginThrottle::delayAfter(failures, LoginThrottleRules{}), delayMs);
}

// delayBefore returns the wait still left, not the whole delay. After one failure at 0, WREN waits
// 100; at 40 both WREN on connection 2 and connection 1 under another name have 60 left, and only
// a fresh connection with a fresh name waits nothing.
void TestServerTexts::loginThrottle() {
    LoginThrottleRules rules;
    rules.freeFailures = 1;
    rules.baseDelayMs = 100;
    rules.failuresPerConnection = 3;
    rules.forgetAfterMs = 10000;
    LoginThrottle t(rules);
    QCOMPARE(t.delayBefore(1, "WREN", 0), 0);
    QVERIFY(!t.failed(1, "WREN", 0));
    QCOMPARE(t.delayBefore(1, "WREN", 0), 100);
    // The account waits on every connection, the connection for every account.
    QCOMPARE(t.delayBefore(2, "WREN", 40), 60);
    QCOMPARE(t.delayBefore(1, "CORVIN", 40), 60);
    QCOMPARE(t.delayBefore(2, "CORVIN", 40), 0);
    QVERIFY(!t.failed(1, "WREN", 100));
    // A second WREN failure at 100 doubles the wait to 200, so it ends at 300.
    QCOMPARE(t.delayBefore(2, "WREN", 100), 200);
    // An unknown name counts for the connection only; the third failure
    // uses the connection's tries up.
    QVERIFY(t.failed(1, QString(), 300));
    QCOMPARE(t.delayBefore(2, "WREN", 300), 0);
    QCOMPARE(t.delayBefore(1, QString(), 300), 400);
    // A quiet while forgets; so does a success, and a closed connection.
    QCOMPARE(t.delayBefore(1, QString(), 300 + 10000), 0);
    QVERIFY(!t.failed(2, "WREN", 400));
    // A success clears the account for every connection, and forgetConnection clears one
    // connection for every name.
    t.succeeded(2, "WREN");
    QCOMPARE(t.delayBefore(3, "WREN", 400), 0);
    t.forgetConnection(1);
    QCOMPARE(t.delayBefore(1, QString(), 400), 0);
}

// add throws std::logic_error for a keyword that already has a handler, so a duplicate stops
// start-up.
void TestServerTexts::aKeywordServedTwiceIsRefused() {
    // Two handlers for one keyword would leave one of them dead: start-up
    // must stop instead.
    ServerCommands commands;
    commands.add(QStringLiteral("TAKE"), [](ClientConnection&, const QString&) {});
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             commands.add(QStringLiteral("TAKE"),
                                          [](ClientConnection&, const QString&) {}));
}

QTEST_GUILESS_MAIN(TestServerTexts)
#include "tst_server_texts.moc"
