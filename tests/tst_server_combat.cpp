// The reference server's fights through real loopback sockets: attacks on
// creatures until they die and come back, players killed and re-spawned,
// what is refused and why, the four kinds of spell with their mana and
// charge checks, the kills, re-spawns and experience kept in the store; the
// fight's rules and the creatures' file as tables.
#include "AccountStore.h"
#include "FightRules.h"
#include "GameEvents.h"
#include "GameServer.h"
#include "ServerFixture.h"
#include "WorldFiles.h"
#include "WorldStore.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace gloomveil;
using namespace gloomveil::test;
using namespace gloomveil::server;

namespace {

const QString Not = QStringLiteral("\u00AC");

/// An arena: a room of 5 x 3 floor cells at 010;010 to 014;012 where
/// fighting is allowed but for the sanctuary at 010;010, and the shrine at
/// 012;008 where the dead come back. In the room: a rat that dies in two
/// blows and comes back after a second, a brute that kills in two, a hermit
/// who will not fight, and a monk in the sanctuary. Every new character
/// holds a sword (12) in his right hand and carries a shield (-8), a
/// mana potion and five spells.
struct Arena {
    Arena() {
        write("map.txt", testMapText("legend . 0\nlegend # 1\nstart 011;011\n", [](int x, int y) {
                  const bool pit = x >= 10 && x <= 14 && y >= 10 && y <= 12;
                  return QLatin1Char(pit || (x == 12 && y == 8) ? '.' : '#');
              }));
        write("rooms.txt", "010;010-014;012 | 0 | | The pit\n"
                           "010;010 | 1 | | The sanctuary\n"
                           "012;008 | 1 | | The shrine\n");
        write("people.txt", "Training Dummy Rat | 012;011 | 7 | 1 | no\n"
                            "Brute Of The Pit | 013;011 | 8 | 9 | no\n"
                            "Quiet Hermit Soul | 014;011 | 9 | 2 | yes\n"
                            "Sanctuary Monk Brother | 010;010 | 10 | 2 | no\n");
        write("creatures.txt", "Training Dummy Rat | 40 | 5 | 2 | 15 | 1 | teeth\n"
                               "Brute Of The Pit | 5000 | 600 | 0 | 1 | 60 | club\n"
                               "Sanctuary Monk Brother | 50 | 5 | 0 | 5 | 60 |\n");
        write("items.txt", "");
        write("levels.txt", "2 | 10\n3 | 1000\n");
        write("kit.txt", "1 | WEAPONS | 2 | 100 | 12 | 0 | Sword: sharp\n"
                         "16 | WEAPONS | 0 | 100 | -8 | 0 | Shield: round\n"
                         "27 | BACKPACK | 0 | 100 | 0 | 0 | Master Grade Mana\n"
                         "46 | SPELLS | 0 | 100 | 15 | 1 | Firebolt\n"
                         "47 | SPELLS | 0 | 100 | 15 | 1 | Slow frost\n"
                         "49 | SPELLS | 0 | 100 | 15 | 1 | Heal\n"
                         "52 | SPELLS | 0 | 100 | 15 | 1 | Ward\n"
                         "51 | SPELLS | 0 | 100 | 15 | 1 | Shadow veil\n");
        write("catalogue.txt",
              "1 | WEAPONS | 0 | 50 | 0 | 0 | 0 | 0 | 0 | 0 | Sword | A sword.\n"
              "16 | WEAPONS | 0 | 40 | 8 | 0 | 0 | 0 | 0 | 0 | Shield | A shield.\n"
              "27 | BACKPACK | 0 | 90 | 0 | 0 | 0 | 0 | 0 | 0 | Master Grade Mana | Mana.\n"
              "46 | SPELLS | 1 | 100 | 0 | 10 | 0 | 0 | 0 | 20 | Firebolt | Flame.\n"
              "47 | SPELLS | 1 | 100 | 0 | 10 | 5 | 0 | 0 | 20 | Slow frost | Slow.\n"
              "49 | SPELLS | 1 | 100 | 0 | 5 | 0 | 0 | 2 | 20 | Heal | Heals.\n"
              "52 | SPELLS | 1 | 100 | 0 | 5 | 0 | 60 | 1 | 20 | Ward | Wards.\n"
              "51 | SPELLS | 1 | 100 | 0 | 5 | 0 | 60 | 3 | 20 | Shadow veil | Weakens.\n");
    }
    void write(const char* name, const QString& text) {
        QFile f(QDir(dir.path()).filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }

    QTemporaryDir dir;
};

struct ArenaServer {
    ArenaServer()
        : fixture([this](ServerSettings& s) { s.worldFolder = arena.dir.path(); }) {
        fixture.server->events().creatureKilledSubscribers.push_back(
            [this](ClientConnection&, const QString& name) { creaturesKilled += name; });
        fixture.server->events().experienceGainedSubscribers.push_back(
            [this](ClientConnection&, qint64 amount, qint64 total) {
                experience += QStringLiteral("%1/%2").arg(amount).arg(total);
            });
    }
    /// A player logged in and in the arena at 011;011.
    std::unique_ptr<WireClient> player(const QString& name) {
        fixture.addAccount(name, QStringLiteral("PW"));
        auto c = fixture.client();
        if (!enterWorld(*c, name.toLatin1()))
            return nullptr;
        return c;
    }
    /// A step of his, and the server's answer.
    static void walk(WireClient& c, const QByteArray& direction) {
        c.send(direction + ':');
        c.waitForCommand(QStringLiteral("ROOM-PEOPLE:"));
        c.takeCommands();
    }
    Account account(const QString& name) const { return *fixture.store->find(name); }

