/*
 * Builds the character subsystem from the shared core, session and lobby chat. The sign-up
 * controller comes first, since the new-user flow's services hold a reference to it. Then come the
 * flow and the handler for the server's new-user reply, and last both inbound commands are entered
 * in the core dispatcher. The lambdas capture the session, core and chat by reference, so those
 * objects must outlive this module.
 */
#include "CharacterModule.h"

#include "ClientCore.h"
#include "GenericCommands.h"
#include "InternetCheck.h"
#include "LobbyChat.h"
#include "MyDetails.h"
#include "ResourcePictures.h"
#include "SessionModule.h"
#include "StatisticsRoll.h"
#include "StatusLamp.h"
#include "frmClientMain.h"
#include "frmDataWarehouse.h"
#include "frmPlayerInfo.h"

namespace gloomveil {

CharacterModule::CharacterModule(Needs needs)
    : m_core(needs.core)
    , m_session(needs.session) {
    ClientCore& core = m_core;
    SessionModule& session = m_session;
    LobbyChat& chat = needs.chat;
    m_signUp = std::make_unique<SignUpController>(core, *session.mainWindow().LED1(),
                                                  needs.connectAttemptMs);
    m_newUser = std::make_unique<NewUserFlow>(NewUserFlow::Parts{
        frmNewUser::Services{
            core, session.mainWindow(), needs.motion, *m_signUp,
            [&session](const QString& name) {
                // Pictures and portraits are looked up through the session on each call, but the
                // misc picture 2 is fetched once, here at construction.
                return session.pictures().LoadResourcePicture(name);
            },
            [&session](int n) { return session.imageStore().imgSmall.picture(n); },
            session.imageStore().imgMisc.picture(2), needs.playSound, programRandom(),
            [&core] {
                // Evaluated whenever the flow asks, so it sees the connection state and server
                // host of that moment.
                return CheckConnection3(core.connection().isConnected(), core.state().ServerHost);
            }},
        [&chat] { chat.hideAndClearPanels(); },
        [&chat](int left, int top) {
            chat.showPersonal(left, top);
        }});
    m_newUserCommands = std::make_unique<NewUserCommands>(
        NewUserCommands::Parts{core.state(), core.infoList(), session.mainWindow(), [&session] {
                                   session.flow().Disconnect();
                               }});
    // Must come after m_newUserCommands is made, because the table binds a handler to it.
    registerCommands();
}

CharacterModule::~CharacterModule() = default;

void CharacterModule::registerCommands() {
    m_core.dispatcher().registerCommands({
        {"NEWUSERADDED", handlerOf(*m_newUserCommands, &NewUserCommands::onNewUserAdded)},
        {"MYDETAILS", handlerOf(*this, &CharacterModule::onMyDetails)},
    });
}

void CharacterModule::onMyDetails(const QString& text) {
    // Only the class and race of the parsed details reach the lobby panel.
    const MyDetails details = parseMyDetails(commandArguments(text));
    m_session.playerDetails().showClassAndRace(details.className, details.race);
}

void CharacterModule::openNewUser() {
    m_newUser->openNewUser();
}

void CharacterModule::openPlayerDetails() {
    m_newUser->openPlayerDetails();
}

void CharacterModule::showPersonInfo(const PersonInfo& person) {
    frmClientMain& main = m_session.mainWindow();
    frmPlayerInfo info(
        [this](const QString& name) { return m_session.pictures().LoadResourcePicture(name); },
        &main);
    info.fill(person);
    // Centred on the game screen when it is up, else on the lobby.
    const GameScreen* game = m_core.gameScreen().get();
    // A null game screen means no game is up, which selects the lobby window's frame.
    info.centreOn(game ? game->frame() : main.frameGeometry());
    // Runs modally; the window lives on the stack and is gone once exec returns.
    info.exec();
}

} // namespace gloomveil
