// The rules of chat and contacts without windows: reading chat and contact
// payloads, the slash-line check, the new-message strip and the contacts
// table with its scrolling.
#include "ChatRules.h"
#include "ContactRules.h"
#include "Contacts.h"
#include "NewMessageStrip.h"
#include "RaisedError.h"

#include <QTest>

using namespace gloomveil;

using Entries = QList<ContactEntry>;

// These cases call the chat and contact rules and tables directly, with no window, connection or
// fixture.
class TestChatRules : public QObject {
    Q_OBJECT
private slots:
    void chatPayloads_data();
    void chatPayloads();
    void payloadWithoutSenderIsRefused();
    void cleanLines_data();
    void cleanLines();
    void slashLines_data();
    void slashLines();
    void messageText_data();
    void messageText();
    void chatRequestAnswers_data();
    void chatRequestAnswers();
    void newMessageStrip();
    void contactLists_data();
    void contactLists();
    void badContactEntryIsRefused_data();
    void badContactEntryIsRefused();
    void contactNames();
    void contactsTable();
    void scrollingBounds_data();
    void scrollingBounds();
};

// The payload is split at its first "~" only, and sender and text are joined with " - ". Empty
// text keeps the trailing " - ", and markup is passed through as text.
void TestChatRules::chatPayloads_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("display");
    QTest::newRow("plain") << "ALICE~hi"
                           << "ALICE - hi";
    QTest::newRow("first ~ only") << "ALICE~a~b"
                                  << "ALICE - a~b";
    QTest::newRow("empty text") << "ALICE~"
                                << "ALICE - ";
    QTest::newRow("markup stays text") << "<b>A</b>~<img src=x>"
                                       << "<b>A</b> - <img src=x>";
}

void TestChatRules::chatPayloads() {
    QFETCH(QString, payload);
    QFETCH(QString, display);
    QCOMPARE(parseChatPayload(payload).display(), display);
}

void TestChatRules::payloadWithoutSenderIsRefused() {
    // A payload with no "~" throws RaisedError; in the end-to-end tests this case reaches the
    // information list as "No sender in chat line".
    QVERIFY_THROWS_EXCEPTION(RaisedError, parseChatPayload("hello there"));
}

// Outer blanks are trimmed and inner ones kept, and CR and LF are removed anywhere:
// "one\r\ntwo\rthree\n" becomes "onetwothree".
void TestChatRules::cleanLines_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::newRow("blanks trimmed") << "  hello  "
                                    << "hello";
    QTest::newRow("inner blanks kept") << "a  b"
                                       << "a  b";
    QTest::newRow("CR and LF removed") << "one\r\ntwo\rthree\n"
                                       << "onetwothree";
}

void TestChatRules::cleanLines() {
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QCOMPARE(cleanChatLine(typed), line);
}

// valid false with an empty refusal means the line is refused silently. Self checks ignore case on
// both sides, so "//clankick bob" typed by "Bob" is refused. Words other than the kick and invite
// ones, such as WHO, pass even when they name the user.
void TestChatRules::slashLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("refusal");

    const QString illegal = "The command contains illegal letters.";
    QTest::newRow("no blank") << "//HELP"
                              << "bob" << false << "";
    QTest::newRow("empty argument") << "//PARTYINVITE "
                                    << "bob" << false << illegal;
    QTest::newRow("exclamation mark") << "//PARTYINVITE AL!CE"
                                      << "bob" << false << illegal;
    QTest::newRow("tilde") << "//SAY a~b"
                           << "bob" << false << illegal;
    QTest::newRow("code 40 and 125") << "//SAY ({})"
                                     << "bob" << true << "";
    QTest::newRow("kick yourself, any case") << "//clankick bob"
                                             << "Bob" << false << "You can't kick yourself.";
    QTest::newRow("party kick yourself") << "//PARTYKICK BOB"
                                         << "bob" << false << "You can't kick yourself.";
    QTest::newRow("kick another") << "//CLANKICK ALICE"
                                  << "bob" << true << "";
    QTest::newRow("invite yourself") << "//claninvite BOB"
                                     << "bob" << false << "You can't invite yourself.";
    QTest::newRow("party invite yourself") << "//PartyInvite bob"
                                           << "BOB" << false << "You can't invite yourself.";
    QTest::newRow("invite another") << "//CLANINVITE BOB"
                                    << "alice" << true << "";
    QTest::newRow("other words go to the server") << "//WHO bob"
                                                  << "bob" << true << "";
}

