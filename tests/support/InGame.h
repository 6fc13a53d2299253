// A real client's game screen against the reference server, as the
// end-to-end tests look at it and drive it.
#pragma once

#include "ServerFixture.h"
#include "ServerPlayer.h"
#include "WorldMap.h"
#include "frmGame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace gloomveil::test {

/// The game screen of a player and what a test looks at on it.
struct InGame {
    ServerPlayer& player;

    frmGame* screen() const;
    WorldState& world() const;

    template <typename T> T* control(const char* name) const {
        return screen() ? screen()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    /// The movement buttons are unlocked: the server's answer has come
    /// down to the room's people.
    bool settled() const;
    QString location() const;
    /// The names on the people page, top to bottom, blanks left out.
    QStringList people() const;
    /// The people page slot that shows the person, or -1.
    int slotOf(const QString& name) const;
    GridCell cell() const;
    int health() const;
    /// Whether the weapon is in a hand or among the carried weapons.
    bool hasWeapon(const QString& id) const;

    /// Presses Start Game and waits for the screen with the room's people.
    bool enter();
    /// One step with an arrow key, then the server's answer.
    bool step(Qt::Key key);
    /// Presses the attack button and waits until answered() holds: the
    /// server's answer has come.
    bool attack(const std::function<bool()>& answered);
};

/// From the demo world's start, eight steps east to the passage where the
/// tunnel rat waits.
bool walkToTheRat(InGame& player);

/// Two players in one room: the seller takes the sword out of his right
/// hand, picks the buyer on his people page and asks to trade; the buyer
/// accepts; the sword goes on the seller's table and the buyer offers the
/// gold. The sword's identifier once both tables show both offers; empty
/// when anything on the way failed.
QString offerSwordForGold(InGame& seller, InGame& buyer, const QString& gold);
/// The seller accepts the buyer's offer and the buyer finalises the deal;
/// true once the seller's page has gone back to idle.
bool closeTheDeal(InGame& seller, InGame& buyer);

/// A hand-made client logs in, acknowledges the bulk texts as the client
/// does, enters the world and gives the ITEMS-CARRIED it got; empty when
/// anything on the way failed.
QString carriedAfterEntering(ServerFixture& server, const QByteArray& name,
                             const QByteArray& password);

/// The arrow key of a direction.
Qt::Key arrowFor(StepDirection direction);

} // namespace gloomveil::test
