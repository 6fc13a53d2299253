/*
 * Shows the chat window on one of its three panels. It hides the window, clears every on-show
 * flag, switches the panel and sets the matching flag, then keeps the window on top, places it and
 * shows it again.
 */
#include "ShowChatWindow.h"

#include "ChatPanelFlags.h"
#include "Twips.h"
#include "UserDialogs.h"
#include "frmChat.h"

namespace gloomveil {

void ShowChatWindow(frmChat& chat, ChatPanelFlags& flags, UserDialogs& dialogs, int left, int top,
                    const QString& type) {
    chat.hide();
    flags.clear();
    if (type == QLatin1String("PARTY")) {
        chat.ShowPartyChat();
        flags.PartyChatOnShow = true;
    } else if (type == QLatin1String("PERSONAL")) {
        chat.ShowPersonalChat();
        flags.PersonalChatOnShow = true;
    } else if (type == QLatin1String("CLAN")) {
        chat.ShowClanChat();
        flags.ClanChatOnShow = true;
    } else {
        dialogs.errorBox(QStringLiteral("ERROR IN CHAT WINDOW TYPE"));
        chat.ShowPersonalChat();
    }
    chat.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    chat.placeUsersPanel();
    chat.move(twipsToPixels(left), twipsToPixels(top));
    // Needed last: changing a window flag leaves the window hidden.
    chat.show();
}

} // namespace gloomveil
