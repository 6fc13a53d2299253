#pragma once

#include <QDateTime>
#include <QString>

namespace gloomveil {

/// The game world's time: the local time moved by the server's offset.
QDateTime gameClock(const QDateTime& now, int offsetMinutes);

/// The clock's caption: 12-hour, with minutes, "03:07 PM".
QString gameClockCaption(const QDateTime& clock);

/// The image-store picture of the hour: "T" and the hour 0 to 23, no
/// leading zero.
QString gameClockPicture(const QDateTime& clock);

} // namespace gloomveil
