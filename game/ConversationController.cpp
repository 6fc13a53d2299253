/*
 * Runs conversations with the non-player characters. openPage brings the conversation tab forward,
 * locks the game's other actions, forgets any chosen answer and hides every choice. The topics and
 * the character's words then fill the choices. chooseOption records a choice and enables Say, and
 * say() sends that choice's tag with "GETANSWER:". walkAway and CancelConversation send nothing
 * and go back to tab 0. The gold and item reports adjust the gold label and the carried lists.
 * Parser lines that fit no table go to the information list.
 */
#include "ConversationController.h"

#include "BankRules.h"
#include "CarriedPages.h"
#include "CommandSender.h"
#include "ConversationPage.h"
#include "ConversationTexts.h"
#include "GenericCommands.h"
#include "InformationList.h"
#include "PeopleColumn.h"
#include "UserDialogs.h"
#include "WorldState.h"
#include "frmGame.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace gloomveil {

namespace {

// The tab index of the conversation page, which is named pctDisplay(5).
constexpr int ConversationTab = 5;
// The scrolling messages' own red (0x00BBGGRR).
constexpr std::uint32_t MessageRed = 255;

} // namespace

ConversationController::ConversationController(Needs needs)
    : m_needs(std::move(needs)) {}

// Whatever lines the answer table's read returns are added to the information list.
void ConversationController::readAnswers(const QString& text) {
    m_needs.infoList.addLines(m_needs.world.Answers.read(text));
}

void ConversationController::talk() {
    frmGame* screen = m_needs.screen.get();
    const GameLists& lists = m_needs.world.Lists;
    // The selected slot must lie within the people column's slots; -1 means nobody is selected.
    if (!screen || !screen->peopleColumn() || lists.SelectedPersonSlot < 0 ||
        lists.SelectedPersonSlot >= PeopleColumn::SlotCount)
        return;
    // The name sent is the slot label's current text, not an entry in the lists.
    const QString name = screen->peopleColumn()->lblRoomPlayer(lists.SelectedPersonSlot)->text();
    if (name.isEmpty())
        return;
    m_needs.sender.SendCommand(QStringLiteral("TALKTO:") + name);
    // The screen is fetched again after the send instead of reusing the pointer, so a screen
    // unloaded meanwhile is not touched.
    if ((screen = m_needs.screen.get())) {
        if (ConversationPage* page = screen->conversationPage())
            page->lblConvTitle()->clear();
        screen->ResetFocus();
    }
}

ConversationPage* ConversationController::openPage() {
    frmGame* screen = m_needs.screen.get();
    ConversationPage* page = screen ? screen->conversationPage() : nullptr;
    if (!page)
        return nullptr;
    // The same lock a step takes: no moving, attacking or trading meanwhile.
    screen->LockGameControls();
    // No answer is chosen on a fresh page. say() refuses until chooseOption sets one.
    m_selectedAnswer = -1;
    page->clearOptions();
    screen->selectTab(ConversationTab);
    return page;
}

void ConversationController::onConversations(const QString& text) {
    ConversationPage* page = openPage();
    if (!page)
        return;
    page->lblConvTitle()->hide();
    QStringList ignored;
    const QList<ConversationOption> topics = parseTopics(commandArguments(text), &ignored);
    m_needs.infoList.addLines(ignored);
    // From the top place down.
    for (int i = 0; i < topics.size(); ++i)
        page->setOption(ConversationPage::Options - 1 - i, topics.at(i).tag, topics.at(i).caption);
}