    Arena arena;
    ServerFixture fixture;
    QStringList creaturesKilled;
    QStringList experience;
};

/// The identifier of the carried item whose description starts so.
QString carriedId(WireClient& c, const QString& description) {
    c.send("WHEREAMI:");
    const QString carried = c.waitForCommand(QStringLiteral("ITEMS-CARRIED:"));
    c.waitForCommand(QStringLiteral("ROOM-PEOPLE:"));
    c.takeCommands();
    for (const QString& entry : carried.split(QLatin1Char('~')))
        if (entry.section(QLatin1Char('!'), 1).startsWith(description))
            return entry.section(QLatin1Char('|'), 1).section(QLatin1Char('@'), 0, 0);
    return {};
}

/// Drinks the mana potion: 1 000 mana.
bool fillMana(WireClient& c) {
    const QString potion = carriedId(c, QStringLiteral("Master Grade Mana"));
    c.send(("USEITEM:" + potion + "~1000").toLatin1());
    return !potion.isEmpty();
}

QByteArray cast(const char* keyword, const QString& target, const QString& id,
                const QString& description) {
    return (QLatin1String(keyword) + target + "~10~" + description + "~ANN~" + id + "~5")
        .toLatin1();
}

} // namespace

class TestServerCombat : public QObject {
    Q_OBJECT
private slots:
    // the rules
    void blowsAndSpells();
    void staminaComesBack();
    void requestsAreBounded_data();
    void requestsAreBounded();
    void creaturesFile_data();
    void creaturesFile();
    void demoWorldFights();

