#pragma once

#include "GameScreenLink.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace gloomveil {

class InformationList;
class frmGame;
struct WorldState;

/// The commands about the game screen as a whole: MSG (a line in the
/// scrolling messages), MODE-CHANGE (a person's mode in the room) and INUSE
/// (the server refuses the session and the client disconnects).
class ScreenCommands {
public:
    struct Parts {
        WorldState& world;
        InformationList& infoList;
        const LoadedScreen& screen;
        std::function<void()> disconnect; // as the lobby's Disconnect button
    };

    explicit ScreenCommands(Parts parts);

    void onMsg(const QString& text);
    /// The lines that came before the screen, handed to the screen that has
    /// just loaded, oldest first.
    void showWaitingLines(frmGame& screen);
    void onModeChange(const QString& text);
    void onInUse(const QString& text);

    /// Lines kept for a screen not loaded yet: the newest this many.
    static constexpr qsizetype MaxWaitingLines = 100;

private:
    Parts m_parts;
    QStringList m_waitingLines;
};

} // namespace gloomveil