void ConversationController::onConvAnswers(const QString& text) {
    ConversationPage* page = openPage();
    if (!page)
        return;
    const CharacterWords words = parseCharacterWords(commandArguments(text), m_needs.world.Answers);
    m_needs.infoList.addLines(words.ignored);
    page->lblConvTitle()->show();
    page->lblConvTitle()->setText(words.words);
    // A last word keeps all choices hidden, gives the words 4200 twips, and disables Say, so only
    // Walk Away is left.
    if (words.lastWord) {
        page->setTitleHeight(ConversationPage::LastWordTwips);
        page->cmdConvNext()->setEnabled(false);
        return;
    }
    page->setTitleHeight(ConversationPage::TitleRoomTwips);
    // From the bottom place up; the words take the room above the choices.
    for (int i = 0; i < words.answers.size(); ++i) {
        page->setOption(i, words.answers.at(i).tag, words.answers.at(i).caption);
        // Each answer takes one option's height from the words. One answer leaves 3000 − 450 =
        // 2550 twips, three leave 1650, and seven would give −150, which setTitleHeight clamps to
        // 0.
        page->setTitleHeight(ConversationPage::TitleRoomTwips -
                             ConversationPage::OptionTwips * (i + 1));
    }
}

void ConversationController::chooseOption(int k) {
    frmGame* screen = m_needs.screen.get();
    ConversationPage* page = screen ? screen->conversationPage() : nullptr;
    // Indexes outside 0 to 5 are ignored, so the cast below cannot narrow a value out of range.
    if (!page || k < 0 || k >= ConversationPage::Options)
        return;
    m_selectedAnswer = static_cast<std::int16_t>(k);
    page->cmdConvNext()->setEnabled(true);
}

void ConversationController::say() {
    frmGame* screen = m_needs.screen.get();
    ConversationPage* page = screen ? screen->conversationPage() : nullptr;
    if (!page)
        return;
    // With no choice made, the player is told and nothing is sent.
    if (m_selectedAnswer < 0) {
        m_needs.dialogs.showMessage(
            QStringLiteral("You must select a item from the list of sentances or WALK AWAY"));
        return;
    }
    // Say stays disabled until another click on a choice enables it again.
    page->cmdConvNext()->setEnabled(false);
    m_needs.sender.SendCommand(QStringLiteral("GETANSWER:") + page->tag(m_selectedAnswer));
}

void ConversationController::walkAway() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    screen->SetButtons();
    // The person talked to stays the selected slot, but no longer a target.
    if (m_needs.world.Lists.SelectedPersonSlot >= 0)
        screen->clearPersonSelection();
    screen->selectTab(0);
}

void ConversationController::CancelConversation() {
    frmGame* screen = m_needs.screen.get();
    // Only a conversation on the tab in front is ended; on any other tab this does nothing.
    if (screen && screen->currentTab() == ConversationTab)
        walkAway();
}

void ConversationController::onGoldSpent(const QString& text) {
    const QString amount = commandArguments(text).trimmed();
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    // Both the label and the amount go through bankAmount, and the difference is written back as a
    // plain number. A label of "500" and an amount of "120" give "380".
    screen->setGoldLabel(QString::number(bankAmount(screen->goldLabel()) - bankAmount(amount)));
    screen->DisplayScrollMessage(QStringLiteral("Gold decreased by ") + amount, MessageRed);
}

void ConversationController::onNoGold(const QString& text) {
    m_needs.dialogs.showMessage(QStringLiteral("You don't have enough gold.  You need ") +
                                commandArguments(text).trimmed() + QStringLiteral(" Gold."));
}

void ConversationController::onItemGiven(const QString& text) {
    const QString item = commandArguments(text).trimmed();
    GameLists& lists = m_needs.world.Lists;
    // Weapons are searched first and the backpack only when no weapon matches, so only one item is
    // taken away.
    std::optional<ItemRecord> given = removeCarriedItem(lists.CarriedWeapons, item);
    if (!given)
        given = removeCarriedItem(lists.BackpackItems, item);
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    // The pages are redrawn even when neither list held the item.
    if (CarriedPages* pages = screen->carriedPages())
        pages->displayAll();
    // An item the lists do not hold is not named.
    if (given)
        screen->DisplayScrollMessage(QStringLiteral("You gave the ") + given->sItemDescription,
                                     MessageRed);
}

void ConversationController::onNoItem(const QString&) {
    m_needs.dialogs.showMessage(
        QStringLiteral("You don't have the correct item in your inventory."));
}

} // namespace gloomveil
