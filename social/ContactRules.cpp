#include "ContactRules.h"

#include "Conversions.h"
#include "RaisedError.h"

namespace gloomveil {

namespace {

ContactEntry parseEntry(const QString& entry) {
    const qsizetype caret = entry.indexOf(QLatin1Char('^'));
    const qsizetype at = caret < 0 ? -1 : entry.indexOf(QLatin1Char('@'), caret + 1);
    if (at < 0)
        throw RaisedError(5, QStringLiteral("Contacts"),
                          QStringLiteral("Contact entry without picture or status"));
    return {entry.left(caret), ToLong(entry.mid(caret + 1, at - caret - 1)), entry.mid(at + 1)};
}

} // namespace

QList<ContactEntry> parseContactList(const QString& payload) {
    QList<ContactEntry> entries;
    QString list = payload;
    const qsizetype first = list.indexOf(QLatin1Char('~'));
    if (first >= 0)
        list = list.mid(first + 1);
    while (!TrimOrEmpty(list).isEmpty()) {
        const qsizetype tilde = list.indexOf(QLatin1Char('~'));
        entries.append(parseEntry(tilde < 0 ? list : list.left(tilde)));
        list = tilde < 0 ? QString() : list.mid(tilde + 1);
    }
    return entries;
}

QString contactNameOf(const QString& payload) {
    const qsizetype at = payload.indexOf(QLatin1Char('@'));
    if (at < 0)
        throw RaisedError(5, QStringLiteral("Contacts"), QStringLiteral("No contact name"));
    return payload.mid(at + 1);
}

} // namespace gloomveil
