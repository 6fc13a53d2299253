#include "GameClock.h"

#include <QLocale>

namespace gloomveil {

QDateTime gameClock(const QDateTime& now, int offsetMinutes) {
    return now.addSecs(static_cast<qint64>(offsetMinutes) * 60);
}

QString gameClockCaption(const QDateTime& clock) {
    // The C locale writes AM and PM whatever the player's language.
    return QLocale::c().toString(clock.time(), QStringLiteral("hh:mm AP"));
}

QString gameClockPicture(const QDateTime& clock) {
    return QStringLiteral("T") + QString::number(clock.time().hour());
}

} // namespace gloomveil
