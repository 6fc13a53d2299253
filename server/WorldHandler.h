#pragma once

#include "TradeWorld.h"
#include "World.h"
#include "WorldCells.h"
#include "WorldPlayers.h"
#include "WorldTexts.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace gloomveil::server {

class ClientConnection;
class ServerCommands;
class ShopStore;
struct GameEvents;
class WorldStore;
struct ServerParts;

/// The players in the world: the map sent once per session, entering and
/// leaving, steps and transports checked against the server's own map, the
/// room lists, who sees whom, room chat and modes. What a client says is
/// only a request: who he is and where he stands come from the session and
/// the store.
class WorldHandler : public WorldPlayers, public TradeWorld {
public:
    /// Without a shop store the world's shops stay shut.
    WorldHandler(ServerParts& parts, const World& world, WorldStore& store,
                 ShopStore* shops = nullptr);
    ~WorldHandler() override;

    /// Who is told of players leaving the world; none until set.
    void setEvents(const GameEvents* events) { m_events = events; }
    /// Who keeps the fights' dead and the players' health; without it
    /// nobody lies dead and health is not followed.
    void setCombatState(CombatState* combat) { m_combat = combat; }

    /// A player has logged in: the map, the room texts and the item
    /// catalogue go to him, and his first location waits for his client to
    /// have read them all.
    void loggedIn(ClientConnection& connection);
    /// The world's keywords, each to its member below.
    void registerCommands(ServerCommands& commands);
    /// "Done binary map", "Done map" and "Done stock details", the client's
    /// word that it has read them.
    void acknowledged(ClientConnection& connection, const QString& keyword);

    void whereAmI(ClientConnection& connection);
    void step(ClientConnection& connection, Direction direction);
    /// "T:" target: only the transport of the room the player stands in.
    void transport(ClientConnection& connection, const QString& arguments);
    /// "ROCHAT:" name "~" location "@" line: to everyone in the sender's room.
    void roomChat(ClientConnection& connection, const QString& arguments);
    /// "MODE:" name "~" 0 or 1.
    void mode(ClientConnection& connection, const QString& arguments);
    void backToLobby(ClientConnection& connection);
    void deleteGold(ClientConnection& connection, const QString& arguments);
    void manaUpdate(ClientConnection& connection, const QString& arguments);
    /// "BOUGHT:" stock identifier: one of the stock of the shop the player
    /// stands in, paid from the gold the server holds for him.
    void bought(ClientConnection& connection, const QString& arguments);

    // Items: each a request checked against what the server holds, stored
    // in one transaction before anyone is told.
    /// "TAKE:" identifier "~" location: the item must lie in his room.
    void take(ClientConnection& connection, const QString& arguments);
    /// "DROP:" identifier "~" location: the item must be his.
    void drop(ClientConnection& connection, const QString& arguments);
    /// "EQUIP:" identifier "~" 1 or 2: a weapon of his, not held, into a free hand.
    void equip(ClientConnection& connection, const QString& arguments);
    /// "UNEQUIP:" identifier: a held item of his back into his pack.
    void unequip(ClientConnection& connection, const QString& arguments);
    /// "USEITEM:" identifier "~" value: a potion of his is drunk; the bar's
    /// value he reports is believed only within what the potion can give.
    void useItem(ClientConnection& connection, const QString& arguments);

    /// Whether the player on the connection has entered the world (and not
    /// gone back to the lobby).
    bool isInGame(ClientConnection& connection) const { return inGame(connection) != nullptr; }
    /// What other handlers may know of a player in the world.
    struct Standing {
        qint64 gold = 0;
        bool attackMode = true;
        int mana = 0; // with the refills since his last report
    };
    /// Nothing when the connection is not in the world.
    std::optional<Standing> standingOf(ClientConnection& connection) const;

    /// The player leaves the world (logged out, dropped, replaced, booted)
    /// and his session is forgotten. Nothing for a connection not known.
    void leave(ClientConnection& connection);

    // WorldPlayers
    std::optional<PlayerInWorld> inWorld(const ClientConnection& connection) const override;
    std::optional<PlayerInWorld> playerNamed(const QString& name) const override;
    QList<PlayerInWorld> playersAt(Position at) const override;
    QList<CarriedItem> carriedBy(const ClientConnection& connection) const override;
    QString heldItemsText(const ClientConnection& connection) const override;
    bool spendMana(ClientConnection& connection, int cost) override;
    void setDead(ClientConnection& connection, bool dead) override;
    void respawned(ClientConnection& connection, Position at, const QString& departure) override;
    void tellWhereHeIs(ClientConnection& connection) override;
    void sendAt(Position at, const QString& text, const ClientConnection* except) override;
    void itemGone(const ClientConnection& connection, const QString& identifier) override;
    QList<const NonPlayer*> nonPlayersAt(Position at) const override;
    // TradeWorld
    std::optional<Position> positionOf(const ClientConnection& connection) const override;
    int portraitOf(const ClientConnection& connection) const override;
    std::optional<CarriedItem> carriedItem(const ClientConnection& connection,
                                           const QString& identifier) const override;
    qint64 goldOf(const ClientConnection& connection) const override;
    void goldPaid(ClientConnection& connection, qint64 amount) override;
    bool hasRoomFor(const ClientConnection& connection, const QString& type) const override;
    void carriedChanged(ClientConnection& connection, qint64 goldChange) override;
    void onRoomLeft(std::function<void(const ClientConnection&)> observer) override {
        m_roomLeft = std::move(observer);
    }

