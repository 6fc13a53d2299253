#pragma once

#include "GameScreenLink.h"

#include <QString>

#include <functional>

namespace gloomveil {

class InformationList;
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
    void onModeChange(const QString& text);
    void onInUse(const QString& text);

private:
    Parts m_parts;
};

} // namespace gloomveil
