#include "MyDetails.h"

#include "RaisedError.h"

#include <QStringList>

namespace gloomveil {

namespace {

constexpr int FieldCount = 24;

} // namespace

MyDetails parseMyDetails(const QString& arguments) {
    // Fields 4 to 24 are not used; only their separators are required, so a
    // cut-off record is refused rather than half applied.
    const QStringList fields = arguments.split(QLatin1Char('~'));
    if (fields.size() <= FieldCount)
        throw RaisedError(9, QStringLiteral("MYDETAILS"), QStringLiteral("Subscript out of range"));
    return {fields.at(0).trimmed(), fields.at(1).trimmed(), fields.at(2).trimmed()};
}

} // namespace gloomveil
