// What the fuzz entries share: the application they run in and the
// dictionary's line format.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

namespace gloomveil::fuzz {

/// The application every entry runs in, created at the first call with the
/// windows offscreen; a test program's own application is used as it is.
void ensureApplication();

/// A libFuzzer dictionary: each entry quoted on a line of its own, bytes
/// outside printable ASCII escaped, duplicates left out, in sorted order so
/// that the file only changes when the tables do.
QByteArray dictionaryText(QByteArrayList entries);

/// The file name of a keyword's seed: "keyword-" and the first twelve hex
/// digits of the keyword's SHA-1 (the keyword itself is the file's content).
QString seedName(const QByteArray& keyword);

// The long-lived state of each entry, dropped by releaseTargets().
void releaseClient();
void releaseServer();

} // namespace gloomveil::fuzz