void TestChatRules::slashLines() {
    QFETCH(QString, line);
    QFETCH(QString, user);
    QFETCH(bool, valid);
    QFETCH(QString, refusal);
    // The verdict carries both the flag and the exact dialog text that the end-to-end tests expect
    // to see.
    const SlashVerdict verdict = ValidCommand(line, user);
    QCOMPARE(verdict.valid, valid);
    QCOMPARE(verdict.refusal, refusal);
}

// CRs are removed before the prefix up to the first "~" is dropped: "S\r~a\rb" becomes "S~ab",
// then "ab". Without a "~" the whole text is kept.
void TestChatRules::messageText_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("text");
    QTest::newRow("prefix dropped") << "SYS~The gate opens"
                                    << "The gate opens";
    QTest::newRow("no prefix") << "The gate opens"
                               << "The gate opens";
    QTest::newRow("CRs removed first") << "S\r~a\rb"
                                       << "ab";
}

void TestChatRules::messageText() {
    QFETCH(QString, payload);
    QFETCH(QString, text);
    QCOMPARE(messageCommandText(payload), text);
}

// Only the exact, case-sensitive "ACCEPTED" after the first caret counts. In "7^ACCEPTED^x" the
// rest is "ACCEPTED^x", so it is refused, and a payload with no caret is refused too.
void TestChatRules::chatRequestAnswers_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << "7^ACCEPTED" << true;
    QTest::newRow("denied") << "7^DENIED" << false;
    QTest::newRow("lower case") << "7^accepted" << false;
    QTest::newRow("after the first caret") << "7^ACCEPTED^x" << false;
    QTest::newRow("no caret") << "ACCEPTED" << false;
}

void TestChatRules::chatRequestAnswers() {
    QFETCH(QString, payload);
    QFETCH(bool, accepted);
    QCOMPARE(chatRequestAccepted(payload), accepted);
    // The answer text has no "#"; the frame the end-to-end tests see on the wire ends with one.
    QCOMPARE(chatRequestAnswerText("12", true), "CHAT-REQUEST-ANSWER:12^ACCEPTED");
    QCOMPARE(chatRequestAnswerText("12", false), "CHAT-REQUEST-ANSWER:12^DENIED");
}

void TestChatRules::newMessageStrip() {
    NewMessageStrip strip;
    const auto captions = [&] {
        QStringList c;
        for (int k = 0; k < NewMessageStrip::ButtonCount; ++k)
            c.append(strip.caption(k));
        return c;
    };
    // A repeated name raises its count instead of taking another button, and the caption shows the
    // count with the first five letters. tag() keeps the full name.
    strip.AddNewMessageTag("ALICEANNA");
    strip.AddNewMessageTag("ALICEANNA");
    strip.AddNewMessageTag("ALICEANNA");
    QCOMPARE(captions(), (QStringList{"3 ALICE", "", "", ""}));
    QCOMPARE(strip.tag(0), "ALICEANNA");

    for (const char* name : {"BO", "CARL", "DORA", "EVE"})
        strip.AddNewMessageTag(name);
    QCOMPARE(captions(), (QStringList{"3 ALICE", "1 BO", "1 CARL", "1 DORA"}));
    QCOMPARE(strip.NewMessageTagCount(), 5);
    QVERIFY(strip.moreVisible());

    // A session waiting beyond the buttons is counted once, not again.
    strip.AddNewMessageTag("EVE");
    QCOMPARE(strip.NewMessageTagCount(), 5);

    // The freed button goes to the session that waited beyond the fourth.
    QCOMPARE(strip.take(1), "BO");
    QCOMPARE(captions(), (QStringList{"3 ALICE", "1 CARL", "1 DORA", "2 EVE"}));
    QCOMPARE(strip.NewMessageTagCount(), 4);
    QVERIFY(!strip.moreVisible());

    strip.removeNamed("CARL");
    // Removing an unknown name changes nothing, and take() on a hidden button returns an empty
    // name.
    strip.removeNamed("NOBODY");
    QCOMPARE(captions(), (QStringList{"3 ALICE", "1 DORA", "2 EVE", ""}));
    QVERIFY(!strip.buttonVisible(3));
    QCOMPARE(strip.take(3), "");
    QCOMPARE(strip.NewMessageTagCount(), 3);
}

