// The player-information window (filling, the non-player layout, centring),
// the class descriptions and their "Class:" match, and MYDETAILS parsing.
#include "ClassDescriptions.h"
#include "MyDetails.h"
#include "PlayerDetails.h"
#include "RaisedError.h"
#include "Twips.h"
#include "frmClassDesc.h"
#include "frmPlayerInfo.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using namespace gloomveil;

namespace {

// Labels that stay visible whether or not the person is a player.
const QStringList alwaysShown{
    "lblPlayerName",   "lblClassDescShow", "lblClassDesc",    "lblShowRace",  "lblRaceDesc",
    "lblLevelCaption", "lblLevelDesc",     "lblKillsCaption", "lblKillsDesc", "lblRespawnsCaption",
    "lblRespawnsDesc", "lblHealthCaption", "lblHealthDesc"};
// Labels hidden when the record marks the person as not a player; names used as they stand.
const QStringList playerOnly{"lblLeftHandCaption",
                             "lblLeftHand",
                             "lblRightHandCaption",
                             "lblRightHand",
                             "lblGoldCaption",
                             "lblGoldDesc",
                             "lblTimesPlayedCaption",
                             "lblNoOfTimesPLayed",
                             "lblTotalTimeCaption",
                             "lblTotalTime",
                             "lblMins",
                             "lblPlayerModeCaption",
                             "lblPlayerMode"};

// Fields in order: name, class, race, left hand, right hand, gold, times played, total time,
// kills, respawns, health, level, an unused x field, then the flag last; "007" is expected back as
// "7".
QString thisIs(const QString& name, const QString& className, const QString& flag) {
    return name + "~" + className + "~Half Elf~Rusty Dagger~Buckler~1500~007~95~3~1~880~C~x~" +
           flag;
}

// qFatal ends the whole run, so every caller may use the result without checking it.
QLabel* label(const QWidget& window, const QString& name) {
    auto* found = window.findChild<QLabel*>(name);
    if (!found)
        qFatal("no label %s", qPrintable(name));
    return found;
}

/// The description box's text is yellow wherever it has text.
bool wholeTextYellow(const QTextEdit* box) {
    // Walks each fragment of each block; an empty document counts as yellow.
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().foreground().color() != QColor(255, 255, 0))
                return false;
        }
    }
    return true;
}

// Descriptions separate sentences with '\r'; the window's plain text has '\n' in those places.
QString shownDescription(int index) {
    return classDescription(index).replace('\r', '\n');
}

} // namespace

class TestPlayerInfo : public QObject {
    Q_OBJECT

private slots:
    void fillShowsThePersonsLayout_data();
    void fillShowsThePersonsLayout();
    void minutesFollowTheTotalTime();
    void centresOnTheWindow_data();
    void centresOnTheWindow();
    void classDescriptions_data();
    void classDescriptions();
    void classCaptionMatch_data();
    void classCaptionMatch();
    void classDescriptionWindow_data();
    void classDescriptionWindow();
    void classLabelOpensDescriptionOverModalInfo();
    void myDetails_data();
    void myDetails();
};

// Each list is passed to fill in turn on one window; the last flag decides the layout, and "True",
// "true" and any non-zero number mean not a player.
void TestPlayerInfo::fillShowsThePersonsLayout_data() {
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("notAPlayer");

    QTest::newRow("player") << QStringList{"False"} << false;
    QTest::newRow("not a player") << QStringList{"True"} << true;
    QTest::newRow("non-zero number") << QStringList{"-1"} << true;
    QTest::newRow("not a player, then a player") << QStringList{"True", "0"} << false;
    QTest::newRow("player, then not a player") << QStringList{"False", "true"} << true;
    // The last field keeps its separators; each used to cost a pass over
    // all the others.
    QTest::newRow("a last field full of separators")
        << QStringList{"True" + QString(1000000, '~')} << false;
}

