#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace gloomveil {

/// What the catalogue says of one item picture: its description and the
/// numbers of the spells and armour drawn with it.
struct ItemDetailsRecord {
    QString Description;
    std::int32_t ManaCost = 0;
    std::int32_t ChargeSeconds = 0;
    std::int32_t DurationSeconds = 0;
    QString SpellKind; // "0": an attack spell
    std::int32_t SpellRate = 0;
    std::int32_t SpareNumber = 0;
    std::int32_t DefencePower = 0; // at 100% strength
    bool SpareFlag = false;

    friend bool operator==(const ItemDetailsRecord&, const ItemDetailsRecord&) = default;
};

/// The item catalogue by picture number. Sent once in bulk; later records
/// overwrite earlier ones and nothing is ever removed. A picture the
/// catalogue does not name reads as an empty record.
class ItemDetails {
public:
    const ItemDetailsRecord& at(int pictureNumber) const {
        const auto found = m_records.constFind(pictureNumber);
        return found == m_records.constEnd() ? m_empty : *found;
    }
    void set(int pictureNumber, const ItemDetailsRecord& record) {
        m_records.insert(pictureNumber, record);
    }
    bool contains(int pictureNumber) const { return m_records.contains(pictureNumber); }
    qsizetype size() const { return m_records.size(); }

private:
    QHash<int, ItemDetailsRecord> m_records;
    ItemDetailsRecord m_empty;
};

} // namespace gloomveil
