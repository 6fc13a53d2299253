/*
 * Builds the chat and contacts controllers from the client core's shared state, sender and dialogs
 * plus the social tables and chat window, and registers the handlers of both on one dispatcher.
 */
#include "SocialCommands.h"

#include "ClientCore.h"

namespace gloomveil {

SocialCommands::SocialCommands(ClientCore& core, SocialState& social, frmChat& chat,
                               const ConnectedPlayers& players, SocialHooks hooks)
    : m_chat({core.state(), social, chat, core.sender(), core.connection(), core.dialogs(),
              core.infoList(), players, hooks})
    , m_contacts(
          {core.state(), social, chat, core.sender(), core.dialogs(), hooks.mainWindowFrame}) {}

void SocialCommands::registerHandlers(Dispatcher& dispatcher) {
    m_chat.registerHandlers(dispatcher);
    m_contacts.registerHandlers(dispatcher);
}

} // namespace gloomveil