void TestPlayerInfo::fillShowsThePersonsLayout() {
    QFETCH(QStringList, flags);
    QFETCH(bool, notAPlayer);

    frmPlayerInfo info;
    for (const QString& flag : flags)
        info.fill(parsePersonInfo(thisIs("<b>ZARA</b>", "Rogue", flag)));

    // The name comes back with its tags, and the check below requires every label to be plain text
    // so nothing is rendered as markup.
    QCOMPARE(label(info, "lblPlayerName")->text(), "<b>ZARA</b>");
    QCOMPARE(label(info, "lblClassDesc")->text(), "Rogue");
    QCOMPARE(label(info, "lblRaceDesc")->text(), "Half Elf");
    QCOMPARE(label(info, "lblLeftHand")->text(), "Rusty Dagger");
    QCOMPARE(label(info, "lblRightHand")->text(), "Buckler");
    QCOMPARE(label(info, "lblGoldDesc")->text(), "1500");
    QCOMPARE(label(info, "lblNoOfTimesPLayed")->text(), "7");
    QCOMPARE(label(info, "lblTotalTime")->text(), "95");
    QCOMPARE(label(info, "lblKillsDesc")->text(), "3");
    QCOMPARE(label(info, "lblRespawnsDesc")->text(), "1");
    QCOMPARE(label(info, "lblHealthDesc")->text(), "880");
    QCOMPARE(label(info, "lblLevelDesc")->text(), "C");
    QCOMPARE(label(info, "lblPlayerMode")->text(), "Peace");
    for (const QLabel* each : info.findChildren<QLabel*>())
        QCOMPARE(each->textFormat(), Qt::PlainText);

    for (const QString& name : alwaysShown)
        QVERIFY2(!label(info, name)->isHidden(), qPrintable(name));
    for (const QString& name : playerOnly)
        QVERIFY2(label(info, name)->isHidden() == notAPlayer, qPrintable(name));

    // In the non-player layout these rows move up to 1890, 2250 and 2610 twips; in the player
    // layout they sit below the player-mode row.
    const QStringList moved{"Kills", "Respawns", "Health"};
    const int movedTops[] = {1890, 2250, 2610};
    for (int i = 0; i < moved.size(); ++i) {
        const int captionTop = label(info, "lbl" + moved[i] + "Caption")->y();
        QCOMPARE(label(info, "lbl" + moved[i] + "Desc")->y(), captionTop);
        if (notAPlayer)
            QCOMPARE(captionTop, twipsToPixels(movedTops[i]));
        else
            QVERIFY(captionTop > label(info, "lblPlayerModeCaption")->y());
    }
}

void TestPlayerInfo::minutesFollowTheTotalTime() {
    frmPlayerInfo info;
    const QRect total = label(info, "lblTotalTime")->geometry();
    const QLabel* mins = label(info, "lblMins");
    QCOMPARE(mins->text(), "(mins)");
    // "(mins)" sits 50 twips to the right of the total-time label's right edge, converted to twips
    // and back to pixels.
    QCOMPARE(mins->x(), twipsToPixels(pixelsToTwips(total.x() + total.width()) + 50));
    QCOMPARE(mins->y(), total.y());
}

void TestPlayerInfo::centresOnTheWindow_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("expected");

    // The window is 6900 x 5850 twips: 460 x 390 pixels.
    QTest::newRow("lobby-sized at the corner") << QRect(0, 0, 801, 604) << QPoint(170, 107);
    // (640 - 460) / 2 + 100 = 190 and (480 - 390) / 2 + 50 = 95.
    QTest::newRow("moved") << QRect(100, 50, 640, 480) << QPoint(190, 95);
    // The offset may go negative: (200 - 460) / 2 + 300 = 170 and (100 - 390) / 2 + 200 = 55.
    QTest::newRow("smaller than the window") << QRect(300, 200, 200, 100) << QPoint(170, 55);
}

void TestPlayerInfo::centresOnTheWindow() {
    QFETCH(QRect, window);
    QFETCH(QPoint, expected);

    QWidget game;
    game.setGeometry(window);
    frmPlayerInfo info;
    info.centreOn(game.frameGeometry());
    QCOMPARE(info.pos(), expected);
}

