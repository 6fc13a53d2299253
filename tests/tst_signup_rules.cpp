// The sign-up's rules apart from its window: the NEWUSER and USERUPDATE
// lines, the submit checks in their order, the password and e-mail checks,
// the birthday form, the country list, the internet check, NEWUSERADDED.
#include "InternetCheck.h"
#include "NewUserCommands.h"
#include "SignUpChecks.h"
#include "SignUpRecord.h"

#include <QTest>

using namespace gloomveil;

namespace {

// A record with every field set: the user name, password and country carry outer blanks, so the
// expected lines show which fields are trimmed or upper-cased ("BOB", "SECRET") and which keep
// them as typed ("Belgium ").
SignUpRecord filledRecord() {
    SignUpRecord r;
    r.userName = " bob ";
    r.forename = "Robert";
    r.surname = "Smith";
    r.ip = "127.0.0.1";
    // Four address lines, the last two empty; each still takes its own field, which shows as "~~"
    // in the expected lines.
    r.address = {"1 High Street", "Little Wick", "", ""};
    r.postCode = "AB1 2CD";
    r.email = "bob@example.com";
    r.birthday = "01/01/1980";
    r.password = " Secret ";
    r.country = "Belgium ";
    r.newsletter = true;
    r.portrait = 7;
    r.race = "Half Elf";
    r.classType = "Necromancer";
    // The NEWUSER line sends these as 11~14~15~16~12~17, which is the sixth, third, fourth, first,
    // fifth and second value in turn, not this order.
    r.statistics = {"16", "17", "14", "15", "12", "11"}; // strength ... charm
    return r;
}

// Input that passes every submit check: the confirmation differs from the password only in case.
// The details mode is left at its default, under which a race is still required. Each submit row
// changes only the fields it sets.
SubmitInput goodInput() {
    SubmitInput in;
    in.forename = "Robert";
    in.surname = "Smith";
    in.password = "secret";
    in.confirmation = "SECRET";
    in.email = "bob@example.com";
    in.raceChosen = true;
    in.internetAvailable = true;
    return in;
}

} // namespace

// Each slot ending in _data adds named rows, and the slot of the same name without the suffix runs
// once per row, reading the row's columns with QFETCH.
class TestSignUpRules : public QObject {
    Q_OBJECT
private slots:
    void newUserLineForAFilledForm();
    void userUpdateLineHasNoStatistics();
    void emptyFieldsKeepTheirPlaces();
    void separatorsNeverReachTheLine_data();
    void separatorsNeverReachTheLine();
    void submitChecksInOrder_data();
    void submitChecksInOrder();
    void passwordChecks_data();
    void passwordChecks();
    void emailCheck_data();
    void emailCheck();
    void birthdays_data();
    void birthdays();
    void countryList();
    void internet_data();
    void internet();
    void newUserAddedName_data();
    void newUserAddedName();
};

// Twenty-three fields joined by '~' and ended by '#': the 17 shared fields, then the six
// statistics. The newsletter flag is written as "True" or "False".
void TestSignUpRules::newUserLineForAFilledForm() {
    QCOMPARE(newUserLine(filledRecord()),
             QString("NEWUSER:BOB~Robert~Smith~127.0.0.1~1 High Street~Little Wick~~~AB1 2CD~"
                     "bob@example.com~01/01/1980~SECRET~Belgium ~True~7~Half Elf~Necromancer~"
                     "11~14~15~16~12~17#"));
}

// The same 17 shared fields as NEWUSER with "False" for the newsletter flag, and no statistics
// after the class.
void TestSignUpRules::userUpdateLineHasNoStatistics() {
    SignUpRecord r = filledRecord();
    r.newsletter = false;
    QCOMPARE(userUpdateLine(r),
             QString("USERUPDATE:BOB~Robert~Smith~127.0.0.1~1 High Street~Little Wick~~~AB1 2CD~"
                     "bob@example.com~01/01/1980~SECRET~Belgium ~False~7~Half Elf~Necromancer#"));
}

