// The coloured description box: markers, ranges and painting, including the
// text's own marker characters and server text that looks like markup.
#include "DescriptionBox.h"
#include "DescriptionMarkers.h"
#include "Twips.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace gloomveil;

namespace {

/// How the shown text looks: one letter per character, "." plain black,
/// "r", "g", "y", "b" bold in red, green, yellow, blue; "?" anything else.
QString paintedAs(const DescriptionBox& box) {
    QString out;
    QTextCursor cursor(box.document());
    // characterCount() includes the document's closing paragraph separator, so one less is the
    // shown length: "abc" counts 4 and the loop visits 3 characters.
    const int length = box.document()->characterCount() - 1;
    for (int i = 0; i < length; ++i) {
        cursor.setPosition(i + 1); // the format of the character before the cursor
        const QTextCharFormat format = cursor.charFormat();
        const bool bold = format.fontWeight() == QFont::Bold;
        // The colour is compared as one integer in the form the tests pass to AddInfo: 255 red,
        // 65280 green, 65535 yellow, 16711680 blue, 0 black.
        const std::uint32_t colour = bgrFromColor(format.foreground().color());
        // Weight and colour must agree: a bold black or a plain red character gives "?", so a
        // paint that sets only one of them shows up.
        if (!bold && colour == 0)
            out += '.';
        else if (bold && colour == 255)
            out += 'r';
        else if (bold && colour == 65280)
            out += 'g';
        else if (bold && colour == 65535)
            out += 'y';
        else if (bold && colour == 16711680)
            out += 'b';
        else
            out += '?';
    }
    return out;
}

} // namespace

class TestDescriptionBox : public QObject {
    Q_OBJECT
private slots:
    void markers_data();
    void markers();
    void readColourRanges_data();
    void readColourRanges();
    void addInfoColoursTheWholeText();
    void appendedTextKeepsItsOwnColour();
    void ownMarkerCharactersCountButStay();
    void serverTextIsNeverMarkup();
    void lineBreaksKeepRangesInPlace();
};

void TestDescriptionBox::markers_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("marker");
    QTest::newRow("red") << 255 << "~";
    QTest::newRow("green") << 65280 << "|";
    QTest::newRow("yellow") << 65535 << "^";
    QTest::newRow("blue") << 16711680 << "*";
    // Black, white and a negative value have no marker, so markerForColour is expected to return
    // an empty string for them.
    QTest::newRow("black") << 0 << "";
    QTest::newRow("white") << 16777215 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestDescriptionBox::markers() {
    QFETCH(int, colour);
    QFETCH(QString, marker);
    QCOMPARE(markerForColour(colour), marker);
}

void TestDescriptionBox::readColourRanges_data() {
    QTest::addColumn<QString>("marked");
    // Each entry is "start-end, colour" in positions of the text with its markers removed, listed
    // in the order the ranges close.
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("one yellow") << "^abc^" << QStringList{"0-3, 65535"};
    QTest::newRow("appended red") << "^abc^~x~" << QStringList{"0-3, 65535", "3-4, 255"};
    QTest::newRow("own tilde never closed") << "^a~b^" << QStringList{"0-2, 65535"};
    // *ab|cd|e*: blue opens at 0, green at 2 after "ab", green closes at 4 after "cd" and blue at
    // 5 after "e", so the inner range is listed first.
    QTest::newRow("nested closes inner first")
        << "*ab|cd|e*" << QStringList{"2-4, 65280", "0-5, 16711680"};
    // ^a*b^c*: yellow opens at 0, blue at 1, yellow closes at 2 and blue at 3, so the two ranges
    // overlap on "b" instead of nesting.
    QTest::newRow("crossing") << "^a*b^c*" << QStringList{"0-2, 65535", "1-3, 16711680"};
    QTest::newRow("empty range") << "||x" << QStringList{"0-0, 65280"};
    // A closed kind opens afresh: red 0-1 for "a", "b" plain, then red 2-3 for "c".
    QTest::newRow("a kind reopens") << "~a~b~c~" << QStringList{"0-1, 255", "2-3, 255"};
    QTest::newRow("no markers") << "plain" << QStringList{};
    QTest::newRow("nothing") << "" << QStringList{};
}

