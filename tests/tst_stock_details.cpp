// The item catalogue's bulk text read into the catalogue: fields in their
// wire order, the head before the first "@", damaged records and overwrites.
#include "StockDetails.h"

#include <QTest>

using namespace gloomveil;

namespace {

// Joins the nine fields in the order the "expected" column uses, with SpareFlag written as T or F,
// so that a single string compare checks a whole record.
QString describe(const ItemDetailsRecord& r) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(r.Description)
        .arg(r.ManaCost)
        .arg(r.ChargeSeconds)
        .arg(r.DurationSeconds)
        .arg(r.SpellKind)
        .arg(r.SpellRate)
        .arg(r.SpareNumber)
        .arg(r.DefencePower)
        .arg(r.SpareFlag ? "T" : "F");
}

} // namespace

class TestStockDetails : public QObject {
    Q_OBJECT

private slots:
    void recordsAreFiled_data();
    void recordsAreFiled();
    void laterRecordsOverwriteAndNothingIsCleared();
};

void TestStockDetails::recordsAreFiled_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("picture");
    // Description|ManaCost|ChargeSeconds|DurationSeconds|SpellKind|SpellRate|
    // SpareNumber|DefencePower|SpareFlag; empty: no entry for the picture.
    QTest::addColumn<QString>("expected");
    // What the information list is told.
    QTest::addColumn<QStringList>("ignored");

    // On the wire, after the picture number 7, the fields are description, mana 12, charge 3,
    // duration 0, kind 0, spare number 9, defence 40, flag True and rate 25. describe puts the
    // rate sixth, so the expected string reads 12|3|0|0|25|9|40|T.
    QTest::newRow("rate comes last on the wire") << "head@7~Fire bolt~12~3~0~0~9~40~True~25" << 7
                                                 << "Fire bolt|12|3|0|0|25|9|40|T" << QStringList{};
    // Everything before the first "@" is the head, even when it looks like a record. Each "@"
    // after it starts a record, and the record's first "~" field is its picture number.
    QTest::newRow("head is skipped, later records read")
        << "1~not read@2~Shield~0~0~0~~0~30~False~0@3~Helm~0~0~0~~0~5~False~0" << 3
        << "Helm|0|0|0||0|0|5|F" << QStringList{};
    QTest::newRow("the head's record is not filed")
        << "1~not read@2~Shield~0~0~0~~0~30~False~0" << 1 << "" << QStringList{};
    // With no "@", the whole text is head, so nothing is filed.
    QTest::newRow("no @: nothing") << "5~Axe~0~0~0~~0~0~False~0" << 5 << "" << QStringList{};
    // 12.5 rounds to 13 and the rate 7.6 rounds to 8. The flag "0" reads as false.
    QTest::newRow("duration rounded, halves away from zero")
        << "@4~Ward~5~2~12.5~3~0~0~0~7.6" << 4 << "Ward|5|2|13|3|8|0|0|F" << QStringList{};
    // After picture 4, the ninth "~" ends the flag field "1", which reads as true. The rest,
    // "2~3", is the rate, and since it is not a number it reads as 0.
    QTest::newRow("rest of the record after the ninth ~ is the rate")
        << "@4~Ward~1~1~1~1~1~1~1~2~3" << 4 << "Ward|1|1|1|1|0|1|1|T" << QStringList{};
    QTest::newRow("short record fills what it has")
        << "@9~Bread" << 9 << "Bread|0|0|0||0|0|0|F" << QStringList{};
    // "x", empty and "1e99" all read as 0. SpellKind is kept as text, so "k" stays. "maybe" reads
    // as false.
    QTest::newRow("numbers that are none read as 0")
        << "@9~Bread~x~~1e99~k~~-3~maybe~" << 9 << "Bread|0|0|0|k|0|0|-3|F" << QStringList{};
    // Here SpareNumber is "k" and reads 0, DefencePower "2.5" rounds to 3, and the flag "-0" reads
    // false. The rate is "1.0~ 3", the rest after the ninth "~", which is not a number and reads
    // 0. SpellKind keeps "+2" as it was written.
    QTest::newRow("leading zeros, spaces, a lone minus and decimals read as numbers do")
        << "@9~B~007~ 5 ~-~+2~k~2.5~-0~1.0~ 3" << 9 << "B|7|5|0|+2|0|0|3|F" << QStringList{};
    // A bad picture number costs only its own record. The record for 9 that follows is still
    // filed, and the returned list names the bad number once.
    QTest::newRow("number not a number: passed over, next read")
        << "@x~Lost~0@9~Kept" << 9 << "Kept|0|0|0||0|0|0|F"
        << QStringList{"STOCKDETAILS: picture numbers outside 0 to 32767 ignored: x"};
    // 40000 is above 32767, so the record is dropped with a message.
    QTest::newRow("number beyond the pictures: passed over")
        << "@40000~Far~0" << 40000 << ""
        << QStringList{"STOCKDETAILS: picture numbers outside 0 to 32767 ignored: 40000"};
    QTest::newRow("negative number: passed over")
        << "@-1~Neg~0" << -1 << ""
        << QStringList{"STOCKDETAILS: picture numbers outside 0 to 32767 ignored: -1"};
    // Empty records between "@"s are passed over with no message.
    QTest::newRow("empty records between @s are passed over")
        << "@@@3~Helm@" << 3 << "Helm|0|0|0||0|0|0|F" << QStringList{};
    // The description is taken up to the next "~" exactly as written: leading spaces, "|" and "^"
    // all stay.
    QTest::newRow("description keeps its spaces and separators of others")
        << "@3~  A helm | of iron^ ~1" << 3 << "  A helm | of iron^ |1|0|0||0|0|0|F"
        << QStringList{};
}

// An empty "expected" means the picture must have no entry at all, not an entry holding empty
// fields.
void TestStockDetails::recordsAreFiled() {
    QFETCH(QString, text);
    QFETCH(int, picture);
    QFETCH(QString, expected);
    QFETCH(QStringList, ignored);
    ItemDetails details;
    QCOMPARE(readStockDetails(details, text), ignored);
    if (expected.isEmpty())
        QVERIFY(!details.contains(picture));
    else
        QCOMPARE(describe(details.at(picture)), expected);
}

// The second read goes into the same catalogue. Picture 1 is replaced by the newer record, and
// picture 2, which that text does not mention, is kept.
void TestStockDetails::laterRecordsOverwriteAndNothingIsCleared() {
    ItemDetails details;
    readStockDetails(details, u"@1~Old sword~0~0~0~~0~0~False~0@2~Shield~0~0~0~~0~30~False~0");
    readStockDetails(details, u"@1~New sword~0~0~0~~0~0~False~0");
    QCOMPARE(details.at(1).Description, QStringLiteral("New sword"));
    QCOMPARE(details.at(2).DefencePower, 30);
}

QTEST_GUILESS_MAIN(TestStockDetails)
#include "tst_stock_details.moc"
