/*
 * Keeps each logged-in session's place in the world and answers the movement, chat, shop and item
 * commands. At login a Visitor is made and the prebuilt bulk texts (binary map, map texts, and
 * stock details when there is a catalogue) are sent. Only when all of them are acknowledged does
 * WHEREAMI enter him: his character is loaded from the WorldStore, he is put in m_cells, and those
 * in view are told. Most item and mana changes are saved in the store first and applied to the
 * Visitor only when the save succeeds. The combat, trade and event handlers read and change this
 * state through the public methods at the end.
 */
#include "WorldHandler.h"

#include "AccountStore.h"
#include "ClientConnection.h"
#include "ClientTexts.h"
#include "FrameEncoder.h"
#include "GameEvents.h"
#include "InputLimits.h"
#include "PlayerRegistry.h"
#include "Potions.h"
#include "ServerCommands.h"
#include "ServerParts.h"
#include "ServerTexts.h"
#include "ShopStore.h"
#include "ShopTexts.h"
#include "SteadyClock.h"
#include "WorldStore.h"

#include <algorithm>
#include <cstdio>

namespace gloomveil::server {

namespace {

// The client's attack option is chosen when its game screen opens.
constexpr int AttackMode = 1;

} // namespace

/// What the server knows of one session in the world.
struct WorldHandler::Visitor {
    // Set by acknowledged() when the client says it has read each bulk text. mapRead() needs all
    // three before WHEREAMI may enter him.
    bool binaryMapRead = false;
    bool mapTextsRead = false;
    bool stockDetailsRead = false;
    bool answerWhenRead = false; // WHEREAMI came before the client had read the map
    // True between place() and unplace(); while it is true he is listed in m_cells at position.
    bool inGame = false;
    Position position;
    // His entry as others see it in room lists; dead is set from outside through setDead() and
    // cleared by respawned().
    PersonEntry person;
    QList<CarriedItem> carried;
    // The gold entry of the next carried list. It goes in one list only: the
    // client adds every gold entry it reads to its label, so a list sent again
    // before its DELETE-GOLD came back would count the gold twice.
    QString goldIdentifier;
    // Loaded from his account on entering and changed by purchases, goldPaid() and
    // carriedChanged(); it never goes below 0 through this handler's own arithmetic.
    qint64 gold = 0;
    // Mana as last saved. With manaClock started at that save, his mana now is this plus one per
    // ManaRefillMs elapsed, capped at MaxMana: a save of 10 followed by three whole periods gives
    // 13.
    int mana = 0;
    QElapsedTimer manaClock;
    // His carried list as last framed, and the items it was framed from: it
    // goes with every step and seldom changes, and a list that long is
    // compressed each time it is framed.
    QList<CarriedItem> carriedFramed;
    // Empty means the list must be framed again before it is sent.
    QByteArray carriedFrame;

