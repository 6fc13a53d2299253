// The rules client and server share: which picture each map code draws and
// which cells a player may step onto.
#include "MapCodes.h"

#include <QTest>

using namespace gloomveil;

class TestRules : public QObject {
    Q_OBJECT
private slots:
    void mapCodePictures_data();
    void mapCodePictures();
};

// Each row gives a map code, the picture it must draw and whether a player may step onto it; only
// codes 0, 7 and 8 are walkable here, and the rows with picture 0, such as 9, 16, -1 or 100000,
// must draw nothing.
void TestRules::mapCodePictures_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("picture"); // 0: none
    QTest::addColumn<bool>("walkable");
    const struct {
        int code;
        int picture;
        bool walkable;
    } rows[] = {
        {0, 1, true},    {1, 4, false},   {2, 2, false},   {3, 24, false},  {4, 25, false},
        {5, 14, false},  {6, 10, false},  {7, 26, true},   {8, 27, true},   {10, 28, false},
        {13, 13, false}, {17, 17, false}, {20, 20, false}, {23, 23, false}, {50, 5, false},
        {52, 7, false},  {54, 9, false},  {9, 0, false},   {11, 0, false},  {16, 0, false},
        {24, 0, false},  {49, 0, false},  {55, 0, false},  {-1, 0, false},  {100000, 0, false},
    };
    // Each row is named after its code, so a failure reports, for example, "code 52" instead of a
    // row index.
    for (const auto& r : rows)
        QTest::addRow("code %d", r.code) << r.code << r.picture << r.walkable;
}

void TestRules::mapCodePictures() {
    QFETCH(int, code);
    QFETCH(int, picture);
    QFETCH(bool, walkable);
    const std::optional<MapPicture> drawn = pictureOfMapCode(code);
    // An empty optional is compared as 0, the value the picture column uses for none, so a code
    // expected to draw nothing passes only when pictureOfMapCode returns no picture at all.
    QCOMPARE(drawn ? static_cast<int>(*drawn) : 0, picture);
    QCOMPARE(isWalkableMapCode(code), walkable);
}

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