    // over the wire
    void aCreatureFoughtUntilItDiesAndComesBack();
    void whatIsRefused();
    void playersFightOnlyInAttackMode();
    void killedThenRespawned();
    void deadPlayerLeavingComesBackAtTheShrine();
    void spellsOfTheFourKinds();
    void spellsAreChecked();
};

// ---- the rules

void TestServerCombat::blowsAndSpells() {
    const QList<CarriedItem> held{
        {"C1", {1, "WEAPONS", "Sword: sharp", 0}, 2, 50, 12},
        {"C2", {16, "WEAPONS", "Shield", 0}, 1, 100, -8},
        {"C3", {4, "WEAPONS", "Dagger: small", 0}, 0, 100, 6}, // carried, not held
    };
    QCOMPARE(heldAttack(held), 16); // 10 + 12 at half strength
    QCOMPARE(heldDefence(held), 8);
    QCOMPARE(weaponOf(held), QString("Sword"));
    QCOMPARE(weaponOf({}), QString());
    QCOMPARE(blowDamage(22, 2), 20);
    QCOMPARE(blowDamage(5, 40), 1);
    QCOMPARE(spellPower(15, 1), 17); // 16.5 rounds away from zero
    QCOMPARE(spellPower(100, 0), 100);
    QCOMPARE(spellPower(0, 3), 1);
}

void TestServerCombat::staminaComesBack() {
    Stamina s;
    for (int i = 0; i < 5; ++i)
        QVERIFY(s.take(0));
    QVERIFY(!s.take(0));
    QCOMPARE(s.now(StaminaRefillMs * 19), 19);
    QVERIFY(!s.take(StaminaRefillMs * 19));
    QVERIFY(s.take(StaminaRefillMs * 20));
    QCOMPARE(s.now(1000000), StaminaMaximum);
}

void TestServerCombat::requestsAreBounded_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("spell");
    QTest::addColumn<bool>("read");
    QTest::newRow("attack") << "Training Dummy Rat~100" << false << true;
    QTest::newRow("attack without stamina") << "Training Dummy Rat" << false << true;
    QTest::newRow("attack nobody") << " ~100" << false << false;
    QTest::newRow("attack a long name") << QString(41, 'A') + "~100" << false << false;
    QTest::newRow("spell") << "RAT~10~Firebolt~ANN~C4~5" << true << true;
    QTest::newRow("spell without identifier") << "RAT~10~Firebolt~ANN~~5" << true << false;
    QTest::newRow("spell cut short") << "RAT~10~Firebolt~ANN" << true << false;
    QTest::newRow("spell with a long identifier")
        << "RAT~1~F~A~" + QString(33, 'C') << true << false;
}

void TestServerCombat::requestsAreBounded() {
    QFETCH(QString, arguments);
    QFETCH(bool, spell);
    QFETCH(bool, read);
    QCOMPARE(spell ? parseSpellRequest(arguments).has_value()
                   : parseAttackTarget(arguments).has_value(),
             read);
}

void TestServerCombat::creaturesFile_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error"); // empty: read
    QTest::newRow("a fighter") << "Keeper of Keys | 30 | 5 | 2 | 15 | 1 | a staff"
                               << "";
    QTest::newRow("bare hands") << "keeper of keys | 30 | 5 | 2 | 15 | 1 |"
                                << "";
    QTest::newRow("nobody of that name") << "Stranger Danger | 30 | 5 | 2 | 15 | 1 | x"
                                         << "line 1: Stranger Danger is not one of the people";
    QTest::newRow("no health") << "Keeper of Keys | 0 | 5 | 2 | 15 | 1 | x"
                               << "line 1: health is 1 to 100000";
    QTest::newRow("no re-spawn time") << "Keeper of Keys | 30 | 5 | 2 | 15 | 0 | x"
                                      << "line 1: health is 1 to 100000";
    QTest::newRow("a separator in the weapon") << "Keeper of Keys | 30 | 5 | 2 | 15 | 1 | a~b"
                                               << "line 1: the weapon:";
    QTest::newRow("fields missing") << "Keeper of Keys | 30 | 5"
                                    << "line 1: 7 fields";
}

void TestServerCombat::creaturesFile() {
    QFETCH(QString, line);
    QFETCH(QString, error);
    World world;
    world.nonPlayers().append({"Keeper of Keys", {10, 10}, 7, 3, true, std::nullopt});
    QString problem;
    const bool read = readCreaturesFile(line + "\n", world, &problem);
    QCOMPARE(read, error.isEmpty());
    if (!read)
        QVERIFY2(problem.startsWith(error), qPrintable(problem));
    if (read) {
        QVERIFY(world.nonPlayers().at(0).fighter);
        QCOMPARE(world.nonPlayers().at(0).fighter->health, 30);
    }
    // Named twice.
    World twice;
    twice.nonPlayers().append({"Keeper of Keys", {10, 10}, 7, 3, true, std::nullopt});
    QVERIFY(!readCreaturesFile("Keeper of Keys | 1 | 1 | 1 | 1 | 1 |\n"
                               "KEEPER OF KEYS | 1 | 1 | 1 | 1 | 1 |\n",
                               twice, &problem));
    QCOMPARE(problem, QString("line 2: KEEPER OF KEYS is named twice"));
}