void TestDescriptionBox::readColourRanges() {
    QFETCH(QString, marked);
    QFETCH(QStringList, entries);
    QStringList got;
    for (const ColourRange& range : gloomveil::readColourRanges(marked))
        got.append(positionEntry(range));
    QCOMPARE(got, entries);
}

void TestDescriptionBox::addInfoColoursTheWholeText() {
    DescriptionBox box;
    box.AddInfo("abc", 65535);
    // rtb1 keeps the text wrapped in the colour's markers, while the shown text has none.
    QCOMPARE(box.rtb1(), QString("^abc^"));
    QCOMPARE(box.lstPositions(), QStringList{"0-3, 65535"});
    QCOMPARE(box.toPlainText(), QString("abc"));
    QCOMPARE(paintedAs(box), QString("yyy"));

    // Overwriting replaces both texts; a colour without marker shows plain.
    box.AddInfo("hello", 12345);
    QCOMPARE(box.rtb1(), QString("hello"));
    QCOMPARE(box.lstPositions(), QStringList{});
    QCOMPARE(paintedAs(box), QString("....."));
}

void TestDescriptionBox::appendedTextKeepsItsOwnColour() {
    DescriptionBox box;
    box.AddInfo("abc", 65535);
    // SetText only appends to the marked text; the ranges and the painting change after
    // ReadSourceText and then PaintColours, in that order.
    box.SetText("x", 255, false);
    box.ReadSourceText();
    box.PaintColours();
    QCOMPARE(box.rtb1(), QString("^abc^~x~"));
    QCOMPARE(box.toPlainText(), QString("abcx"));
    QCOMPARE(paintedAs(box), QString("yyyr"));

    // Two appends, the first black and so without markers, are read and painted together: "ok"
    // stays plain at positions 4 and 5.
    box.SetText("ok", 0, false);
    box.SetText("go", 65280, false);
    box.ReadSourceText();
    box.PaintColours();
    QCOMPARE(paintedAs(box), QString("yyyr..gg"));
}

void TestDescriptionBox::ownMarkerCharactersCountButStay() {
    DescriptionBox box;
    box.AddInfo("a~b", 65535);
    QCOMPARE(box.rtb1(), QString("^a~b^"));
    QCOMPARE(box.toPlainText(), QString("a~b"));
    // The tilde in the text brings no red range; the yellow range stops at 2 and leaves the shown
    // "b" plain.
    QCOMPARE(box.lstPositions(), QStringList{"0-2, 65535"});
    QCOMPARE(paintedAs(box), QString("yy."));
}

void TestDescriptionBox::serverTextIsNeverMarkup() {
    DescriptionBox box;
    const QString text = "<b>bold</b> &amp; <img src=x>";
    box.AddInfo(text, 16711680);
    QCOMPARE(box.toPlainText(), text);
    // Tags and entities stay literal characters, one blue letter each, so the text is not read as
    // rich text.
    QCOMPARE(paintedAs(box), QString(text.size(), 'b'));
}

void TestDescriptionBox::lineBreaksKeepRangesInPlace() {
    // A location text starts with a carriage return; every character, the
    // break included, is one position, so the colours land on the letters.
    DescriptionBox box;
    // Both carriage returns show as "\n" and take one position each: ten characters in yellow,
    // then "hi" in red at 10 and 11.
    box.AddInfo("\rRoom\rExit", 65535);
    box.SetText("hi", 255, false);
    box.ReadSourceText();
    box.PaintColours();
    QCOMPARE(box.toPlainText(), QString("\nRoom\nExithi"));
    QCOMPARE(paintedAs(box), QString("yyyyyyyyyyrr"));
}

QTEST_MAIN(TestDescriptionBox)
#include "tst_description_box.moc"
