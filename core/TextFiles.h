#pragma once

#include <QString>
#include <QStringList>

namespace gloomveil {

/// Appends text and CR LF to the file, opening and closing it for this one
/// line as the logs and the recording file require. False when it cannot.
bool appendLine(const QString& path, const QString& text);

/// Replaces the file's content with nothing (creating it when missing).
bool truncateFile(const QString& path);

/// The file's lines, split at CR LF or LF; empty when the file is missing.
QStringList readLines(const QString& path);

/// Writes the text as the whole content of the file.
bool writeTextFile(const QString& path, const QString& text);

} // namespace gloomveil
