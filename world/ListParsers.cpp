#include "ListParsers.h"

#include "Conversions.h"
#include "RaisedError.h"

namespace gloomveil {

namespace {

const QString kSource = QStringLiteral("GameLists");

RaisedError malformed(const QString& what) {
    return RaisedError(5, kSource, QStringLiteral("Invalid procedure call or argument: ") + what);
}

std::int32_t long32(const QString& field) {
    if (!isNumericValue(field))
        throw typeMismatchError(kSource);
    return ToLong(field);
}

std::int16_t short16(const QString& field) {
    if (!isNumericValue(field))
        throw typeMismatchError(kSource);
    return ToInteger(field);
}

bool flag(const QString& field) {
    const QString text = field.trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (!isNumericValue(text))
        throw typeMismatchError(kSource);
    return ToDouble(text) != 0.0;
}

QString flagText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

/// The person's fields with the dead flag left as received.
PersonRecord personFields(const QString& entry) {
    static const QString separators = QStringLiteral("^@|_+}}");
    const QStringList f = fieldsBetween(entry, separators);
    PersonRecord person;
    person.sUserName = f.at(0);
    person.lClass = QString::number(long32(f.at(1)));
    person.bIsPlayerDead = f.at(2);
    person.iPlayerLevel = IntegerToText(short16(f.at(3)));
    person.iMode = IntegerToText(short16(f.at(4)));
    person.iHidden = IntegerToText(short16(f.at(5)));
    person.sIsAI = f.at(6);
    person.sTalkative = f.at(7);
    return person;
}

/// The argument up to the first "^"; the trailer after it is not ours. A
/// command that lost its "^" keeps all of its text.
QString beforeTrailer(const QString& arguments) {
    const qsizetype cut = arguments.indexOf(QLatin1Char('^'));
    return cut < 0 ? arguments : arguments.left(cut);
}

} // namespace

/// Splits an entry at its separators in grammar order: each field runs from
/// its separator to the first next separator in what is left; the last field
/// runs to the end.
QStringList fieldsBetween(const QString& entry, QStringView separators) {
    QStringList fields;
    QString rest = entry;
    for (const QChar separator : separators) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0)
            throw malformed(QStringLiteral("an entry lacks \"") + separator + QLatin1Char('"'));
        fields.append(rest.left(at));
        rest = rest.mid(at + 1);
    }
    fields.append(rest);
    return fields;
}

ItemRecord parseCarriedItem(const QString& entry) {
    static const QString separators = QStringLiteral("|@!\u00AC%+$");
    const QStringList f = fieldsBetween(entry, separators);
    ItemRecord item;
    item.sNumber = f.at(0);
    item.sText = f.at(1);
    item.sItemType = f.at(2);
    item.sItemDescription = f.at(3);
    item.sWearing = f.at(4);
    item.sStateOfRepair = f.at(5);
    item.sPower = f.at(6);
    item.iLevel = ToInteger(f.at(7));
    return item;
}

RoomItemRecord parseRoomItem(const QString& entry) {
    static const QString separators = QStringLiteral("|@!$");
    const QStringList f = fieldsBetween(entry, separators);
    return RoomItemRecord{f.at(0), f.at(1), f.at(2), f.at(3), f.at(4)};
}

PersonRecord parsePerson(const QString& entry) {
    PersonRecord person = personFields(entry);
    person.bIsPlayerDead = flagText(flag(person.bIsPlayerDead));
    return person;
}

PersonRecord parseArrivedPerson(const QString& entry) {
    PersonRecord person = personFields(entry);
    person.bIsPlayerDead = flagText(false);
    return person;
}

QStringList listEntries(const QString& listText) {
    QStringList entries;
    const qsizetype head = listText.indexOf(QLatin1Char('~'));
    if (head < 0)
        return entries;
    QString text = listText.mid(head + 1);
    // Each pass takes at least one character off the text.
    while (!text.trimmed().isEmpty()) {
        const qsizetype end = text.indexOf(QLatin1Char('~'));
        if (end < 0) {
            entries.append(text);
            break;
        }
        entries.append(text.left(end));
        text = text.mid(end + 1);
    }
    return entries;
}

CarriedItemsUpdate applyItemsCarried(GameLists& lists, const QString& arguments,
                                     const QString& goldLabel) {
    lists.CarriedWeapons.reset();
    lists.BackpackItems.reset();
    lists.CarriedSpells.reset();
    QList<ItemRecord> items;
    for (const QString& entry : listEntries(beforeTrailer(arguments)))
        items.append(parseCarriedItem(entry));

    CarriedItemsUpdate update{goldLabel, {}};
    for (const ItemRecord& item : items) {
        if (item.sItemType == QLatin1String("GOLD")) {
            update.goldLabel = addGold(update.goldLabel, item.sItemDescription);
            update.outbound.append(QStringLiteral("DELETE-GOLD:") + item.sText);
            continue;
        }
        fileCarriedItem(lists, item);
    }
    return update;
}

void applyRoomItems(GameLists& lists, const QString& arguments) {
    lists.RoomItems.reset();
    QList<RoomItemRecord> items;
    for (const QString& entry : listEntries(beforeTrailer(arguments)))
        items.append(parseRoomItem(entry));
    for (const RoomItemRecord& item : items)
        lists.RoomItems.append(item);
}

void applyRoomPeople(GameLists& lists, const QString& arguments) {
    lists.RoomPeople.reset();
    QList<PersonRecord> people;
    for (const QString& entry : listEntries(arguments))
        people.append(parsePerson(entry));
    for (const PersonRecord& person : people) {
        if (person.iHidden == QLatin1String("0"))
            lists.RoomPeople.append(person);
    }
}

bool applyArrived(GameLists& lists, const QString& arguments) {
    const PersonRecord person = parseArrivedPerson(arguments);
    return person.iHidden == QLatin1String("0") && lists.RoomPeople.append(person);
}

PersonRemoval applyDeparted(GameLists& lists, const QString& arguments) {
    return removeUserFromList(lists, arguments);
}

} // namespace gloomveil