// Entries are name^picture@online after a leading field. "ANNA^3@True" alone still parses as an
// entry. Pictures are rounded to whole numbers ("2.5" to 3, "abc" to 0), and the online text is
// kept as given. A blank rest ends the list.
void TestChatRules::contactLists_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<Entries>("entries");
    // What the information list is told.
    QTest::addColumn<QStringList>("ignored");
    QTest::newRow("two") << "2~ANNA^3@True~BOB^5@False"
                         << Entries{{"ANNA", 3, "True"}, {"BOB", 5, "False"}} << QStringList{};
    QTest::newRow("trailing ~") << "1~ANNA^3@True~" << Entries{{"ANNA", 3, "True"}}
                                << QStringList{};
    QTest::newRow("blank rest ends the list")
        << "1~ANNA^3@True~  " << Entries{{"ANNA", 3, "True"}} << QStringList{};
    QTest::newRow("no leading field")
        << "ANNA^3@True" << Entries{{"ANNA", 3, "True"}} << QStringList{};
    QTest::newRow("whole-number picture")
        << "x~ANNA^2.5@TRUE~B^abc@no" << Entries{{"ANNA", 3, "TRUE"}, {"B", 0, "no"}}
        << QStringList{};
    QTest::newRow("leading field only") << "0~" << Entries{} << QStringList{};
    QTest::newRow("empty") << "" << Entries{} << QStringList{};
    // Capacity + 2 entries are built and only the first Capacity are expected back. The extra
    // names are reported in one information line, which names the limit as 201.
    QString many = "203";
    Entries kept;
    for (int n = 0; n < Contacts::Capacity + 2; ++n) {
        many += QString("~C%1^4@TRUE").arg(n);
        if (n < Contacts::Capacity)
            kept.append({QString("C%1").arg(n), 4, "TRUE"});
    }
    QTest::newRow("contacts beyond the table's rows")
        << many << kept
        << QStringList{"CONTACTS: contacts beyond the list's 201 ignored: C201, C202"};
}

void TestChatRules::contactLists() {
    QFETCH(QString, payload);
    QFETCH(Entries, entries);
    QFETCH(QStringList, ignored);
    QStringList lines;
    // The second argument collects information lines, so it is checked against the expected notes
    // for each row.
    QCOMPARE(parseContactList(payload, &lines), entries);
    QCOMPARE(lines, ignored);
}

void TestChatRules::badContactEntryIsRefused_data() {
    QTest::addColumn<QString>("payload");
    QTest::newRow("no caret") << "1~ANNA@True";
    QTest::newRow("no at sign") << "1~ANNA^3";
    QTest::newRow("second entry bad") << "2~ANNA^3@True~BOB";
    // BOB lies beyond the kept rows yet still makes the parse throw, so entries past the table's
    // capacity are checked as well.
    QTest::newRow("an entry beyond the table's rows bad")
        << "x" + QString("~ANNA^3@True").repeated(Contacts::Capacity) + "~BOB";
}

void TestChatRules::badContactEntryIsRefused() {
    QFETCH(QString, payload);
    QVERIFY_THROWS_EXCEPTION(RaisedError, parseContactList(payload));
}