void TestServerCombat::demoWorldFights() {
    QString error;
    const std::optional<World> world = readWorld(GLOOMVEIL_DEMO_WORLD, &error);
    QVERIFY2(world, qPrintable(error));
    // The dead come back where their clients put them, out of harm's way.
    QVERIFY(world->isWalkable({12, 8}));
    QVERIFY(world->roomAt({12, 8}) && world->roomAt({12, 8})->noAttack);
    int fighters = 0;
    for (const NonPlayer& n : world->nonPlayers())
        if (n.fighter) {
            ++fighters;
            QVERIFY2(!world->roomAt(n.position) || !world->roomAt(n.position)->noAttack,
                     qPrintable(n.name));
        }
    QVERIFY(fighters > 0);
}

// ---- over the wire

void TestServerCombat::aCreatureFoughtUntilItDiesAndComesBack() {
    ArenaServer s;
    auto ann = s.player("ANN");
    auto bob = s.player("BOB");
    QVERIFY(ann && bob);
    for (WireClient* c : {ann.get(), bob.get()})
        ArenaServer::walk(*c, "EAST"); // 012;011, beside the rat
    bob->takeCommands();

    // 10 + 12 for the sword, less the rat's 2: 20; it bites back for 5.
    ann->send("ATTACK:training dummy rat~100");
    QCOMPARE(ann->waitForCommand("ATTACK-RESULTS:"),
             "ATTACK-RESULTS:20~Training Dummy Rat" + Not + "@2~12|100");
    QCOMPARE(ann->waitForCommand("ATTACKED:"),
             "ATTACKED:Training Dummy Rat~5" + Not + "@2~12|100+teeth");
    QCOMPARE(bob->waitForCommand("FIGHT:ANN"), QString("FIGHT:ANN~Training Dummy Rat"));
    QCOMPARE(bob->waitForCommand("FIGHT:Training"), QString("FIGHT:Training Dummy Rat~ANN"));

    ann->send("ATTACK:Training Dummy Rat~80");
    QCOMPARE(ann->waitForCommand("KILLED:"), QString("KILLED:Training Dummy Rat^0~ANN"));
    QCOMPARE(bob->waitForCommand("KILLED:"), QString("KILLED:Training Dummy Rat^0~ANN"));
    QCOMPARE(ann->waitForCommand("KILLSTATS:"), QString("KILLSTATS:1~0"));
    QCOMPARE(ann->waitForCommand("EXP:"), QString("EXP:15"));
    // 15 passes level 2's 10: a level-up and its point, which raises a
    // statistic once and no more.
    QCOMPARE(ann->waitForCommand("LUP:"), QString("LUP:2~10~1000"));
    const int strength = s.account("ANN").statistics.strength;
    ann->send("STAT:STRENGTH");
    ann->send("STAT:STRENGTH");
    QVERIFY(waitFor([&] { return s.account("ANN").statistics.strength == strength + 1; }));
    QCOMPARE(s.account("ANN").level, 2);
    QCOMPARE(s.creaturesKilled, QStringList{"Training Dummy Rat"});
    QCOMPARE(s.experience, QStringList{"15/15"});
    QCOMPARE(s.account("ANN").kills, 1);
    QCOMPARE(s.account("ANN").experience, 15);
    ann->takeCommands();

    // Dead: a skull in the room's lists, and no more fighting it.
    ann->send("WHEREAMI:");
    QVERIFY(ann->waitForCommand("ROOM-PEOPLE:").contains("Training Dummy Rat^7@True|"));
    ann->send("ATTACK:Training Dummy Rat~60");
    QCOMPARE(ann->waitForCommand("ALREADYDEAD:"), QString("ALREADYDEAD:Training Dummy Rat"));

    // After its time it is back, and everyone in the room is told.
    QCOMPARE(bob->waitForCommand("RESPAWN:"), QString("RESPAWN:AI^7~Training Dummy Rat"));
    QCOMPARE(ann->waitForCommand("RESPAWN:"), QString("RESPAWN:AI^7~Training Dummy Rat"));
    ann->takeCommands();
    ann->send("WHEREAMI:");
    QVERIFY(ann->waitForCommand("ROOM-PEOPLE:").contains("Training Dummy Rat^7@False|"));

    // The counts come back with the next entry.
    ann->send("BACKTOLOBBY:");
    ann->send("WHEREAMI:");
    QCOMPARE(ann->waitForCommand("KILLSTATS:"), QString("KILLSTATS:1~0"));
}

