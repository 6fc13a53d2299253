/*
 * Builds and wires the social subsystem: one chat window, a chat controller, a contacts controller
 * and two group controllers (clan and party), all sharing the module's SocialState and the core's
 * services. The window is made first because every controller takes it by reference. The command
 * table is registered last because it dereferences all four controllers. Inbound server commands
 * reach the controllers through the core dispatcher, while the LobbyChat methods let the session
 * reset, show, hide and steer the window. Teardown releases the controllers before the window.
 */
#include "SocialModule.h"

#include "ChatSessions.h"
#include "ClientCore.h"
#include "ShowChatWindow.h"
#include "frmChat.h"

namespace gloomveil {

SocialModule::SocialModule(Needs needs)
    : m_core(needs.core)
    , m_players(needs.players) {
    ClientCore& core = m_core;
    // The picture source is moved into the window, so the Needs passed in no longer holds it
    // afterwards.
    m_window = std::make_unique<frmChat>(m_state, m_players, core.state(), core.dialogs(),
                                         std::move(needs.smallPictures));
    // m_gameScreen is a member of the module and is handed to the chat and group controllers
    // alongside the window they all drive.
    m_chat = std::make_unique<ChatController>(ChatController::Parts{
        core.state(), m_state, *m_window, core.sender(), core.connection(), core.dialogs(),
        core.infoList(), m_players, m_gameScreen, needs.playSound});
    m_contacts = std::make_unique<ContactsController>(
        ContactsController::Parts{core.state(), m_state, *m_window, core.sender(), core.dialogs(),
                                  needs.mainWindow, core.infoList()});
    // Clan and party controllers differ only in their GroupKind. The lambda captures by reference
    // and is used only within this constructor.
    const auto group = [&](GroupKind kind) {
        return std::make_unique<GroupController>(
            GroupController::Parts{kind, core.state(), m_state, *m_window, core.sender(),
                                   core.dialogs(), core.infoList(), m_gameScreen});
    };
    m_clan = group(GroupKind::Clan);
    m_party = group(GroupKind::Party);
    // Must stay after the four controllers are built, since it dereferences each of them.
    registerCommands();
}

SocialModule::~SocialModule() {
    // The controllers go before the window they drive.
    m_party.reset();
    // The resets run in reverse of declaration order, which default destruction would also use;
    // written out, the order no longer hangs on how the fields are declared.
    m_clan.reset();
    m_contacts.reset();
    m_chat.reset();
    m_window.reset();
}

void SocialModule::registerCommands() {
    ChatController& chat = *m_chat;
    ContactsController& contacts = *m_contacts;
    GroupController& clan = *m_clan;
    GroupController& party = *m_party;
    // The clan and party blocks map to the same GroupController methods. Which group a command
    // affects is decided only by the instance it is bound to, clan or party.
    m_core.dispatcher().registerCommands({
        // chat lines and requests
        {"CHATFROM", handlerOf(chat, &ChatController::onChatFrom)},
        {"CHATFROM-LOBBY", handlerOf(chat, &ChatController::onChatFromLobby)},
        {"PECHAT", handlerOf(chat, &ChatController::onPersonalLine)},
        {"CLCHAT", handlerOf(chat, &ChatController::onClanLine)},
        {"PACHAT", handlerOf(chat, &ChatController::onPartyLine)},
        {"MESSAGE", handlerOf(chat, &ChatController::onMessage)},
        {"CHAT-REQUEST", handlerOf(chat, &ChatController::onChatRequest)},
        {"CHAT-REQUEST-ANSWER", handlerOf(chat, &ChatController::onChatRequestAnswer)},
        // contacts
        {"CONTACTS", handlerOf(contacts, &ContactsController::onContacts)},
        {"CONTACT-ADD", handlerOf(contacts, &ContactsController::onContactAdd)},
        {"CONTACT-DELETE", handlerOf(contacts, &ContactsController::onContactDelete)},
        // clans
        {"MYCLAN", handlerOf(clan, &GroupController::onMyGroup)},
        {"CLANINVITE", handlerOf(clan, &GroupController::onInvite)},
        {"CLANJOIN", handlerOf(clan, &GroupController::onJoin)},
        {"CLANDECLINE", handlerOf(clan, &GroupController::onDecline)},
        {"CLANKICK", handlerOf(clan, &GroupController::onKick)},
        {"CLANLEAVE", handlerOf(clan, &GroupController::onLeave)},
        {"CLANLEAVEFAIL", handlerOf(clan, &GroupController::onLeaveFail)},
        // parties
        {"MYPARTY", handlerOf(party, &GroupController::onMyGroup)},
        {"PARTYINVITE", handlerOf(party, &GroupController::onInvite)},
        {"PARTYJOIN", handlerOf(party, &GroupController::onJoin)},
        {"PARTYDECLINE", handlerOf(party, &GroupController::onDecline)},
        {"PARTYKICK", handlerOf(party, &GroupController::onKick)},
        {"PARTYLEAVE", handlerOf(party, &GroupController::onLeave)},
        {"PARTYLEAVEFAIL", handlerOf(party, &GroupController::onLeaveFail)},
    });
}

void SocialModule::resetForConnect() {
    // Clears the state tables first, then the controllers' own views of them: the contacts
    // selection and both group panels.
    m_state.resetForConnect();
    m_contacts->clearSelection();
    m_clan->resetPanel();
    m_party->resetPanel();
}

void SocialModule::sessionEnded() {
    // Nothing of the session that ended stays on show; the next login fills
    // the window afresh.
    resetForConnect();
    // Called after the reset rather than before it, so it runs against the emptied tables.
    m_contacts->DisplayContacts(0);
}

void SocialModule::showPersonal(int leftTwips, int topTwips) {
    // Placement and panel choice are left to ShowChatWindow, which also receives the panel flags
    // and the dialogs.
    ShowChatWindow(*m_window, m_state.panels(), m_core.dialogs(), leftTwips, topTwips,
                   QStringLiteral("PERSONAL"));
}

void SocialModule::showAsItStands() {
    // Shows the window with whichever panel it last showed; nothing is chosen or placed.
    m_window->show();
}

void SocialModule::hide() {
    m_window->hide();
}

void SocialModule::hideAndClearPanels() {
    // The panel flags are cleared before the window hides.
    m_state.panels().clear();
    m_window->hide();
}

void SocialModule::chatWithLobby() {
    // Goes through setChatWith, so the lobby's transcript is loaded just as when the player picks
    // it from the list.
    m_window->setChatWith(QString::fromLatin1(ChatSessions::LobbyName));
}

void SocialModule::contactOnline(const QString& name, bool online) {
    // Passed straight to the contacts controller.
    m_contacts->UpdateContacts(name, online);
}

} // namespace gloomveil
