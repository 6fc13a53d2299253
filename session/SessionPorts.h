#pragma once

#include "AccountWindows.h"
#include "GameEntry.h"
#include "LobbyChat.h"

namespace gloomveil {

/// The ports by which the session reaches the modules above it. The
/// composition root plugs them once those modules exist; one left null is a
/// module not composed (a test of the session alone), and is skipped.
struct SessionPorts {
    LobbyChat* chat = nullptr;
    AccountWindows* accounts = nullptr;
    GameEntry* game = nullptr;
};

} // namespace gloomveil
