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
    GridCell cell() const;

    /// Presses Start Game and waits for the screen with the room's people.
    bool enter();
    /// One step with an arrow key, then the server's answer.
    bool step(Qt::Key key);
};

/// A hand-made client logs in, acknowledges the bulk texts as the client
/// does, enters the world and gives the ITEMS-CARRIED it got; empty when
/// anything on the way failed.
QString carriedAfterEntering(ServerFixture& server, const QByteArray& name,
                             const QByteArray& password);

} // namespace gloomveil::test
