#pragma once

#include <QString>

#include <functional>

namespace gloomveil {

struct PersonInfo;

/// What the session calls in other windows and subsystems. The composition
/// root fills these; one that is empty belongs to a part of the program that
/// is not built yet and is skipped.
struct LobbyHooks {
    // The image store and the display-mode layer.
    std::function<void(const QString& caption)> showDataWarehouse;
    std::function<void()> reconstructImages;
    std::function<void()> hideDataWarehouse;
    std::function<void()> setDisplayMode;
    std::function<void()> restoreDisplayMode;
    std::function<void()> updateWhatsNew;
    std::function<void()> showWhatsNew;
    /// The verified path of a signed picture; "" once the program has ended.
    std::function<QString(const QString& name)> loadResourcePicture;

    // The chat window.
    std::function<void()> resetChatForConnect;
    std::function<void(int leftTwips, int topTwips)> showPersonalChat;
    std::function<void()> hideChatWindow;
    std::function<void()> setChatWithLobby;
    std::function<void(const QString& name, bool online)> contactOnline;

    // Other windows.
    std::function<void(const PersonInfo& person)> showPersonInfo;
    std::function<void()> openPlayerDetails;
    std::function<void()> openNewUser;
    std::function<void()> unloadGameScreen;
};

} // namespace gloomveil