void TestServerCombat::whatIsRefused() {
    ArenaServer s;
    auto ann = s.player("ANN");
    QVERIFY(ann);
    const auto noticeAfter = [&](const QByteArray& text) {
        ann->send(text);
        ann->send("WHEREAMI:");
        ann->waitForCommand("ROOM-PEOPLE:");
        const QStringList got = ann->takeCommands();
        return got.filter(QRegularExpression("^(MSG|ATTACK|ALREADYDEAD)")).join('|');
    };
    QCOMPARE(noticeAfter("ATTACK:ANN~100"), QString());
    QCOMPARE(noticeAfter("ATTACK:Brute Of The Pit~100"),
             QString("MSG:Brute Of The Pit is not here."));
    ArenaServer::walk(*ann, "EAST");
    ArenaServer::walk(*ann, "EAST");
    ArenaServer::walk(*ann, "EAST"); // 014;011, the hermit's
    QCOMPARE(noticeAfter("ATTACK:Quiet Hermit Soul~100"),
             QString("MSG:Quiet Hermit Soul will not fight."));
    for (int i = 0; i < 4; ++i)
        ArenaServer::walk(*ann, "WEST");
    ArenaServer::walk(*ann, "NORTH"); // 010;010, the sanctuary
    QCOMPARE(noticeAfter("ATTACK:Sanctuary Monk Brother~100"),
             QString("MSG:You cannot fight here."));
    QCOMPARE(noticeAfter(cast("SPELLATTACK:", "Sanctuary Monk Brother", carriedId(*ann, "Firebolt"),
                              "Firebolt")),
             QString("MSG:You cannot fight here."));
}

void TestServerCombat::playersFightOnlyInAttackMode() {
    ArenaServer s;
    auto ann = s.player("ANN");
    auto bob = s.player("BOB");
    QVERIFY(ann && bob);
    ann->send("ATTACK:BOB~100");
    QCOMPARE(ann->waitForCommand("ATTACK-RESULTS:"), "ATTACK-RESULTS:22~BOB" + Not + "@2~12|100");
    QCOMPARE(bob->waitForCommand("ATTACKED:"), "ATTACKED:ANN~22" + Not + "@2~12|100+Sword");
    bob->takeCommands();

    bob->send("MODE:BOB~0");
    bob->waitForCommand("MODE-CHANGE:");
    ann->waitForCommand("MODE-CHANGE:");
    ann->send("ATTACK:BOB~80");
    QCOMPARE(ann->waitForCommand("MSG:"), QString("MSG:BOB is in peace mode."));
    bob->send("ATTACK:ANN~100");
    QCOMPARE(bob->waitForCommand("MSG:"),
             QString("MSG:You are in peace mode: choose the attack mode to fight other players."));
    QVERIFY(!bob->takeCommands().join('|').contains("ATTACKED:"));
}