// A default record still gives every separator: 22 '~' for NEWUSER and 16 for USERUPDATE. The only
// non-empty fields are the newsletter flag ("True") and the portrait ("1"), so those are the
// defaults.
void TestSignUpRules::emptyFieldsKeepTheirPlaces() {
    const SignUpRecord empty;
    QCOMPARE(newUserLine(empty), QString("NEWUSER:~~~~~~~~~~~~~True~1~~~~~~~~#"));
    QCOMPARE(userUpdateLine(empty), QString("USERUPDATE:~~~~~~~~~~~~~True~1~~#"));
}

void TestSignUpRules::separatorsNeverReachTheLine_data() {
    QTest::addColumn<QString>("forename");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expectedForename");
    QTest::addColumn<QString>("expectedEmail");
    // '#' ends a line and '~' splits fields, so both are dropped from the forename: "Rob#ert~"
    // becomes "Robert".
    QTest::newRow("a line end and a field separator") << "Rob#ert~"
                                                      << "bob@example.com"
                                                      << "Robert"
                                                      << "bob@example.com";
    // Every character between A and Z is dropped from the forename. The e-mail loses its ';' but
    // keeps '@', so "a;b@c" becomes "ab@c".
    QTest::newRow("every separator") << "A\"#$%&'*:;@^`|~\u00ACZ"
                                     << "a;b@c"
                                     << "AZ"
                                     << "ab@c";
    // The accented letter stays and the euro sign is dropped, in both the forename and the e-mail.
    QTest::newRow("no single-byte form") << "Ren\u00E9\u20AC"
                                         << "\u20AC@x"
                                         << "Ren\u00E9"
                                         << "@x";
    // Hyphen, comma, full stop, brackets and '!' pass through unchanged.
    QTest::newRow("allowed punctuation stays") << "O-Neil, Jr. (2)!"
                                               << "a.b-c@d"
                                               << "O-Neil, Jr. (2)!"
                                               << "a.b-c@d";
}

void TestSignUpRules::separatorsNeverReachTheLine() {
    QFETCH(QString, forename);
    QFETCH(QString, email);
    QFETCH(QString, expectedForename);
    QFETCH(QString, expectedEmail);
    SignUpRecord r = filledRecord();
    r.forename = forename;
    r.email = email;
    // Index 1 is the forename and index 9 the e-mail in the shared field list, the same positions
    // they take after "NEWUSER:".
    const QStringList fields = sharedSignUpFields(r);
    QCOMPARE(fields.at(1), expectedForename);
    QCOMPARE(fields.at(9), expectedEmail);
    const QString line = newUserLine(r);
    // Whatever the input, the line keeps exactly 22 field separators and one '#', at its end, so
    // cleaned text can never shift or cut off a field.
    QCOMPARE(line.count('~'), 22);
    QCOMPARE(line.count('#'), 1);
    QVERIFY(line.endsWith('#'));
}

