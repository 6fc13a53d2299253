#pragma once

#include <QString>

class QWidget;

namespace gloomveil::shooter {

/// What the shooter needs of the game screen it is played from: the gold
/// labels (the prize is added to the gold carried), the chat line it
/// empties when it closes, and the window its dialogs belong to. The game
/// module implements it; without a loaded screen the labels read empty and
/// the owner is the lobby.
class ShooterHost {
public:
    virtual ~ShooterHost() = default;
    virtual QString goldLabel() const = 0;
    virtual QString bankGoldLabel() const = 0;
    virtual void setGoldLabel(const QString& gold) = 0;
    virtual void clearChatLine() = 0;
    virtual QWidget* shooterOwner() = 0;
};

} // namespace gloomveil::shooter
