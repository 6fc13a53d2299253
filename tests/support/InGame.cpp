#include "InGame.h"

#include "ClientContext.h"
#include "GameModule.h"
#include "PeopleColumn.h"
#include "WorldState.h"
#include "frmClientMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace gloomveil::test {

frmGame* InGame::screen() const {
    return player.context->game().screen();
}

WorldState& InGame::world() const {
    return player.context->world();
}

bool InGame::settled() const {
    QPushButton* whereAmI = control<QPushButton>("cmdWhereAmI");
    return whereAmI && whereAmI->isEnabled();
}

QString InGame::location() const {
    QLabel* label = control<QLabel>("lblLocation");
    return label ? label->text() : QString();
}

QStringList InGame::people() const {
    QStringList names;
    if (!screen() || !screen()->peopleColumn())
        return names;
    for (int k = 0; k < 6; ++k)
        if (const QString name = screen()->peopleColumn()->lblRoomPlayer(k)->text();
            !name.isEmpty())
            names += name;
    return names;
}

GridCell InGame::cell() const {
    return gridCellOf({world().PlayerX, world().PlayerY});
}

bool InGame::enter() {
    QTest::mouseClick(player.main().cmdStartGame(), Qt::LeftButton);
    return eventually([&] { return screen() && screen()->isVisible() && settled(); });
}

bool InGame::step(Qt::Key key) {
    QTest::keyClick(screen(), key);
    return eventually([&] { return settled(); });
}

QString carriedAfterEntering(ServerFixture& server, const QByteArray& name,
                             const QByteArray& password) {
    auto client = server.client();
    if (!client->login(name, password))
        return {};
    // The login's wait may have taken the bulk texts already.
    if (!waitFor(
            [&] { return !client->commands().filter(QStringLiteral("STOCKDETAILS:")).isEmpty(); }))
        return {};
    for (const char* ack : {"#Started binary map:", "#Done binary map:", "#Started map:",
                            "#Done map:", "#Started stockdetails:", "#Done stock details:"})
        client->send(ack);
    client->send("WHEREAMI:");
    if (client->waitForCommand(QStringLiteral("ROOM-PEOPLE:")).isEmpty())
        return {};
    return client->commands().filter(QStringLiteral("ITEMS-CARRIED:")).value(0);
}

} // namespace gloomveil::test