// Indexes 0 to 6 are the classes; -1 and 7 give an empty name and description, whose split gives
// one empty piece.
void TestPlayerInfo::classDescriptions_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("sentences");

    QTest::newRow("Hunter") << 0 << "Hunter"
                            << "Hunters are another fighting class."
                            << "Hunters utalise both standard and projectile weaponry." << 4;
    QTest::newRow("Druid") << 1 << "Druid"
                           << "Druids are a magical class that has been around our world for a "
                              "long time."
                           << " They're a class that use small, fast weapons." << 4;
    QTest::newRow("Necromancer") << 2 << "Necromancer"
                                 << "A Necromancer is a kind of sorcerer."
                                 << "Necromancers can equip better weapons and armour than Mage "
                                    "and Druid classes."
                                 << 3;
    QTest::newRow("Fighter") << 3 << "Fighter"
                             << "Fighters are many throughout the land of our game."
                             << "They also have many of the most damaging weapons" << 5;
    QTest::newRow("Mage") << 4 << "Mage"
                          << "Mages are characters that use magic power predominantly."
                          << "They adorn cloaks and light equipment as there training in psysical "
                             "attack power is low (this is affected by the specific weapons they "
                             "equip)"
                          << 3;
    QTest::newRow("Paladin") << 5 << "Paladin"
                             << "The Paladin class are religious warriors of our realm."
                             << "They can equip a wide range of weaponry." << 4;
    QTest::newRow("Rogue") << 6 << "Rogue"
                           << "Rogue is a character born from battle."
                           << "They accept work from anyone willing to pay a high enough price. "
                              "They have mainly offensive capabilities and can adorn any weapon "
                              "and armour."
                           << 3;
    QTest::newRow("below") << -1 << ""
                           << ""
                           << "" << 1;
    QTest::newRow("above") << 7 << ""
                           << ""
                           << "" << 1;
}

void TestPlayerInfo::classDescriptions() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, sentences);

    QCOMPARE(className(index), name);
    // The count is of '\r'-separated pieces, so a leading space, as in Druid's last sentence,
    // stays part of its piece.
    const QStringList pieces = classDescription(index).split('\r');
    QCOMPARE(pieces.size(), sentences);
    QCOMPARE(pieces.first(), first);
    QCOMPARE(pieces.last(), last);
}

void TestPlayerInfo::classCaptionMatch_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("index");

    // Matching ignores case but not surrounding blanks, so " Mage" gives -1.
    QTest::newRow("lower case") << "rogue" << 6;
    QTest::newRow("upper case") << "NECROMANCER" << 2;
    QTest::newRow("as written") << "Fighter" << 3;
    QTest::newRow("mixed") << "pAlAdIn" << 5;
    QTest::newRow("not a class") << "Warlock" << -1;
    QTest::newRow("blank around") << " Mage" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("race") << "Half Elf" << -1;
}

void TestPlayerInfo::classCaptionMatch() {
    QFETCH(QString, caption);
    QFETCH(int, index);
    QCOMPARE(classIndexOfCaption(caption), index);
}

void TestPlayerInfo::classDescriptionWindow_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("shownClass");

    // An unknown caption on a fresh window shows index -1, an empty name and text; after MAGE it
    // leaves Mage shown.
    QTest::newRow("rogue") << QStringList{"rogue"} << 6;
    QTest::newRow("unknown class on a fresh window") << QStringList{"Warlock"} << -1;
    QTest::newRow("unknown class keeps what is shown") << QStringList{"MAGE", "Warlock"} << 4;
}

void TestPlayerInfo::classDescriptionWindow() {
    QFETCH(QStringList, captions);
    QFETCH(int, shownClass);

    frmClassDesc window;
    for (const QString& caption : captions)
        window.showDescriptionOf(caption);

    QCOMPARE(window.lblCharMain()->text(), className(shownClass));
    QCOMPARE(window.rtbCharText()->toPlainText(), shownDescription(shownClass));
    QVERIFY(window.rtbCharText()->isReadOnly());
    QVERIFY(wholeTextYellow(window.rtbCharText()));
    QCOMPARE(window.findChild<QPushButton*>("cmdClose")->text(), "Close Window");
}

