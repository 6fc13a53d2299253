#pragma once

#include "IgnoredValues.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace gloomveil {

/// One entry of a CONTACTS list: name "^" picture number "@" online text.
struct ContactEntry {
    QString name;
    qint32 pictureNumber = 0;
    QString online;

    friend bool operator==(const ContactEntry&, const ContactEntry&) = default;
};

/// The entries of a CONTACTS payload: the leading field up to the first "~"
/// is dropped, then each "~"-separated entry is read until the rest is
/// blank. The picture number is the entry's whole-number value. An entry
/// without "^" and "@" raises an error: nothing of the list is applied.
/// Entries beyond the contact table's rows are left out and named in
/// ignored (see IgnoredValues).
QList<ContactEntry> parseContactList(const QString& payload, QStringList* ignored = nullptr);

/// Contacts beyond the table's rows, left out and named in the information
/// list.
IgnoredValues ignoredContacts();

/// The name of an "owner@name" payload (CONTACT-ADD, CONTACT-DELETE). A
/// payload without "@" names nobody and raises an error.
QString contactNameOf(const QString& payload);

} // namespace gloomveil
