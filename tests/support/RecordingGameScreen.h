#pragma once

#include "GameScreen.h"

namespace gloomveil::test {

/// A game screen that only keeps what it was asked, for the layers below
/// the game layer: whether Quit is usable and whether it was unloaded.
class RecordingGameScreen : public GameScreen {
public:
    QRect frame() const override { return frameRect; }
    bool lockQuit() override {
        if (!quitEnabled)
            return false;
        quitEnabled = false;
        return true;
    }
    void unlockQuit() override { quitEnabled = true; }
    void unload() override { ++unloads; }

    QRect frameRect{100, 100, 800, 600};
    bool quitEnabled = true;
    int unloads = 0;
};

} // namespace gloomveil::test