    // stockDetailsRead is set true at login when the world has no catalogue, so such a world waits
    // on the two map acknowledgements only.
    bool mapRead() const { return binaryMapRead && mapTextsRead && stockDetailsRead; }
};

// The bulk frames are built once here and shared by every login. The stock details frame stays
// empty when the catalogue is empty, and loggedIn() reads that emptiness as nothing to send.
WorldHandler::WorldHandler(ServerParts& parts, const World& world, WorldStore& store,
                           ShopStore* shops)
    : m_parts(parts)
    , m_world(world)
    , m_store(store)
    , m_binaryMapFrame(FrameEncoder(parts.settings.compressAbove).frame(binaryMapText(world)))
    , m_mapTextsFrame(FrameEncoder(parts.settings.compressAbove).frame(mapTexts(world)))
    , m_stockDetailsFrame(
          world.catalogue().isEmpty()
              ? QByteArray()
              : FrameEncoder(parts.settings.compressAbove).frame(stockDetailsText(world)))
    , m_shops(shops) {
    // A failure is only reported; the server goes on with whatever room items the store then
    // returns.
    if (!m_store.seedRoomItems(world.items()))
        std::fprintf(stderr, "the room items could not be stored\n");
    // The room items are read back from the store rather than from the world, and take() and
    // drop() keep this copy in step with the store afterwards.
    m_roomItems = m_store.roomItems();
}

WorldHandler::~WorldHandler() = default;

// Only logged-in connections have a Visitor; the map's key is a non-const pointer, hence the cast.
// A missing entry gives a null pointer.
WorldHandler::VisitorPtr WorldHandler::visitorOf(const ClientConnection& connection) const {
    if (!connection.isLoggedIn())
        return nullptr;
    return m_visitors.value(const_cast<ClientConnection*>(&connection));
}

// Null unless he has been placed in the world by enter().
WorldHandler::VisitorPtr WorldHandler::inGame(ClientConnection& connection) const {
    VisitorPtr v = visitorOf(connection);
    return v && v->inGame ? v : nullptr;
}

// Used by the commands a dead player may not carry out: buying, taking, dropping, equipping, using
// items and spending mana.
WorldHandler::VisitorPtr WorldHandler::aliveInGame(ClientConnection& connection) const {
    VisitorPtr v = inGame(connection);
    return v && !v->person.dead ? v : nullptr;
}

// The bulk texts go at once, without waiting for WHEREAMI, so the client can read them while its
// screens open.
void WorldHandler::loggedIn(ClientConnection& connection) {
    const VisitorPtr v = std::make_shared<Visitor>();
    m_visitors.insert(&connection, v);
    // Each alone in its frame: the client reads a bulk text as it arrives,
    // before splitting a frame into commands.
    connection.sendFrame(m_binaryMapFrame);
    connection.sendFrame(m_mapTextsFrame);
    // Without a catalogue there is nothing to acknowledge, so this part of mapRead() counts as
    // done.
    v->stockDetailsRead = m_stockDetailsFrame.isEmpty();
    if (!m_stockDetailsFrame.isEmpty())
        connection.sendFrame(m_stockDetailsFrame);
}

void WorldHandler::registerCommands(ServerCommands& commands) {
    // Makes one command handler per direction, each calling step() with its own direction.
    const auto stepTo = [this](Direction direction) {
        return [this, direction](ClientConnection& c, const QString&) { step(c, direction); };
    };
    commands.add(QStringLiteral("WHEREAMI"), serve(*this, &WorldHandler::whereAmI));
    commands.add(QStringLiteral("NORTH"), stepTo(Direction::North));
    commands.add(QStringLiteral("SOUTH"), stepTo(Direction::South));
    commands.add(QStringLiteral("EAST"), stepTo(Direction::East));
    commands.add(QStringLiteral("WEST"), stepTo(Direction::West));
    commands.add(QStringLiteral("T"), serve(*this, &WorldHandler::transport));
    commands.add(QStringLiteral("ROCHAT"), serve(*this, &WorldHandler::roomChat));
    commands.add(QStringLiteral("MODE"), serve(*this, &WorldHandler::mode));
    commands.add(QStringLiteral("BACKTOLOBBY"), serve(*this, &WorldHandler::backToLobby));
    commands.add(QStringLiteral("DELETE-GOLD"), serve(*this, &WorldHandler::deleteGold));
    commands.add(QStringLiteral("MANAUPDATE"), serve(*this, &WorldHandler::manaUpdate));
    commands.add(QStringLiteral("BOUGHT"), serve(*this, &WorldHandler::bought));
    commands.add(QStringLiteral("TAKE"), serve(*this, &WorldHandler::take));
    commands.add(QStringLiteral("DROP"), serve(*this, &WorldHandler::drop));
    commands.add(QStringLiteral("EQUIP"), serve(*this, &WorldHandler::equip));
    commands.add(QStringLiteral("UNEQUIP"), serve(*this, &WorldHandler::unequip));
    commands.add(QStringLiteral("USEITEM"), serve(*this, &WorldHandler::useItem));
    // The client's acknowledgements of the bulk texts are whole keywords.
    for (const QString& done : {QStringLiteral("Done binary map"), QStringLiteral("Done map"),
                                QStringLiteral("Done stock details")})
        commands.add(done, [this, done](ClientConnection& c, const QString&) {
            acknowledged(c, done);
        });
}

// Changes only the gold held here; no gold entry is sent, so the client's label is not told by
// this method.
void WorldHandler::goldPaid(ClientConnection& connection, qint64 amount) {
    if (const VisitorPtr v = visitorOf(connection))
        v->gold += amount;
}

// A repeated keyword only sets its flag again. Once the last one arrives, a WHEREAMI that was put
// off is answered exactly once.
void WorldHandler::acknowledged(ClientConnection& connection, const QString& keyword) {
    const VisitorPtr v = visitorOf(connection);
    if (!v)
        return;
    if (keyword == QLatin1String("Done binary map"))
        v->binaryMapRead = true;
    else if (keyword == QLatin1String("Done map"))
        v->mapTextsRead = true;
    else if (keyword == QLatin1String("Done stock details"))
        v->stockDetailsRead = true;
    if (v->mapRead() && v->answerWhenRead) {
        v->answerWhenRead = false;
        whereAmI(connection);
    }
}

// The first WHEREAMI after the map is read enters him; later ones resend his position and the room
// lists under L:.
void WorldHandler::whereAmI(ClientConnection& connection) {
    const VisitorPtr v = visitorOf(connection);
    if (!v)
        return;
    if (!v->mapRead()) {
        v->answerWhenRead = true;
        return;
    }
    if (!v->inGame) {
        enter(connection, v);
        return;
    }
    answer(connection, *v, QStringLiteral("L:"));
}

// A player with no character yet gets one at the world's start square with the world's kit. If the
// account or the character cannot be had, he gets a message box and stays outside the game with
// his Visitor unplaced.
void WorldHandler::enter(ClientConnection& connection, const VisitorPtr& v) {
    const QString& name = connection.playerName();
    const std::optional<Account> account = m_parts.store.find(name);
    std::optional<CharacterState> character = m_store.find(name);
    if (!character && m_store.create(name, m_world.start(), m_world.kit()))
        character = m_store.find(name);
    if (!account || !character) {
        std::fprintf(stderr, "%s cannot enter the world: the store failed\n", qPrintable(name));
        connection.send(
            messageBox(QStringLiteral("The world cannot be entered just now; please try again.")));
        return;
    }
    // A world changed since his last visit may have walled his place in.
    if (!m_world.isWalkable(character->position)) {
        character->position = m_world.start();
        m_store.savePosition(name, character->position);
    }
    // He is placed before anyone is told, so the lists built afterwards already count him at his
    // square.
    place(connection, *v, character->position);
    v->carried = character->carried;
    v->mana = character->mana;
    v->manaClock.start();
    v->person = {name, account->portrait, account->level, AttackMode, false, false};
    // A new game screen starts its gold label at nothing; the entry fills it.
    v->goldIdentifier = QStringLiteral("G%1").arg(++m_goldEntries);
    v->gold = account->gold;
    connection.setMode(ModeInGame);

    // Every connection in the registry hears that he entered, not only those in view.
    m_parts.registry.sendToAll(QStringLiteral("IN-GAME:%1^%2").arg(connection.number()).arg(name));
    arriveAt(connection, *v, v->position);
    answer(connection, *v, QStringLiteral("START:"));
    offerShop(connection, *v);
    // The events are told only if his Visitor is still in the map after the sends above.
    if (m_events && m_visitors.contains(&connection)) {
        m_events->enteredWorld(connection);
        m_events->playerMoved(connection, v->position);
    }
}

// Mana is computed as in manaNow(); the clock needs no validity test here because inGame() means
// enter() has started it.
std::optional<WorldHandler::Standing> WorldHandler::standingOf(ClientConnection& connection) const {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return std::nullopt;
    const qint64 refills = v->manaClock.elapsed() / ManaRefillMs;
    return Standing{v->gold, v->person.mode == AttackMode,
                    static_cast<int>(std::min<qint64>(MaxMana, v->mana + refills))};
}

// Hands out the pending gold identifier once: after the first call the identifier is cleared and
// later lists carry no gold entry.
QString WorldHandler::carriedList(Visitor& v) {
    const QString list = itemsCarried(v.person.name, v.carried, v.goldIdentifier, v.gold);
    v.goldIdentifier.clear();
    return list;
}

// The order of the sends matters: position first (skipped when keyword is empty, as after a
// transport), then line of sight, room items, the carried list, the equipped text on START:, and
// the room's people last.
void WorldHandler::answer(ClientConnection& connection, Visitor& v, const QString& keyword) {
    if (!keyword.isEmpty())
        connection.send(keyword + positionText(v.position));
    connection.send(lineOfSight(v.position, othersInView(v.position, connection)));
    connection.send(roomItems(v.position, itemsAt(v.position)));
    // A list with a gold entry goes once and is not kept: the entry goes in
    // one list only. His name does not change.
    if (!v.goldIdentifier.isEmpty()) {
        connection.send(carriedList(v));
        v.carriedFrame.clear();
    } else {
        // The carried list is framed again only when the items differ from those it was last
        // framed from; otherwise the kept frame is sent as it is.
        if (v.carriedFrame.isEmpty() || v.carried != v.carriedFramed) {
            v.carriedFrame = frameOf(carriedList(v));
            v.carriedFramed = v.carried;
        }
        connection.sendFrame(v.carriedFrame);
    }
    // On entering, his hands' power bars, which would otherwise wait for his
    // first fight or equip.
    if (keyword == QLatin1String("START:"))
        connection.send(equipped(v));
    // Last: the client unlocks its movement on this list.
    connection.send(roomPeople(v.position, peopleAt(v.position, connection)));
}

// A refused step still gets an L: answer with his unchanged position, so the client is told where
// he really is and unlocks its movement.
void WorldHandler::step(ClientConnection& connection, Direction direction) {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return;
    const Position target = stepFrom(v->position, direction);
    if (v->person.dead || !m_world.isWalkable(target)) {
        answer(connection, *v, QStringLiteral("L:"));
        return;
    }
    moveTo(connection, v, target, QStringLiteral("L:"));
}

// The written target must equal the room's transport target exactly, and a transport with a
// nonzero requirement needs an item with that picture lying unheld in his backpack.
void WorldHandler::transport(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return;
    const Room* room = m_world.roomAt(v->position);
    const std::optional<Position> target = parsePosition(arguments.trimmed());
    const bool allowed =
        !v->person.dead && room && room->transport && target &&
        *target == room->transport->target &&
        (room->transport->requirement == 0 || carriesInBackpack(*v, room->transport->requirement));
    if (!allowed) {
        answer(connection, *v, QStringLiteral("L:"));
        return;
    }
    // The client has moved itself already; it wants only the new room's lists.
    moveTo(connection, v, *target, QString());
}

// The position is saved before he is moved; if the save fails he stays where he was and is
// answered with L: at his old square.
void WorldHandler::moveTo(ClientConnection& connection, const VisitorPtr& v, Position target,
                          const QString& keyword) {
    if (!m_store.savePosition(connection.playerName(), target)) {
        answer(connection, *v, QStringLiteral("L:"));
        return;
    }
    // Taken before place() overwrites his position, so the watchers can be told where he left
    // from.
    const Position from = v->position;
    place(connection, *v, target);
    moveSeen(connection, *v, from, target);
    answer(connection, *v, keyword);
    offerShop(connection, *v);
    if (m_events)
        m_events->playerMoved(connection, target);
}

// The m_roomLeft hook is called first. Others standing on the square he left get the departure
// text and the view change; others who only see that square get just the LOS-DEPARTED line. A
// nonempty departure, as respawned() passes, replaces the usual departed text.
void WorldHandler::departFrom(const ClientConnection& mover, const Visitor& v, Position from,
                              const QString& departure) {
    if (m_roomLeft)
        m_roomLeft(mover);
    // Framed once for everyone who sees it.
    const QByteArray left = frameOf(departure.isEmpty() ? departed(v.person.name) : departure);
    const QByteArray leftView = frameOf(QStringLiteral("LOS-DEPARTED:") + positionText(from));
    for (const WorldCells::Occupant& o : m_cells.inViewOf(from)) {
        if (o.connection == &mover)
            continue;
        if (o.at == from)
            o.connection->sendFrame(left);
        o.connection->sendFrame(leftView);
    }
}

// The arriving counterpart of departFrom(): those on his new square get his person entry, and all
// who see the square get LOS-ARRIVED.
void WorldHandler::arriveAt(const ClientConnection& mover, const Visitor& v, Position at) {
    const QByteArray came = frameOf(arrived(v.person));
    const QByteArray cameInView = frameOf(QStringLiteral("LOS-ARRIVED:") + positionText(at));
    for (const WorldCells::Occupant& o : m_cells.inViewOf(at)) {
        if (o.connection == &mover)
            continue;
        if (o.at == at)
            o.connection->sendFrame(came);
        o.connection->sendFrame(cameInView);
    }
}

// Tells everyone who sees either square in one frame each. The bits mean: 1 stood on from, 2 sees
// from, 4 stands on at, 8 sees at. An onlooker on from who also sees at gets 1|2|8 = 11, so
// departed, LOS-DEPARTED and LOS-ARRIVED are joined by '#'. Each value up to 15 is framed once and
// reused.
void WorldHandler::moveSeen(const ClientConnection& mover, const Visitor& v, Position from,
                            Position at) {
    if (m_roomLeft)
        m_roomLeft(mover);
    // In the order departFrom() and arriveAt() would tell them; each of the
    // few combinations framed once, when first needed.
    const QString texts[] = {departed(v.person.name),
                             QStringLiteral("LOS-DEPARTED:") + positionText(from),
                             arrived(v.person), QStringLiteral("LOS-ARRIVED:") + positionText(at)};
    QByteArray frames[16];
    for (const WorldCells::Occupant& o : m_cells.inViewOfEither(from, at)) {
        if (o.connection == &mover)
            continue;
        const int told = (o.at == from ? 1 : 0) | (withinView(o.at, from) ? 2 : 0) |
                         (o.at == at ? 4 : 0) | (withinView(o.at, at) ? 8 : 0);
        QByteArray& frame = frames[told];
        if (frame.isEmpty()) {
            QStringList parts;
            for (int i = 0; i < 4; ++i)
                if (told & (1 << i))
                    parts.append(texts[i]);
            frame = frameOf(parts.join(QLatin1Char('#')));
        }
        o.connection->sendFrame(frame);
    }
}

// Players in m_cells come from m_visitors, so each has a Visitor. A character of the world shows
// as dead when the combat part says so, and as alive when there is no combat part.
QList<PersonEntry> WorldHandler::peopleAt(Position at, const ClientConnection& me) const {
    // The player himself first, the other players by name, then the
    // characters of the world.
    QList<PersonEntry> people;
    QList<PersonEntry> others;
    for (ClientConnection* c : m_cells.at(at)) {
        const PersonEntry& person = m_visitors.value(c)->person;
        if (c == &me)
            people.append(person);
        else
            others.append(person);
    }
    std::sort(others.begin(), others.end(),
              [](const PersonEntry& a, const PersonEntry& b) { return a.name < b.name; });
    people += others;
    for (const NonPlayer& n : m_world.nonPlayers())
        if (n.position == at)
            people.append({n.name, n.portrait, n.level, AttackMode, true, n.talkative,
                           m_combat && m_combat->isCreatureDead(n.name)});
    return people;
}

// The pointers point into m_roomItems and hold only until it next changes; answer() uses them at
// once.
QList<const RoomItem*> WorldHandler::itemsAt(Position at) const {
    QList<const RoomItem*> items;
    for (const RoomItem& i : m_roomItems)
        if (i.position == at)
            items.append(&i);
    return items;
}

// Every occupied square in view of at, with the caller left out; a square with two others appears
// twice.
QList<Position> WorldHandler::othersInView(Position at, const ClientConnection& me) const {
    QList<Position> seen;
    for (const WorldCells::Occupant& o : m_cells.inViewOf(at))
        if (o.connection != &me)
            seen.append(o.at);
    return seen;
}

// Matches by picture number, and only for items in no hand whose type is neither WEAPONS nor
// SPELLS.
bool WorldHandler::carriesInBackpack(const Visitor& v, int picture) const {
    return std::any_of(v.carried.cbegin(), v.carried.cend(), [&](const CarriedItem& i) {
        return i.kind.picture == picture && i.held == 0 &&
               i.kind.type != QLatin1String("WEAPONS") && i.kind.type != QLatin1String("SPELLS");
    });
}

// Everything after the first '@' is the spoken line. It goes to everyone on his square, himself
// included, as MESSAGE:name~name: line. An empty or too-long line is never passed to the flood
// gate.
void WorldHandler::roomChat(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return;
    // The name and location the client wrote are not read: the session says
    // who speaks and where.
    const qsizetype at = arguments.indexOf(QLatin1Char('@'));
    if (at < 0)
        return;
    const QString line = arguments.mid(at + 1).trimmed();
    if (line.isEmpty())
        return;
    if (line.size() > limits::ChatLineLength) {
        connection.send(roomMessage(QStringLiteral("Your line is too long; it was not said.")));
        return;
    }
    // Only the first refused line is answered; further refused lines are dropped without a word.
    switch (connection.chatGate().check(steadyMs())) {
    case FloodGate::Verdict::Allowed:
        break;
    case FloodGate::Verdict::FirstRefused:
        connection.send(
            roomMessage(QStringLiteral("You are speaking too fast; the rest is not heard.")));
        return;
    case FloodGate::Verdict::Refused:
        return;
    }
    const QString said = QStringLiteral("MESSAGE:") + v->person.name + QLatin1Char('~') +
                         v->person.name + QStringLiteral(": ") + line;
    sendAt(v->position, said, nullptr);
}

// Expects "name~0" or "name~1". The name must match his own after normalisedCredential(), and
// anything else is ignored without an answer; a change is heard by everyone on his square.
void WorldHandler::mode(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return;
    const qsizetype tilde = arguments.indexOf(QLatin1Char('~'));
    const QString value = arguments.mid(tilde + 1).trimmed();
    // When there is no '~', tilde is -1 and value is the whole text, but the tilde test refuses it
    // first.
    if (tilde < 0 || normalisedCredential(arguments.left(tilde)) != connection.playerName() ||
        (value != QLatin1String("0") && value != QLatin1String("1")))
        return;
    v->person.mode = value.toInt();
    const QString change =
        QStringLiteral("MODE-CHANGE:") + v->person.name + QLatin1Char('@') + value;
    sendAt(v->position, change, nullptr);
}

void WorldHandler::leavingWorld(ClientConnection& connection) {
    if (m_events)
        m_events->leavingWorld(connection);
}

// The events are told while he is still placed. unplace() keeps his position, which departFrom()
// then uses to tell the square he left.
void WorldHandler::backToLobby(ClientConnection& connection) {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return;
    leavingWorld(connection);
    unplace(connection, *v);
    connection.setMode(ModeInLobby);
    departFrom(connection, *v, v->position);
    m_parts.registry.sendToAll(QStringLiteral("BACKTOLOBBY:%1").arg(connection.number()));
}

// Registered so the client's receipt is accepted as a known command.
void WorldHandler::deleteGold(ClientConnection&, const QString&) {
    // The client's receipt for a gold entry. The entry went in one list only
    // and the gold stays his, so there is nothing left to do.
}

// The report is believed only up to the mana held plus the refills since the last report. Held 20
// with two whole periods elapsed allows 20 + 3 = 23, so a report of 30 is saved as 23 (never above
// MaxMana). If the save fails, the held value and its clock stay as they were.
void WorldHandler::manaUpdate(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return;
    bool ok = false;
    const int reported = arguments.trimmed().toInt(&ok);
    if (!ok || reported < 0)
        return;
    // The client refills one point per tick of its timer; more than that
    // since the last report is not believed.
    // (One more than the refills counted: his timer may tick just before.)
    const qint64 refills = v->manaClock.elapsed() / ManaRefillMs + 1;
    const int allowed =
        static_cast<int>(std::min<qint64>(MaxMana, static_cast<qint64>(v->mana) + refills));
    const int mana = std::min(reported, allowed);
    if (!m_store.saveMana(connection.playerName(), mana))
        return;
    v->mana = mana;
    v->manaClock.start();
}

// Sent on entering and after each move, only when the shops part exists and the square has a shop.
void WorldHandler::offerShop(ClientConnection& connection, const Visitor& v) {
    const Shop* shop = m_shops ? m_world.shopAt(v.position) : nullptr;
    if (shop)
        connection.send(shopText(m_world, *shop, m_shops->counts(*shop)));
}

// The kind decides the list it joins: WEAPONS, SPELLS, or one shared list for every other type. A
// buyer already at MaxCarriedPerList in that list is refused before the shop store is asked.
void WorldHandler::bought(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = aliveInGame(connection);
    if (!v)
        return;
    // The shop is the one he stands in, whatever the client thinks.
    const Shop* shop = m_shops ? m_world.shopAt(v->position) : nullptr;
    const std::optional<int> picture = pictureOfStockIdentifier(arguments.trimmed());
    const bool stocked = shop && picture &&
                         std::any_of(shop->stock.cbegin(), shop->stock.cend(),
                                     [&](const StockLine& s) { return s.picture == *picture; });
    if (!stocked) {
        connection.send(
            roomMessage(QStringLiteral("There is nothing of that kind for sale here.")));
        return;
    }
    const CatalogueEntry item = m_world.catalogue().value(*picture);
    const auto sameList = [&](const CarriedItem& c) {
        const auto listOf = [](const QString& type) {
            return type == QLatin1String("WEAPONS") || type == QLatin1String("SPELLS") ? type
                                                                                       : QString();
        };
        return listOf(c.kind.type) == listOf(item.kind.type);
    };
    if (std::count_if(v->carried.cbegin(), v->carried.cend(), sameList) >= MaxCarriedPerList) {
        connection.send(roomMessage(QStringLiteral("You cannot carry any more of those.")));
        return;
    }
    const QString& name = connection.playerName();
    const ShopStore::Purchase purchase = m_shops->buy(name, *shop, item);
    switch (purchase.refusal) {
    case ShopStore::Refusal::None:
        break;
    case ShopStore::Refusal::NoStock:
        connection.send(roomMessage(QStringLiteral("The ") + item.kind.description +
                                    QStringLiteral(" is sold out.")));
        return;
    case ShopStore::Refusal::NoGold:
        connection.send(roomMessage(QStringLiteral("You do not have enough gold for the ") +
                                    item.kind.description + QLatin1Char('.')));
        return;
    case ShopStore::Refusal::Failed:
        connection.send(roomMessage(QStringLiteral("The sale could not be made just now.")));
        return;
    }
    // The shop store has taken the gold from the account; this keeps the held figure in step,
    // floored at 0.
    v->gold = std::max<qint64>(0, v->gold - item.price);
    // The new item is in no hand; a spell starts at 0 where other kinds start at 100 in the fourth
    // field.
    v->carried.append({purchase.carriedIdentifier, item.kind, 0,
                       item.kind.type == QLatin1String("SPELLS") ? 0 : 100, 100});
    connection.send(boughtOk(purchase.carriedIdentifier, item.kind));
    const QString others = boughtByOther(item.kind.description, v->person.name);
    // The others on his square hear of the purchase; the buyer gets boughtOk instead.
    sendAt(v->position, others, &connection);
}

// ---- WorldPlayers: items the other handlers take, the people on a square

void WorldHandler::itemGone(const ClientConnection& connection, const QString& identifier) {
    // Changes only the list held here; the caller has already changed the store.
    if (const VisitorPtr v = visitorOf(connection))
        v->carried.removeIf([&](const CarriedItem& c) { return c.identifier == identifier; });
}

QList<const NonPlayer*> WorldHandler::nonPlayersAt(Position at) const {
    QList<const NonPlayer*> here;
    for (const NonPlayer& n : m_world.nonPlayers())
        if (n.position == at)
            here.append(&n);
    return here;
}

// The events are told while his Visitor can still be found. It is then taken out of the map, and
// only one that was in the game is taken off its square with a departure.
void WorldHandler::leave(ClientConnection& connection) {
    if (const VisitorPtr v = m_visitors.value(&connection); v && v->inGame)
        leavingWorld(connection);
    const VisitorPtr v = m_visitors.take(&connection);
    if (v && v->inGame) {
        unplace(connection, *v);
        departFrom(connection, *v, v->position);
    }
}

// ---- items

namespace {

// Longer identifiers are refused by identifierAnd() before any search or store call.
constexpr int MaxIdentifierLength = 32;

/// The identifier a client names, and what follows its "~"; nothing when the
/// text has no "~" or the identifier could be none of ours.
std::optional<std::pair<QString, QString>> identifierAnd(const QString& arguments) {
    // For " A12 ~ 1 " this gives ("A12", "1"); "~1" is refused because its identifier is empty.
    const qsizetype tilde = arguments.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return std::nullopt;
    const QString identifier = arguments.left(tilde).trimmed();
    if (identifier.isEmpty() || identifier.size() > MaxIdentifierLength)
        return std::nullopt;
    return std::make_pair(identifier, arguments.mid(tilde + 1).trimmed());
}

} // namespace

// Everyone on the square hears the text except the given connection.
void WorldHandler::sendToOthersAt(const ClientConnection& me, Position at, const QString& text) {
    sendAt(at, text, &me);
}

// Gives "@1~power|repair" for each held item, in carried order, e.g. "@1~100|100@2~0|100". With
// nothing held it is empty, and the client gets "EQUIPPED:" alone.
QString WorldHandler::heldList(const Visitor& v) {
    // The client drops the list's first character before reading entries.
    QStringList held;
    for (const CarriedItem& i : v.carried)
        if (i.held == 1 || i.held == 2)
            held.append(QString::number(i.held) + QLatin1Char('~') + QString::number(i.power) +
                        QLatin1Char('|') + QString::number(i.repair));
    return held.isEmpty() ? QString() : QLatin1Char('@') + held.join(QLatin1Char('@'));
}

QString WorldHandler::equipped(const Visitor& v) const {
    return QStringLiteral("EQUIPPED:") + heldList(v);
}

// Sent after a refused item command so the client puts back what it had already changed. A pending
// gold entry goes out with this list and is then used up.
void WorldHandler::resynchronise(ClientConnection& connection, Visitor& v) {
    connection.send(carriedList(v));
    connection.send(equipped(v));
}

// Backpack types share one count and every other type counts on its own. The item must lie on his
// own square, and the store has the last word: any refusal is answered TAKE-FAILED.
void WorldHandler::take(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = aliveInGame(connection);
    if (!v)
        return;
    // Where he stands is the server's to say; the location he wrote is not read.
    const auto request = identifierAnd(arguments);
    const auto lying =
        std::find_if(m_roomItems.cbegin(), m_roomItems.cend(), [&](const RoomItem& i) {
            return request && i.identifier == request->first && i.position == v->position;
        });
    // The client's list for its kind must have room for it.
    const bool room =
        lying != m_roomItems.cend() &&
        std::count_if(v->carried.cbegin(), v->carried.cend(), [&](const CarriedItem& c) {
            return isBackpackType(c.kind.type) ? isBackpackType(lying->kind.type)
                                               : c.kind.type == lying->kind.type;
        }) < MaxCarriedPerList;
    std::optional<CarriedItem> taken;
    if (room)
        taken = m_store.take(connection.playerName(), request->first, v->position);
    if (!taken) {
        connection.send(QStringLiteral("TAKE-FAILED:"));
        return;
    }
    // Removed by the identifier the store returned, which keeps m_roomItems in step with the
    // store.
    m_roomItems.removeIf([&](const RoomItem& i) { return i.identifier == taken->identifier; });
    v->carried.append(*taken);
    const ItemKind& k = taken->kind;
    connection.send(QStringLiteral("TAKE-SUCCESS:") + taken->identifier + QLatin1Char('@') +
                    k.type + QLatin1Char('!') + k.description + QLatin1Char('~') +
                    QString::number(k.picture) + QLatin1Char('|') + QString::number(taken->repair) +
                    QLatin1Char('$') + QString::number(k.level));
    sendToOthersAt(connection, v->position,
                   QStringLiteral("TAKEN:") + taken->identifier + QLatin1Char('~') +
                       v->person.name + QStringLiteral("|0~") + k.description);
    if (m_events)
        m_events->itemTaken(connection, *taken);
}

// Refused drops get no answer.
void WorldHandler::drop(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = aliveInGame(connection);
    if (!v)
        return;
    const auto request = identifierAnd(arguments);
    if (!request)
        return;
    // Nothing is said of a refusal: the client keeps the item until told.
    const std::optional<RoomItem> dropped =
        m_store.drop(connection.playerName(), request->first, v->position);
    if (!dropped)
        return;
    // Worked out before the item leaves the list, since it cannot be found afterwards.
    const bool wasHeld =
        std::any_of(v->carried.cbegin(), v->carried.cend(), [&](const CarriedItem& i) {
            return i.identifier == dropped->identifier && i.held != 0;
        });
    v->carried.removeIf([&](const CarriedItem& i) { return i.identifier == dropped->identifier; });
    m_roomItems.append(*dropped);
    const ItemKind& k = dropped->kind;
    // The client files backpack items of every kind under one word.
    const QString listType = isBackpackType(k.type) ? QStringLiteral("BACKPACK") : k.type;
    connection.send(QStringLiteral("DROP-SUCCESS:") + dropped->identifier + QLatin1Char('@') +
                    listType + QLatin1Char('!') + k.description + QLatin1Char('$') +
                    QString::number(k.level));
    sendToOthersAt(connection, v->position,
                   QStringLiteral("DROPPED:") + dropped->identifier + QLatin1Char('~') +
                       v->person.name + QLatin1Char('|') + QString::number(k.picture) +
                       QLatin1Char('@') + k.type + QLatin1Char('!') + k.description);
    // A weapon dropped from a hand no longer counts in his powers.
    if (wasHeld)
        connection.send(equipped(*v));
}

// The hand is 1 or 2 from the text after '~'. Only a WEAPONS item in no hand may be equipped, into
// a hand that nothing holds, and only after the store accepts it; any refusal resends his lists.
void WorldHandler::equip(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = aliveInGame(connection);
    if (!v)
        return;
    const auto request = identifierAnd(arguments);
    const int hand =
        request && (request->second == QLatin1String("1") || request->second == QLatin1String("2"))
            ? request->second.toInt()
            : 0;
    const auto item = std::find_if(v->carried.begin(), v->carried.end(), [&](const CarriedItem& i) {
        return request && i.identifier == request->first;
    });
    const bool handFree = std::none_of(v->carried.cbegin(), v->carried.cend(),
                                       [&](const CarriedItem& i) { return i.held == hand; });
    if (hand == 0 || item == v->carried.end() || item->kind.type != QLatin1String("WEAPONS") ||
        item->held != 0 || !handFree ||
        !m_store.setHeld(connection.playerName(), item->identifier, hand)) {
        resynchronise(connection, *v);
        return;
    }
    item->held = hand;
    connection.send(equipped(*v));
}

// The text is the identifier alone, with no '~'. Only an item in a hand is unequipped, and only
// after the store accepts it.
void WorldHandler::unequip(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = aliveInGame(connection);
    if (!v)
        return;
    const QString identifier = arguments.trimmed();
    const auto item = std::find_if(v->carried.begin(), v->carried.end(), [&](const CarriedItem& i) {
        return !identifier.isEmpty() && i.identifier == identifier;
    });
    if (item == v->carried.end() || item->held == 0 ||
        !m_store.setHeld(connection.playerName(), item->identifier, 0)) {
        resynchronise(connection, *v);
        return;
    }
    item->held = 0;
    connection.send(equipped(*v));
}

// The client names the potion and the new bar value it claims. The claim must be a number within
// the bar's range, and the item must be a backpack item in no hand whose description names a
// potion; otherwise his lists are resent.
void WorldHandler::useItem(ClientConnection& connection, const QString& arguments) {
    const VisitorPtr v = aliveInGame(connection);
    if (!v)
        return;
    const auto request = identifierAnd(arguments);
    const auto item = std::find_if(v->carried.begin(), v->carried.end(), [&](const CarriedItem& i) {
        return request && i.identifier == request->first;
    });
    bool ok = false;
    const int claimed = request ? request->second.toInt(&ok) : 0;
    const std::optional<PotionEffect> potion =
        item == v->carried.end() ? std::nullopt
                                 : potionByDescription(item->kind.description.trimmed());
    const bool inRange =
        potion && (potion->bar == PotionBar::Mana ? claimed >= 0 && claimed <= MaxMana
                                                  : claimed >= 0 && claimed <= MaxHealth);
    if (!ok || !inRange || item->held != 0 || !isBackpackType(item->kind.type)) {
        resynchronise(connection, *v);
        return;
    }
    std::optional<int> mana;
    std::optional<int> health;
    // potionTarget() gives the most the potion may raise the current value to; the claim is
    // clamped between 0 and that, capped at the bar's top.
    if (potion->bar == PotionBar::Mana) {
        // At most what the potion gives to the mana the server holds (with
        // the refills since his last report), never above the bar's top.
        const int most = std::min(MaxMana, potionTarget(*potion, manaNow(*v), MaxMana));
        mana = std::clamp(claimed, 0, most);
    } else if (m_combat) {
        // Health lasts only while he is in the world: it is followed by the
        // fights and not stored.
        const int most = std::min(
            MaxHealth, potionTarget(*potion, m_combat->playerHealth(connection), MaxHealth));
        health = std::clamp(claimed, 0, most);
    }
    // The mana to save goes with the use; it is empty for a health potion, whose result is not
    // stored.
    if (!m_store.useUp(connection.playerName(), item->identifier, mana)) {
        resynchronise(connection, *v);
        return;
    }
    v->carried.erase(item);
    if (mana) {
        v->mana = *mana;
        v->manaClock.start();
    }
    if (health)
        m_combat->setPlayerHealth(connection, *health);
}

// ---- what the other handlers ask of the world

int WorldHandler::manaNow(const Visitor& v) const {
    // A clock that never started (a Visitor that has not entered) counts no refills.
    const qint64 refills = v.manaClock.isValid() ? v.manaClock.elapsed() / ManaRefillMs : 0;
    return static_cast<int>(std::min<qint64>(MaxMana, v.mana + refills));
}

PlayerInWorld WorldHandler::playerOf(ClientConnection* connection, const Visitor& v) const {
    return {connection, v.person.name, v.position, v.person.mode, v.person.level, v.person.dead};
}

std::optional<PlayerInWorld> WorldHandler::inWorld(const ClientConnection& connection) const {
    auto* c = const_cast<ClientConnection*>(&connection);
    const VisitorPtr v = inGame(*c);
    if (!v)
        return std::nullopt;
    return playerOf(c, *v);
}

// Compared trimmed and in upper case, so "  bob " finds BOB; the first player in the game that
// matches is returned.
std::optional<PlayerInWorld> WorldHandler::playerNamed(const QString& name) const {
    const QString wanted = name.trimmed().toUpper();
    for (auto it = m_visitors.cbegin(); it != m_visitors.cend(); ++it)
        if ((*it)->inGame && (*it)->person.name.toUpper() == wanted)
            return playerOf(it.key(), **it);
    return std::nullopt;
}

QList<PlayerInWorld> WorldHandler::playersAt(Position at) const {
    QList<PlayerInWorld> players;
    // Players in m_cells always have a Visitor, so the value is never null here.
    for (ClientConnection* c : m_cells.at(at))
        players.append(playerOf(c, *m_visitors.value(c)));
    return players;
}

QList<CarriedItem> WorldHandler::carriedBy(const ClientConnection& connection) const {
    const VisitorPtr v = inGame(const_cast<ClientConnection&>(connection));
    return v ? v->carried : QList<CarriedItem>();
}

QString WorldHandler::heldItemsText(const ClientConnection& connection) const {
    const VisitorPtr v = inGame(const_cast<ClientConnection&>(connection));
    return v ? heldList(*v) : QString();
}

// The refills are folded into the saved value before the cost is taken: held 10 with 5 periods
// elapsed and cost 3 leaves 12 and restarts the clock. A cost of 0 skips the save but still folds
// and restarts. A negative cost is refused.
bool WorldHandler::spendMana(ClientConnection& connection, int cost) {
    const VisitorPtr v = aliveInGame(connection);
    if (!v || cost < 0)
        return false;
    const int mana = manaNow(*v);
    if (mana < cost)
        return false;
    if (cost > 0 && !m_store.saveMana(connection.playerName(), mana - cost))
        return false;
    v->mana = mana - cost;
    v->manaClock.start();
    return true;
}

void WorldHandler::setDead(ClientConnection& connection, bool dead) {
    if (const VisitorPtr v = inGame(connection))
        v->person.dead = dead;
}

// His hands are emptied here in memory only; his old square hears the caller's departure text, his
// new one his arrival, and he gets his new lists and empty hands.
void WorldHandler::respawned(ClientConnection& connection, Position at, const QString& departure) {
    const VisitorPtr v = inGame(connection);
    if (!v)
        return;
    const Position from = v->position;
    place(connection, *v, at);
    v->person.dead = false;
    for (CarriedItem& item : v->carried)
        item.held = 0;
    departFrom(connection, *v, from, departure);
    arriveAt(connection, *v, at);
    answer(connection, *v, QStringLiteral("L:"));
    connection.send(equipped(*v));
}

void WorldHandler::tellWhereHeIs(ClientConnection& connection) {
    if (const VisitorPtr v = inGame(connection))
        answer(connection, *v, QStringLiteral("L:"));
}

// Framed once for everyone on the square; except may be null, so that no one is left out.
void WorldHandler::sendAt(Position at, const QString& text, const ClientConnection* except) {
    const QByteArray frame = frameOf(text);
    for (ClientConnection* c : m_cells.at(at))
        if (c != except)
            c->sendFrame(frame);
}

// Built once per text, so one compressed frame can be sent to many connections.
QByteArray WorldHandler::frameOf(const QString& text) const {
    // As each connection's own encoder would frame it.
    return FrameEncoder(m_parts.settings.compressAbove).frame(text);
}

// The old square is left only when he was already placed, since a Visitor entering for the first
// time has no square.
void WorldHandler::place(ClientConnection& connection, Visitor& v, Position at) {
    if (v.inGame)
        m_cells.remove(&connection, v.position);
    v.inGame = true;
    v.position = at;
    m_cells.add(&connection, at);
}

// His position is kept, so callers can still tell the square he left.
void WorldHandler::unplace(ClientConnection& connection, Visitor& v) {
    if (v.inGame)
        m_cells.remove(&connection, v.position);
    v.inGame = false;
}

// ---- what a trade asks of the world

std::optional<Position> WorldHandler::positionOf(const ClientConnection& connection) const {
    // This and the trade helpers below use visitorOf() rather than inGame(), so portrait, gold and
    // carried items can be had before he enters; only the position needs him in the game.
    const VisitorPtr v = visitorOf(connection);
    return v && v->inGame ? std::optional<Position>(v->position) : std::nullopt;
}

int WorldHandler::portraitOf(const ClientConnection& connection) const {
    const VisitorPtr v = visitorOf(connection);
    return v ? v->person.portrait : 0;
}

std::optional<CarriedItem> WorldHandler::carriedItem(const ClientConnection& connection,
                                                     const QString& identifier) const {
    const VisitorPtr v = visitorOf(connection);
    if (!v)
        return std::nullopt;
    for (const CarriedItem& i : v->carried)
        if (i.identifier == identifier)
            return i;
    return std::nullopt;
}

qint64 WorldHandler::goldOf(const ClientConnection& connection) const {
    const VisitorPtr v = visitorOf(connection);
    return v ? v->gold : 0;
}

// The same counting as take(): backpack types share one list, every other type has its own, each
// holding fewer than MaxCarriedPerList.
bool WorldHandler::hasRoomFor(const ClientConnection& connection, const QString& type) const {
    const VisitorPtr v = visitorOf(connection);
    return v && std::count_if(v->carried.cbegin(), v->carried.cend(), [&](const CarriedItem& c) {
                    return isBackpackType(c.kind.type) ? isBackpackType(type) : c.kind.type == type;
                }) < MaxCarriedPerList;
}

// The items are reloaded from the store, which the trade has already written, while the gold is
// changed in memory and floored at 0: held 50 with a change of -70 gives 0. A nonzero change is
// sent as a fresh gold entry, which the client adds to its label once.
void WorldHandler::carriedChanged(ClientConnection& connection, qint64 goldChange) {
    const VisitorPtr v = visitorOf(connection);
    const std::optional<CharacterState> stored =
        v ? m_store.find(connection.playerName()) : std::nullopt;
    if (!stored)
        return;
    v->carried = stored->carried;
    v->gold = std::max<qint64>(0, v->gold + goldChange);
    // The change of gold comes as an entry of its own, which the client adds
    // to its label once; the entering's entry reached him with his first lists.
    QList<GoldEntry> gold;
    if (goldChange != 0)
        gold.append({QStringLiteral("G%1").arg(++m_goldEntries), goldChange});
    connection.send(itemsCarried(v->person.name, v->carried, gold));
    connection.send(equipped(*v));
}

} // namespace gloomveil::server
