#pragma once

#include <QString>

namespace gloomveil {

class UserDialogs;
class frmChat;
struct ChatPanelFlags;

/// Opens the chat window at left, top (twips) on the panel named by type:
/// "PERSONAL", "CLAN" or "PARTY". Any other type is reported and opens the
/// personal panel without marking it on show.
void ShowChatWindow(frmChat& chat, ChatPanelFlags& flags, UserDialogs& dialogs, int left, int top,
                    const QString& type);

} // namespace gloomveil
