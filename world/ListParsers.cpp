#include "ListParsers.h"

#include "Conversions.h"
#include "IgnoredValues.h"
#include "RaisedError.h"

#include <optional>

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

/// Calls take with each "~"-separated entry after the head of a list text,
/// in one pass: a list of a million entries costs a million steps, not a
/// million copies of what is left of it. A text with no "~" is a head alone.
template <typename Take> void forEachEntry(const QString& listText, Take take) {
    const qsizetype head = listText.indexOf(QLatin1Char('~'));
    if (head < 0)
        return;
    const QStringView all(listText);
    // The reading stops where only blanks are left.
    qsizetype end = all.size();
    while (end > head + 1 && all[end - 1].isSpace())
        --end;
    qsizetype from = head + 1;
    while (from < end) {
        const qsizetype tilde = all.indexOf(QLatin1Char('~'), from);
        if (tilde < 0) {
            take(all.mid(from));
            return;
        }
        take(all.mid(from, tilde - from));
        from = tilde + 1;
    }
}

/// What a carried list holds, as the information list names it; empty for a
/// hand.
QString carriedListName(CarriedPlace place) {
    switch (place) {
    case CarriedPlace::Weapons:
        return QStringLiteral("weapons");
    case CarriedPlace::Spells:
        return QStringLiteral("spells");
    case CarriedPlace::Backpack:
        return QStringLiteral("backpack items");
    case CarriedPlace::LeftHand:
    case CarriedPlace::RightHand:
    case CarriedPlace::NoHand:
        break;
    }
    return {};
}

IgnoredValues beyondTheList(const QString& what, int room) {
    return IgnoredValues(QStringLiteral("%1 beyond the list's %2").arg(what).arg(room));
}

/// The line naming one entry a full list had no row for.
QStringList noRowFor(const QString& what, int room, const QString& name, const QString& keyword) {
    IgnoredValues beyond = beyondTheList(what, room);
    beyond.add(name);
    return beyond.lines(keyword);
}

/// Rows read for a list of fixed room: kept while there is room, named as
/// ignored beyond it.
template <typename Row> struct CappedRows {
    CappedRows(int room, const QString& what)
        : room(room)
        , beyond(beyondTheList(what, room)) {}

    void add(const Row& row, QStringView name) {
        if (rows.size() < room)
            rows.append(row);
        else
            beyond.add(name);
    }

    int room;
    QList<Row> rows;
    IgnoredValues beyond;
};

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

CarriedItemsUpdate applyItemsCarried(GameLists& lists, const QString& arguments,
                                     const QString& goldLabel) {
    lists.CarriedWeapons.reset();
    lists.BackpackItems.reset();
    lists.CarriedSpells.reset();
    // Every entry is read before anything is filed, so a bad one leaves the
    // lists emptied; only what the lists have room for is kept meanwhile.
    constexpr int Room = CarriedItemList::capacity;
    CappedRows<ItemRecord> weapons(Room, carriedListName(CarriedPlace::Weapons));
    CappedRows<ItemRecord> backpack(Room, carriedListName(CarriedPlace::Backpack));
    CappedRows<ItemRecord> spells(Room, carriedListName(CarriedPlace::Spells));
    CappedRows<ItemRecord> gold(MostGoldEntries, QStringLiteral("gold entries"));
    std::optional<ItemRecord> left;
    std::optional<ItemRecord> right;
    IgnoredValues noHand(QStringLiteral("hands outside 1 to 2"));
    forEachEntry(beforeTrailer(arguments), [&](QStringView entry) {
        ItemRecord item = parseCarriedItem(entry.toString());
        if (item.sItemType == QLatin1String("GOLD")) {
            gold.add(item, item.sText);
            return;
        }
        switch (carriedPlace(item)) {
        case CarriedPlace::LeftHand:
            left = std::move(item);
            break;
        case CarriedPlace::RightHand:
            right = std::move(item);
            break;
        case CarriedPlace::NoHand:
            noHand.add(item.sWearing);
            break;
        case CarriedPlace::Weapons:
            weapons.add(item, item.sText);
            break;
        case CarriedPlace::Spells:
            spells.add(item, item.sText);
            break;
        case CarriedPlace::Backpack:
            backpack.add(item, item.sText);
            break;
        }
    });

    CarriedItemsUpdate update{goldLabel, {}, {}};
    for (const ItemRecord& item : gold.rows) {
        update.goldLabel = addGold(update.goldLabel, item.sItemDescription);
        update.outbound.append(QStringLiteral("DELETE-GOLD:") + item.sText);
    }
    for (const auto* list : {&weapons, &backpack, &spells})
        for (const ItemRecord& item : list->rows)
            fileCarriedItem(lists, item);
    for (const std::optional<ItemRecord>& held : {left, right})
        if (held)
            fileCarriedItem(lists, *held);
    const QString keyword = QStringLiteral("ITEMS-CARRIED");
    for (const IgnoredValues* ignored :
         {&weapons.beyond, &backpack.beyond, &spells.beyond, &gold.beyond, &noHand})
        update.ignored += ignored->lines(keyword);
    return update;
}

QStringList applyRoomItems(GameLists& lists, const QString& arguments, const QString& keyword) {
    lists.RoomItems.reset();
    CappedRows<RoomItemRecord> items(RoomItemList::capacity, QStringLiteral("room items"));
    forEachEntry(beforeTrailer(arguments), [&items](QStringView entry) {
        const RoomItemRecord item = parseRoomItem(entry.toString());
        items.add(item, item.sText);
    });
    lists.RoomItems.rows = items.rows;
    return items.beyond.lines(keyword);
}

QStringList applyRoomPeople(GameLists& lists, const QString& arguments, const QString& keyword) {
    lists.RoomPeople.reset();
    // Hidden people take no row.
    CappedRows<PersonRecord> people(PeopleList::capacity, QStringLiteral("people"));
    forEachEntry(arguments, [&people](QStringView entry) {
        const PersonRecord person = parsePerson(entry.toString());
        if (person.iHidden == QLatin1String("0"))
            people.add(person, person.sUserName);
    });
    lists.RoomPeople.rows = people.rows;
    return people.beyond.lines(keyword);
}

bool applyArrived(GameLists& lists, const QString& arguments, QStringList* ignored) {
    const PersonRecord person = parseArrivedPerson(arguments);
    if (person.iHidden != QLatin1String("0"))
        return false;
    if (lists.RoomPeople.append(person))
        return true;
    if (ignored)
        *ignored += noRowFor(QStringLiteral("people"), PeopleList::capacity, person.sUserName,
                             QStringLiteral("ARRIVED"));
    return false;
}

QStringList fileCarriedItemOrReport(GameLists& lists, const ItemRecord& item,
                                    const QString& keyword) {
    if (fileCarriedItem(lists, item))
        return {};
    const QString what = carriedListName(carriedPlace(item));
    // An item for neither hand is no row of a list.
    if (what.isEmpty())
        return {};
    return noRowFor(what, CarriedItemList::capacity, item.sText, keyword);
}

QStringList appendRoomItemOrReport(GameLists& lists, const RoomItemRecord& item,
                                   const QString& keyword) {
    if (lists.RoomItems.append(item))
        return {};
    return noRowFor(QStringLiteral("room items"), RoomItemList::capacity, item.sText, keyword);
}

PersonRemoval applyDeparted(GameLists& lists, const QString& arguments) {
    return removeUserFromList(lists, arguments);
}

} // namespace gloomveil
