#pragma once

#include "GameScreenLink.h"

#include <QString>

#include <cstdint>

namespace gloomveil {

class CommandSender;
class ConversationPage;
class InformationList;
class UserDialogs;
struct WorldState;

/// Conversations with the non-player characters: the answer texts read on
/// arrival (ANSWERS), the Talk button, the topics (CONVERSATIONS) and the
/// character's words (CONVANSWERS) on the conversation page, choosing and
/// saying an answer, walking away, and the server's word on gold and items
/// the character took (GOLDSPENT, NOGOLD, ITEMGIVEN, NOITEM).
class ConversationController {
public:
    struct Needs {
        WorldState& world;
        CommandSender& sender;
        UserDialogs& dialogs;
        const LoadedScreen& screen;
        /// Where what the server sent outside the tables is reported.
        InformationList& infoList;
    };

    explicit ConversationController(Needs needs);

    /// The bulk text after "ANSWERS:".
    void readAnswers(const QString& text);

    /// cmdTalk: "TALKTO:" and the selected person's name.
    void talk();
    void onConversations(const QString& text);
    void onConvAnswers(const QString& text);
    void onGoldSpent(const QString& text);
    void onNoGold(const QString& text);
    void onItemGiven(const QString& text);
    void onNoItem(const QString& text);

    /// optChat(k) clicked.
    void chooseOption(int k);
    /// cmdConvNext.
    void say();
    /// cmdConvCancel: nothing is sent; back to the messages.
    void walkAway();
    /// The person talked to is gone: a conversation on the page ends as by
    /// Walk Away.
    void CancelConversation();

    std::int16_t SelectedAnswer() const { return m_selectedAnswer; }

private:
    /// The page in front, the game's other actions locked meanwhile.
    ConversationPage* openPage();

    Needs m_needs;
    std::int16_t m_selectedAnswer = -1;
};

} // namespace gloomveil
