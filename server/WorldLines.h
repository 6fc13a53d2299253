#pragma once

#include "World.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace gloomveil::server {

// How every file of the world folder is read: text lines, "#" comments,
// fields separated by "|"; a fault names the line and the reason.

/// The characters that separate fields in the lists and map texts on the
/// wire; none may occur inside a text the world gives the client.
const QString& separators();

/// A line with its number, as the readers see it.
struct Line {
    int number = 0;
    QString text;
};

/// The lines that are not blank and not comments ("#" first).
QList<Line> contentLines(const QString& text);
/// "line N: reason" in error; false.
bool fail(QString* error, int line, const QString& reason);
/// The "|"-separated fields of a line, trimmed; nothing unless there are
/// exactly count of them.
std::optional<QStringList> fieldsOf(const Line& line, int count, QString* error);
/// A whole number from low to high; nothing otherwise.
std::optional<int> numberIn(const QString& text, int low, int high);
/// Why a text cannot be shown by the client as written, or nothing.
std::optional<QString> textProblem(const QString& text, int longest, bool graveAllowed);
/// A position a player can stand on.
bool walkablePosition(const World& world, const QString& text, const Line& line, Position* out,
                      QString* error);

} // namespace gloomveil::server