void TestPlayerInfo::classLabelOpensDescriptionOverModalInfo() {
    frmPlayerInfo info;
    // The class is given in lower case; the description window still titles it "Rogue".
    info.fill(parsePersonInfo(thisIs("ZARA", "rogue", "False")));
    QCOMPARE(label(info, "lblShowRace")->toolTip(), "Click for Race description");
    QCOMPARE(label(info, "lblClassDescShow")->cursor().shape(), Qt::PointingHandCursor);

    bool descriptionWasModalOnTop = false;
    QString title, text;
    bool yellow = false;
    // The outer shot runs once info.exec() starts its loop; clicking the class label opens the
    // description modally, and the inner shot runs inside that window's own loop.
    QTimer::singleShot(0, &info, [&] {
        QTimer::singleShot(0, &info, [&] {
            auto* description = info.findChild<frmClassDesc*>();
            if (!description)
                return;
            // The description must be the active modal widget while the information window waits
            // below it.
            descriptionWasModalOnTop = QApplication::activeModalWidget() == description;
            title = description->lblCharMain()->text();
            text = description->rtbCharText()->toPlainText();
            yellow = wholeTextYellow(description->rtbCharText());
            QTest::mouseClick(description->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        });
        QTest::mouseClick(label(info, "lblClassDescShow"), Qt::LeftButton);
        auto* close = info.findChild<QPushButton*>("cmdClose");
        QCOMPARE(close->text(), "Close player information window");
        QTest::mouseClick(close, Qt::LeftButton);
    });
    // Returns only after the information window's close button has been clicked by the outer shot.
    info.exec();

    QVERIFY(descriptionWasModalOnTop);
    QCOMPARE(title, "Rogue");
    QCOMPARE(text, shownDescription(6));
    QVERIFY(yellow);
    // Once closed, the description window is no longer a child of the information window.
    QVERIFY(!info.findChild<frmClassDesc*>());
}

void TestPlayerInfo::myDetails_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("race");

    // Three leading fields plus 21 "x~" give 24 fields, each ending in '~'.
    const QString rest = QString("x~").repeated(21);
    QTest::newRow("24 fields") << "ZARA~Rogue~Elf~" + rest << false << "Rogue"
                               << "Elf";
    QTest::newRow("fields trimmed") << " zara ~ Paladin ~  Half Elf ~" + rest << false << "Paladin"
                                    << "Half Elf";
    QTest::newRow("empty class and race") << "ZARA~~~" + rest << false << ""
                                          << "";
    // Text after the 24th separator is ignored, while dropping that last separator refuses the
    // record.
    QTest::newRow("text after the last field")
        << "ZARA~Mage~Human~" + rest + "tail" << false << "Mage"
        << "Human";
    QTest::newRow("last separator missing")
        << "ZARA~Rogue~Elf~" + rest.left(rest.size() - 1) << true << ""
        << "";
    QTest::newRow("only three fields") << "ZARA~Rogue~Elf~" << true << ""
                                       << "";
    QTest::newRow("empty") << "" << true << ""
                           << "";
}

void TestPlayerInfo::myDetails() {
    QFETCH(QString, arguments);
    QFETCH(bool, refused);
    QFETCH(QString, className);
    QFETCH(QString, race);

    // parseMyDetails raises RaisedError to refuse a record; an accepted record that should have
    // been refused fails on QVERIFY(!refused).
    try {
        const MyDetails details = parseMyDetails(arguments);
        QVERIFY(!refused);
        QCOMPARE(details.className, className);
        QCOMPARE(details.race, race);
    } catch (const RaisedError& error) {
        QVERIFY2(refused, qPrintable(error.description()));
    }
}

QTEST_MAIN(TestPlayerInfo)
#include "tst_player_info.moc"