    /// The most mana a player may report, and how fast it may grow.
    static constexpr int MaxMana = 1000;
    /// The top of the client's health bar.
    static constexpr int MaxHealth = 1000;
    static constexpr int ManaRefillMs = 9999;
    /// Each of the client's carried lists holds this many at most.
    static constexpr int MaxCarriedPerList = 200;

private:
    struct Visitor;
    using VisitorPtr = std::shared_ptr<Visitor>;

    VisitorPtr visitorOf(const ClientConnection& connection) const;
    VisitorPtr inGame(ClientConnection& connection) const;
    /// In the game and alive: the dead neither move nor handle items.
    VisitorPtr aliveInGame(ClientConnection& connection) const;
    PlayerInWorld playerOf(ClientConnection* connection, const Visitor& v) const;
    /// Tells whoever follows it that he leaves the world.
    void leavingWorld(ClientConnection& connection);
    /// The mana the server holds for him with his client's refills since
    /// his last report.
    int manaNow(const Visitor& v) const;
    void enter(ClientConnection& connection, const VisitorPtr& v);
    /// The location keyword ("START:", "L:") and the position, or only the
    /// lists when the client has moved itself (a transport); then the lists.
    void answer(ClientConnection& connection, Visitor& v, const QString& keyword);
    /// Moves the player; the store first, so he is told only what it holds.
    void moveTo(ClientConnection& connection, const VisitorPtr& v, Position target,
                const QString& keyword);
    /// departure: what the people he leaves are told (DEPARTED when empty).
    void departFrom(const ClientConnection& mover, const Visitor& v, Position from,
                    const QString& departure = {});
    void arriveAt(const ClientConnection& mover, const Visitor& v, Position at);
    /// A step or a transport: departFrom() and arriveAt() in one pass, each
    /// player who sees either cell told all that concerns him in one frame.
    void moveSeen(const ClientConnection& mover, const Visitor& v, Position from, Position at);

    QList<PersonEntry> peopleAt(Position at, const ClientConnection& me) const;
    QList<const RoomItem*> itemsAt(Position at) const;
    QList<Position> othersInView(Position at, const ClientConnection& me) const;
    bool carriesInBackpack(const Visitor& v, int picture) const;
    /// The shop's stock, when the player stands in one.
    void offerShop(ClientConnection& connection, const Visitor& v);
    /// Sends to everyone else in the world at the position.
    void sendToOthersAt(const ClientConnection& me, Position at, const QString& text);
    /// A text framed once for several players.
    QByteArray frameOf(const QString& text) const;
    /// The player is in the world at v.position from now on, or no longer.
    void place(ClientConnection& connection, Visitor& v, Position at);
    void unplace(ClientConnection& connection, Visitor& v);
    /// "EQUIPPED:" and what he holds.
    QString equipped(const Visitor& v) const;
    /// What he holds as the client's held-items lists write it.
    static QString heldList(const Visitor& v);
    /// His lists and the bars as the server holds them, after a refused change
    /// the client had made already.
    void resynchronise(ClientConnection& connection, Visitor& v);
    /// His carried list; the gold entry, if one waits, goes in this one only.
    static QString carriedList(Visitor& v);

    ServerParts& m_parts;
    const World& m_world;
    WorldStore& m_store;
    // Framed (and compressed) once: every session gets the same bytes.
    const QByteArray m_binaryMapFrame;
    const QByteArray m_mapTextsFrame;
    const QByteArray m_stockDetailsFrame; // empty: the world has no catalogue
    ShopStore* m_shops;
    const GameEvents* m_events = nullptr;
    CombatState* m_combat = nullptr;
    QHash<ClientConnection*, VisitorPtr> m_visitors;
    // The visitors in the game by cell; kept by place() and unplace().
    WorldCells m_cells;
    // The items lying in rooms, as the store holds them.
    QList<RoomItem> m_roomItems;
    quint64 m_goldEntries = 0;
    std::function<void(const ClientConnection&)> m_roomLeft;
};

} // namespace gloomveil::server