void TestChatRules::contactNames() {
    // The name is everything after the first "@", so later "@" signs stay in it. Text with no "@"
    // throws.
    QCOMPARE(contactNameOf("ANNA@CARL"), "CARL");
    QCOMPARE(contactNameOf("ANNA@CARL@X"), "CARL@X");
    QVERIFY_THROWS_EXCEPTION(RaisedError, contactNameOf("CARL"));
}

void TestChatRules::contactsTable() {
    Contacts contacts;
    // The online text is stored upper-cased ("True" becomes "TRUE") and the picture as text ("5").
    // A row not yet filled comes back empty.
    QVERIFY(contacts.AddContactDisplay(" anna ", 3, "True"));
    QVERIFY(contacts.AddContactDisplay("BOB", 5, "false"));
    QCOMPARE(contacts.at(0).online, "TRUE");
    QCOMPARE(contacts.at(1).pictureNumber, "5");
    QVERIFY(contacts.row(2).isEmpty());

    // Names are compared trimmed and upper-cased; the name given is only trimmed.
    contacts.setOnline(" ANNA", false);
    QVERIFY(!contacts.at(0).isOnline());
    contacts.setOnline("bob", true);
    QVERIFY(!contacts.at(1).isOnline());
    // "bob" stays lower case and misses "BOB", while "BOB " trims to "BOB" and matches.
    contacts.setOnline("BOB ", true);
    QVERIFY(contacts.at(1).isOnline());

    // Finding BOB at index 1 sets the selected slot to "2", one-based. An empty or unknown name is
    // not a current contact.
    QVERIFY(contacts.IsCurrentContact("BOB"));
    QCOMPARE(contacts.SelectedContactSlot(), "2");
    QVERIFY(!contacts.IsCurrentContact(""));
    QVERIFY(!contacts.IsCurrentContact("CARL"));

    // Removing a name that is not there keeps every contact.
    QVERIFY(!contacts.removeFirstNamed("anna"));
    QCOMPARE(contacts.ContactCount(), 2);
    // Removal matches the stored " anna " exactly, so plain "anna" fails. After removal, BOB moves
    // up to row 0.
    QVERIFY(contacts.removeFirstNamed(" anna "));
    QCOMPARE(contacts.at(0).name, "BOB");

    for (int i = contacts.ContactCount(); i < Contacts::Capacity; ++i)
        QVERIFY(contacts.AddContactDisplay(QString("P%1").arg(i), 1, "TRUE"));
    // Once Capacity rows are filled, a further add returns false and the count stays put.
    QVERIFY(!contacts.AddContactDisplay("ONE MORE", 1, "TRUE"));
    QCOMPARE(contacts.ContactCount(), Contacts::Capacity);
}

// With 13 contacts or fewer, scrolling stops at offset 10. With 20 it stops at 17, leaving the
// last three in view.
void TestChatRules::scrollingBounds_data() {
    QTest::addColumn<int>("contacts");
    QTest::addColumn<int>("maxOffset");
    QTest::newRow("none") << 0 << 10;
    QTest::newRow("eight") << 8 << 10;
    QTest::newRow("thirteen") << 13 << 10;
    QTest::newRow("twenty: the last three in view") << 20 << 17;
}

void TestChatRules::scrollingBounds() {
    QFETCH(int, contacts);
    QFETCH(int, maxOffset);
    Contacts table;
    for (int i = 0; i < contacts; ++i)
        table.AddContactDisplay(QString("P%1").arg(i), 1, "TRUE");
    // Scrolling up fails at the start. Scrolling down is repeated until refused, then one step up
    // must succeed and lower the offset by one.
    QVERIFY(!table.scrollUp());
    while (table.scrollDown()) {
    }
    QCOMPARE(table.ContactDisplayOffset(), maxOffset);
    QVERIFY(table.scrollUp());
    QCOMPARE(table.ContactDisplayOffset(), maxOffset - 1);
}

QTEST_MAIN(TestChatRules)
#include "tst_chat_rules.moc"
