#pragma once

namespace gloomveil {

/// What the lobby's Start Game asks of the game layer: load the game screen,
/// ask the server where the player is, and show it over the lobby. Declared
/// here, implemented by the game module, plugged in by the composition root.
class GameEntry {
public:
    virtual ~GameEntry() = default;

    /// Loads the game screen, presses its "where am I" button and shows it
    /// with the lobby's frame, the player's level and name.
    virtual void enterGame() = 0;
    /// Whether the game screen is loaded.
    virtual bool isGameScreenLoaded() const = 0;
};

} // namespace gloomveil