void TestServerCombat::killedThenRespawned() {
    ArenaServer s;
    auto ann = s.player("ANN");
    auto bob = s.player("BOB");
    QVERIFY(ann && bob);
    for (WireClient* c : {ann.get(), bob.get()}) {
        ArenaServer::walk(*c, "EAST");
        ArenaServer::walk(*c, "EAST"); // 013;011, the brute's
    }
    ann->takeCommands();
    // Two of the brute's blows kill.
    bob->send("ATTACK:Brute Of The Pit~100");
    QCOMPARE(bob->waitForCommand("ATTACKED:"),
             "ATTACKED:Brute Of The Pit~600" + Not + "@2~12|100+club");
    bob->send("ATTACK:Brute Of The Pit~80");
    const QString killed = QStringLiteral("KILLED:BOB^%1~Brute Of The Pit");
    const QString bobKilled = bob->waitForCommand("KILLED:");
    QVERIFY2(bobKilled.startsWith("KILLED:BOB^") && bobKilled.endsWith("~Brute Of The Pit"),
             qPrintable(bobKilled));
    QCOMPARE(ann->waitForCommand("KILLED:"), bobKilled);
    const QString number = bobKilled.section('^', 1).section('~', 0, 0);

    // Dead: he neither moves, nor fights, nor takes; he shows dead.
    bob->takeCommands();
    bob->send("WEST:");
    QCOMPARE(bob->waitForCommand("L:"), QString("L:013;011"));
    bob->send("ATTACK:Brute Of The Pit~100");
    ann->send("WHEREAMI:");
    QVERIFY(ann->waitForCommand("ROOM-PEOPLE:").contains("~BOB^5@True|"));
    QVERIFY(!bob->takeCommands().join('|').contains("ATTACK"));
    // His word that he died changes nothing; a living player's is not taken.
    ann->send("DIED:");
    ann->send("ATTACK:Training Dummy Rat~100"); // not here: the rat is at 012;011
    QCOMPARE(ann->waitForCommand("MSG:"), QString("MSG:Training Dummy Rat is not here."));

    ann->takeCommands();
    bob->send("RESPAWN:");
    QCOMPARE(bob->waitForCommand("L:"), QString("L:012;008"));
    QVERIFY(bob->waitForCommand("ROOM-PEOPLE:").contains("BOB^5@False|"));
    QCOMPARE(bob->waitForCommand("EQUIPPED:"), QString("EQUIPPED:")); // the sword is in his pack
    QCOMPARE(bob->waitForCommand("KILLSTATS:"), QString("KILLSTATS:0~1"));
    // The room he left hears of his re-spawn instead of his departure.
    QCOMPARE(ann->waitForCommand("RESPAWN:"), "RESPAWN:" + number + "^1");
    QVERIFY(ann->takeCommands().filter(QRegularExpression("^DEPARTED:")).isEmpty());

    const Account bobNow = s.account("BOB");
    QCOMPARE(bobNow.respawns, 1);
    WorldStore store(s.fixture.data.path());
    QString error;
    QVERIFY(store.open(&error));
    const std::optional<CharacterState> character = store.find("BOB");
    QVERIFY(character);
    QCOMPARE(character->position, (Position{12, 8}));
    for (const CarriedItem& i : character->carried)
        QCOMPARE(i.held, 0);

    // Alive again, a second RESPAWN only tells him where he is.
    bob->takeCommands();
    bob->send("RESPAWN:");
    QCOMPARE(bob->waitForCommand("L:"), QString("L:012;008"));
    QCOMPARE(s.account("BOB").respawns, 1);
}

void TestServerCombat::deadPlayerLeavingComesBackAtTheShrine() {
    ArenaServer s;
    auto bob = s.player("BOB");
    QVERIFY(bob);
    ArenaServer::walk(*bob, "EAST");
    ArenaServer::walk(*bob, "EAST");
    bob->send("ATTACK:Brute Of The Pit~100");
    bob->send("ATTACK:Brute Of The Pit~80");
    QVERIFY(!bob->waitForCommand("KILLED:").isEmpty());
    bob->send("BACKTOLOBBY:");
    bob->takeCommands();
    bob->send("WHEREAMI:");
    QCOMPARE(bob->waitForCommand("START:"), QString("START:012;008"));
    QVERIFY(bob->waitForCommand("ROOM-PEOPLE:").contains("BOB^5@False|"));
    QCOMPARE(bob->waitForCommand("KILLSTATS:"), QString("KILLSTATS:0~1"));
}

