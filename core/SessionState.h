#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace gloomveil {

/// The program-wide session state every subsystem shares. One instance lives
/// in the client core; flags start false.
struct SessionState {
    QString CurrentUserName;      // as typed at Connect; names the recording file
    QString CurrentUserNameUpper; // the client's identity in comparisons
    QString CurrentClanName;
    QString CurrentPartyName;
    std::int16_t PlayerPictureNumber = 0;
    std::int32_t ExperiencePoints = 0;
    /// Level-ups received since the program started; the game screen's level
    /// label shows it when the screen opens.
    std::int32_t LevelCounter = 0;
    /// Statistic points not yet spent: each level-up brings one.
    std::int16_t StatPoints = 0;
    /// Forename, surname, address lines 1 to 4, post code, e-mail, birthday,
    /// the country and the newsletter choice, for editing the details.
    QStringList MyPersonalDetails;
    QString ServerHost;
    bool SoundAvailable = false;
    bool CommandLogEnabled = false;
    bool SessionConnected = false;
    bool LoginAccepted = false;
    bool LoginFailed = false;
    bool ClosingDown = false;
    bool AbortPanelReveal = false;
    bool PlayerDead = false;
    /// The shop: open (the chat buttons do nothing and the map does not take
    /// the focus), its window active (steps are refused) and loaded (stock
    /// updates apply).
    bool ShopOpen = false;
    bool ShopWindowActive = false;
    bool ShopLoaded = false;
    bool RecordingActive = false;
    bool PlaybackActive = false;
    std::int16_t GameClockOffsetMinutes = 0;
    bool PlayerDetailsMode = false;
    double SavedScreenWidth = 0;
    double SavedScreenHeight = 0;
};

} // namespace gloomveil