void TestSignUpRules::submitChecksInOrder_data() {
    QTest::addColumn<SubmitInput>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    // Copies the passing input and applies one change to it, so each row fails only on what it
    // sets.
    const auto with = [](auto change) {
        SubmitInput in = goodInput();
        change(in);
        return in;
    };
    QTest::newRow("all good") << goodInput() << QString() << int(SignUpField::None);
    // Blank means empty or only spaces. When both names are blank, the forename is checked first
    // and gets the focus.
    QTest::newRow("forename and surname blank: forename first") << with([](SubmitInput& in) {
        in.forename = "  ";
        in.surname = "";
    }) << "Please enter a Forename" << int(SignUpField::Forename);
    QTest::newRow("surname blank") << with([](SubmitInput& in) { in.surname = " "; })
                                   << "Please enter a Surname" << int(SignUpField::Surname);
    // A blank password is reported as missing, not as a mismatch with its blank confirmation.
    QTest::newRow("password blank, confirmation too") << with([](SubmitInput& in) {
        in.password = " ";
        in.confirmation = "";
    }) << "Please enter a Password" << int(SignUpField::Password);
    // "secrets" against "secret" is a real mismatch. The case difference in the passing input is
    // not.
    QTest::newRow("confirmation differs")
        << with([](SubmitInput& in) { in.confirmation = "secrets"; })
        << "Password Confirmation Mis-match" << int(SignUpField::PasswordConfirmation);
    // The e-mail check comes before the race check, so only the e-mail is reported here.
    QTest::newRow("e-mail blank before the race") << with([](SubmitInput& in) {
        in.email = " ";
        in.raceChosen = false;
    }) << "Please enter an Email address" << int(SignUpField::Email);
    // A missing race gives a message but moves the focus to no field.
    QTest::newRow("no race") << with([](SubmitInput& in) { in.raceChosen = false; })
                             << "Please select a Charater Race" << int(SignUpField::None);
    // In the player details mode the race check is skipped, so the same input passes.
    QTest::newRow("no race needed for the details") << with([](SubmitInput& in) {
        in.raceChosen = false;
        in.playerDetailsMode = true;
    }) << QString() << int(SignUpField::None);
    // The internet check comes last. Its message holds a '\r' line break.
    QTest::newRow("no internet, last")
        << with([](SubmitInput& in) { in.internetAvailable = false; })
        << "Please connect to the internet\rprior to connecting" << int(SignUpField::None);
}

void TestSignUpRules::submitChecksInOrder() {
    QFETCH(SubmitInput, input);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // No problem is expected exactly when the row's message is empty. The focus is compared as an
    // int because the column holds an int.
    const auto problem = firstSubmitProblem(input);
    QCOMPARE(problem.has_value(), !message.isEmpty());
    if (problem) {
        QCOMPARE(problem->message, message);
        QCOMPARE(int(problem->focus), focus);
    }
}

void TestSignUpRules::passwordChecks_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("match");
    QTest::addColumn<bool>("conflictOnLeaving");
    // The match ignores case and outer blanks, as these two rows show.
    QTest::newRow("case only") << "Secret"
                               << "sECRET" << true << false;
    QTest::newRow("blanks only") << "  secret"
                                 << "secret  " << true << false;
    QTest::newRow("different") << "secret"
                               << "secrets" << false << true;
    // A conflict is only reported once both boxes hold non-blank text that does not match. A blank
    // side gives no conflict and no match.
    QTest::newRow("confirmation still blank") << "secret"
                                              << "  " << false << false;
    QTest::newRow("password blank") << ""
                                    << "secret" << false << false;
    // Inner blanks are kept, so "se cret" and "secret" conflict.
    QTest::newRow("inner blank counts") << "se cret"
                                        << "secret" << false << true;
}

void TestSignUpRules::passwordChecks() {
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(bool, match);
    QFETCH(bool, conflictOnLeaving);
    QCOMPARE(passwordsMatch(password, confirmation), match);
    QCOMPARE(passwordsConflict(password, confirmation), conflictOnLeaving);
}

void TestSignUpRules::emailCheck_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("lacksAt");
    // A blank address is not flagged here, because the submit check reports it as missing.
    QTest::newRow("blank is left for the submit") << "   " << false;
    QTest::newRow("no at sign") << "bob.example.com" << true;
    // Only whether an '@' is present is checked, so "@" alone passes.
    QTest::newRow("at sign anywhere") << "@" << false;
}

void TestSignUpRules::emailCheck() {
    QFETCH(QString, email);
    QFETCH(bool, lacksAt);
    QCOMPARE(emailLacksAt(email), lacksAt);
}