void TestServerCombat::spellsOfTheFourKinds() {
    ArenaServer s;
    auto ann = s.player("ANN");
    QVERIFY(ann);
    ArenaServer::walk(*ann, "EAST"); // the rat's
    const QString firebolt = carriedId(*ann, "Firebolt");
    const QString heal = carriedId(*ann, "Heal");
    const QString ward = carriedId(*ann, "Ward");
    const QString veil = carriedId(*ann, "Shadow veil");
    QVERIFY(fillMana(*ann));

    // An attack spell: 15 raised 10% for its level, whatever the defence.
    ann->send(cast("SPELLATTACK:", "Training Dummy Rat", firebolt, "Firebolt"));
    QCOMPARE(ann->waitForCommand("ATTACK-RESULTS:"),
             "ATTACK-RESULTS:17~Training Dummy Rat" + Not + "@2~12|100");
    QCOMPARE(ann->waitForCommand("ATTACKED:"),
             "ATTACKED:Training Dummy Rat~5" + Not + "@2~12|100+teeth");
    // A special spell heals: the bite is undone, and no more than that.
    ann->send(cast("SPELLSPECIAL:", "ANN", heal, "Heal"));
    QCOMPARE(ann->waitForCommand("HEALTH:"), QString("HEALTH:5"));
    ann->send("ATTACK:Training Dummy Rat~100");
    ann->send(cast("SPELLATTACK:", "Training Dummy Rat", firebolt, "Firebolt"));
    QCOMPARE(ann->waitForCommand("KILLED:"), QString("KILLED:Training Dummy Rat^0~ANN"));
    QCOMPARE(s.creaturesKilled, QStringList{"Training Dummy Rat"});

    // A ward on himself and a veil on the brute: its blow is 600 less both.
    ArenaServer::walk(*ann, "EAST");
    ann->send(cast("SPELLTIMED:", "ANN", ward, "Ward"));
    ann->send(cast("SPELLSPECIALTIMED:", "Brute Of The Pit", veil, "Shadow veil"));
    ann->send("ATTACK:Brute Of The Pit~100");
    QCOMPARE(ann->waitForCommand("ATTACKED:"),
             "ATTACKED:Brute Of The Pit~566" + Not + "@2~12|100+club");
    // His own end commands end them (another's would not): 600 again, and
    // with what is left of him that kills.
    ann->send(("SPELLTIMEDEND:ANN~" + ward).toLatin1());
    ann->send("SPELLSPECIALTIMEDEND:Brute Of The Pit~Shadow veil");
    ann->takeCommands();
    ann->send("ATTACK:Brute Of The Pit~80");
    QCOMPARE(ann->waitForCommand("ATTACKED:"),
             "ATTACKED:Brute Of The Pit~600" + Not + "@2~12|100+club");
    QVERIFY(ann->waitForCommand("KILLED:").startsWith("KILLED:ANN^"));
}

void TestServerCombat::spellsAreChecked() {
    ArenaServer s;
    auto ann = s.player("ANN");
    QVERIFY(ann);
    ArenaServer::walk(*ann, "EAST");
    const QString firebolt = carriedId(*ann, "Firebolt");
    const QString frost = carriedId(*ann, "Slow frost");
    const auto answer = [&](const QByteArray& text) {
        ann->takeCommands();
        ann->send(text);
        ann->send("WHEREAMI:");
        ann->waitForCommand("ROOM-PEOPLE:");
        return ann->takeCommands().filter(QRegularExpression("^(MSG|ATTACK-RESULTS)")).join('|');
    };
    // No mana yet.
    QCOMPARE(answer(cast("SPELLATTACK:", "Training Dummy Rat", firebolt, "Firebolt")),
             QString("MSG:You have not enough mana for that spell."));
    QVERIFY(fillMana(*ann));
    // A spell he has not, a spell of another kind, at himself to hurt.
    QCOMPARE(answer(cast("SPELLATTACK:", "Training Dummy Rat", "C999", "Firebolt")),
             QString("MSG:You have no such spell."));
    QCOMPARE(answer(cast("SPELLSPECIAL:", "Training Dummy Rat", firebolt, "Firebolt")),
             QString("MSG:You have no such spell."));
    QCOMPARE(answer(cast("SPELLATTACK:", "ANN", firebolt, "Firebolt")), QString());
    // A spell that takes 5 seconds to charge does not come twice at once.
    QVERIFY(answer(cast("SPELLATTACK:", "Training Dummy Rat", frost, "Slow frost"))
                .startsWith("ATTACK-RESULTS:17~"));
    QCOMPARE(answer(cast("SPELLATTACK:", "Training Dummy Rat", frost, "Slow frost")),
             QString("MSG:Your spell was not charged."));
}

QTEST_MAIN(TestServerCombat)
#include "tst_server_combat.moc"
