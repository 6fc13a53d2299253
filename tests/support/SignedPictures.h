#pragma once

#include <QString>
#include <QStringList>

namespace gloomveil::test {

class TempHome;

/// Gives a temporary program folder the test program's key pair and the
/// signed pictures the start-up loads (bg3, the 52 small portraits, the
/// portraits), so a client started there passes its verification.
void addSignedStartupPictures(const TempHome& home);

/// Signs one more picture (a small JPEG) under Resources/NAME.jpg.
void addSignedPicture(const TempHome& home, const QString& name);

} // namespace gloomveil::test