void TestSignUpRules::birthdays_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // Text is read day first with '/' separators. Single-digit days and months, ISO form and outer
    // blanks are also accepted.
    QTest::newRow("the default") << "01/01/1980" << QDate(1980, 1, 1);
    QTest::newRow("day first") << "24/12/1975" << QDate(1975, 12, 24);
    QTest::newRow("short day and month") << "3/7/1990" << QDate(1990, 7, 3);
    QTest::newRow("ISO") << "1990-07-03" << QDate(1990, 7, 3);
    QTest::newRow("blanks around") << " 02/03/2001 " << QDate(2001, 3, 2);
    // Text that is not a date, or names a day that does not exist such as 31 February, gives a
    // null QDate.
    QTest::newRow("not a date") << "soon" << QDate();
    QTest::newRow("no such day") << "31/02/1980" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestSignUpRules::birthdays() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(birthdayFromText(text), date);
    // For valid dates, formatting with birthdayText and reading back must give the same date.
    if (date.isValid())
        QCOMPARE(birthdayFromText(birthdayText(date)), date);
}

void TestSignUpRules::countryList() {
    const QStringList& countries = signUpCountries();
    // Fifty countries, with the default at index 46.
    QCOMPARE(countries.size(), 50);
    QCOMPARE(countries.indexOf(defaultCountry()), 46); // entry 47 of 50
    QStringList sorted = countries;
    // The list must already be in case-insensitive alphabetical order, counting any trailing
    // blank.
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(countries, sorted);
    // Some entries keep a trailing blank, and 15 end in one, so lookups must use the text exactly
    // as listed.
    QCOMPARE(countries.first(), QString("Afghanistan "));
    QVERIFY(countries.contains("New Zealand "));
    QVERIFY(countries.contains("Antigua and Barbuda"));
    QCOMPARE(countries.filter(QRegularExpression(" $")).size(), 15);
}

void TestSignUpRules::internet_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QList<InterfaceSummary>>("interfaces");
    QTest::addColumn<bool>("available");
    // The four flags stand as they are. In the rows, an interface counts only when its third flag
    // is false and the other three are true: "ethernet" here. "loopback" alone, or one with its
    // second or fourth flag false, does not count.
    const InterfaceSummary loopback{true, true, true, true};
    const InterfaceSummary ethernet{true, true, false, true};
    const InterfaceSummary cableOut{true, false, false, true};
    const InterfaceSummary noAddress{true, true, false, false};
    // An existing connection is enough, even with no interfaces listed.
    QTest::newRow("already connected")
        << true << "far.example" << QList<InterfaceSummary>{} << true;
    QTest::newRow("server on this machine by name")
        << false << "LocalHost" << QList<InterfaceSummary>{loopback} << true;
    QTest::newRow("server on a loopback address with a port")
        << false << "127.0.0.1:4000" << QList<InterfaceSummary>{} << true;
    QTest::newRow("IPv6 loopback") << false << "[::1]:4000" << QList<InterfaceSummary>{} << true;
    QTest::newRow("a working interface")
        << false << "far.example" << QList<InterfaceSummary>{loopback, ethernet} << true;
    QTest::newRow("only loopback")
        << false << "far.example" << QList<InterfaceSummary>{loopback} << false;
    QTest::newRow("cable out, no address")
        << false << "10.1.2.3" << QList<InterfaceSummary>{cableOut, noAddress} << false;
}

void TestSignUpRules::internet() {
    QFETCH(bool, connected);
    QFETCH(QString, host);
    QFETCH(QList<InterfaceSummary>, interfaces);
    QFETCH(bool, available);
    QCOMPARE(internetAvailable(connected, host, interfaces), available);
}

void TestSignUpRules::newUserAddedName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // The name is everything after the first colon, later colons included. Text with no colon
    // gives an empty name.
    QTest::newRow("name") << "NEWUSERADDED:BOB"
                          << "BOB";
    QTest::newRow("name holding a colon") << "NEWUSERADDED:BOB:2"
                                          << "BOB:2";
    QTest::newRow("no colon") << "NEWUSERADDED"
                              << "";
    QTest::newRow("empty name") << "NEWUSERADDED:"
                                << "";
}

void TestSignUpRules::newUserAddedName() {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(gloomveil::newUserAddedName(text), name);
}

// Creates the application object and runs every private slot, each once per data row.
QTEST_MAIN(TestSignUpRules)
#include "tst_signup_rules.moc"
