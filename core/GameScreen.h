#pragma once

#include "PortLink.h"

#include <QRect>

namespace gloomveil {

/// The game screen as the layers below the game layer see it. The game layer
/// implements it and attaches it to the `GameScreenLink` while the screen is
/// loaded; until then there is no game screen, and each caller says what it
/// does without one.
class GameScreen {
public:
    virtual ~GameScreen() = default;

    /// The screen's frame in pixels: dialogs are centred on it.
    virtual QRect frame() const = 0;
    /// Greys Quit out while a message dialog is up. False when Quit was
    /// greyed out already, so there is nothing to give back.
    virtual bool lockQuit() = 0;
    /// Gives Quit back after `lockQuit` returned true.
    virtual void unlockQuit() = 0;
    /// Disconnect: the screen is closed and detaches itself.
    virtual void unload() = 0;
};

/// Where lower layers find the game screen: handed to them at construction,
/// attached by the game layer while the screen is loaded.
using GameScreenLink = PortLink<GameScreen>;

} // namespace gloomveil
