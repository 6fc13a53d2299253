#pragma once

#include <QString>

namespace gloomveil {

/// One person in the player's room. Every field is kept as text; the numbers
/// and the flag are checked as such when parsed, so the text is their
/// canonical form ("True"/"False" for the flag).
struct PersonRecord {
    QString sUserName;     ///< matched without regard to case when removing
    QString lClass;        ///< picture number of the small portrait; the slot's tag
    QString bIsPlayerDead; ///< "True" shows a skull over the person
    QString iPlayerLevel;
    QString iMode;
    QString iHidden; ///< nonzero: never listed
    QString sIsAI;
    QString sTalkative;

    bool operator==(const PersonRecord&) const = default;
};

} // namespace gloomveil
