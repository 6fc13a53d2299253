/*
 * Parses the CONTACTS and single-contact payloads into names and entries. A malformed entry
 * throws, so no part of a list is applied. Entries beyond the table's capacity are collected in
 * IgnoredValues, and parseContactList hands them back as lines only when asked.
 */
#include "ContactRules.h"

#include "Contacts.h"
#include "Conversions.h"
#include "IgnoredValues.h"
#include "RaisedError.h"

namespace gloomveil {

namespace {

ContactEntry parseEntry(const QString& entry) {
    const qsizetype caret = entry.indexOf(QLatin1Char('^'));
    // '@' is searched only after the caret, so "Ann^12@On" gives name "Ann", picture ToLong("12")
    // and online "On".
    const qsizetype at = caret < 0 ? -1 : entry.indexOf(QLatin1Char('@'), caret + 1);
    if (at < 0)
        throw RaisedError(5, QStringLiteral("Contacts"),
                          QStringLiteral("Contact entry without picture or status"));
    return {entry.left(caret), ToLong(entry.mid(caret + 1, at - caret - 1)), entry.mid(at + 1)};
}

} // namespace

IgnoredValues ignoredContacts() {
    return IgnoredValues(QStringLiteral("contacts beyond the list's %1").arg(Contacts::Capacity));
}

QList<ContactEntry> parseContactList(const QString& payload, QStringList* ignored) {
    QList<ContactEntry> entries;
    IgnoredValues beyond = ignoredContacts();
    const QStringView all(payload);
    const qsizetype first = all.indexOf(QLatin1Char('~'));
    // Without a '~' the whole payload is read as entries.
    qsizetype from = first < 0 ? 0 : first + 1;
    // The reading stops where only blanks are left; one pass over the text.
    qsizetype end = all.size();
    // Trailing blanks are not read as another entry.
    while (end > from && all[end - 1].isSpace())
        --end;
    while (from < end) {
        qsizetype tilde = all.indexOf(QLatin1Char('~'), from);
        if (tilde < 0)
            tilde = all.size();
        // Every entry is read, so a bad one refuses the list as before; the
        // table keeps the first Capacity.
        const ContactEntry entry = parseEntry(all.mid(from, tilde - from).toString());
        // Entries past Capacity are still parsed, so a bad one among them refuses the list as
        // well.
        if (entries.size() < Contacts::Capacity)
            entries.append(entry);
        else
            beyond.add(entry.name);
        from = tilde + 1;
    }
    if (ignored)
        *ignored += beyond.lines(QStringLiteral("CONTACTS"));
    return entries;
}

QString contactNameOf(const QString& payload) {
    const qsizetype at = payload.indexOf(QLatin1Char('@'));
    if (at < 0)
        throw RaisedError(5, QStringLiteral("Contacts"), QStringLiteral("No contact name"));
    // The name is everything after the first '@'.
    return payload.mid(at + 1);
}

} // namespace gloomveil
