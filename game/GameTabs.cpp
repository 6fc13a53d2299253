/*
 * Builds the game screen's tabbed area and parents every piece to the window, placing each in
 * twips. The area is a stack of seven opaque pages with a row of five tab buttons above it. The
 * scrolling message control, loaded from the control library, lies over the same rectangle as the
 * stack. The constructor creates these in that order, lowers the stack behind the window's other
 * widgets, and then selects page 0. selectTab keeps the message control in front only on page 0
 * and tucks it under the stack on any other page. addMessage forwards to the control only when it
 * offers TellarineInterface.
 */
#include "GameTabs.h"

#include "ControlLoader.h"
#include "TellarineInterface.h"
#include "WidgetPlacement.h"

#include <QPushButton>
#include <QStackedWidget>

namespace gloomveil {

namespace {

// The stack and the message control are both placed on exactly this rectangle, so whichever is
// higher hides the other.
constexpr int AreaLeft = 2865;
constexpr int AreaTop = 2700;
constexpr int AreaWidth = 5400;
constexpr int AreaHeight = 5500;
// The buttons run from 2250 to 2650 twips, which leaves a 50-twip gap above the area's top at
// 2700.
constexpr int ButtonsTop = 2250;
constexpr int ButtonHeight = 400;

} // namespace

GameTabs::GameTabs(QWidget& window, const QString& libraryFolder)
    : QObject(&window) {
    m_tabs = new QStackedWidget(&window);
    m_tabs->setObjectName(QStringLiteral("ssGameTab"));
    m_tabs->setAccessibleName(QStringLiteral("Game pages"));
    static const char* const pageNames[Pages] = {"Messages", "Weapons",      "Spells", "Backpack",
                                                 "Journal",  "Conversation", "Trade"};
    for (int k = 0; k < Pages; ++k) {
        auto* page = new QWidget(m_tabs);
        page->setObjectName(QStringLiteral("ssGameTab(%1)").arg(k));
        page->setAccessibleName(QString::fromLatin1(pageNames[k]));
        // Opaque, so that the messages behind it do not show through.
        page->setAutoFillBackground(true);
        m_tabs->addWidget(page);
    }
    placeTwips(m_tabs, AreaLeft, AreaTop, AreaWidth, AreaHeight);

    static const char* const names[Buttons] = {"cmdMessages", "cmdWeapons", "cmdSpells",
                                               "cmdBackPack", "cmdJournal"};
    static const char* const captions[Buttons] = {"Messages", "Weapons", "Spells", "Backpack",
                                                  "Journal"};
    // Width is 5400 / 5 = 1080 twips. Each button starts 1080 twips after the last and is 1035
    // wide, leaving a 45-twip gap; button 2, for example, starts at 2865 + 2160 = 5025.
    constexpr int Width = AreaWidth / Buttons;
    for (int k = 0; k < Buttons; ++k) {
        auto* button = new QPushButton(QString::fromLatin1(captions[k]), &window);
        button->setObjectName(QString::fromLatin1(names[k]));
        button->setAccessibleName(QStringLiteral("Show ") +
                                  QString::fromLatin1(captions[k]).toLower());
        button->setProperty("role", QStringLiteral("tab"));
        button->setFocusPolicy(Qt::NoFocus);
        placeTwips(button, AreaLeft + k * Width, ButtonsTop, Width - 45, ButtonHeight);
        // The journal button at index 4 gets no connection here, so tabButtonClicked only ever
        // carries 0 to 3.
        if (k < 4)
            connect(button, &QPushButton::clicked, this, [this, k] { emit tabButtonClicked(k); });
        m_buttons.at(static_cast<size_t>(k)) = button;
    }

    // Loading can fail: the control is then null and the reason is kept, and every later use of
    // m_tellarine checks for null first.
    const pellorin::ControlLoader::Result loaded =
        pellorin::ControlLoader(libraryFolder).create(pellorin::TellarineClassName, &window);
    m_tellarine = loaded.control;
    m_tellarineError = loaded.error;
    if (m_tellarine) {
        m_tellarine->setObjectName(QStringLiteral("Tellarine1"));
        m_tellarine->setAccessibleName(QStringLiteral("Messages"));
        placeTwips(m_tellarine, AreaLeft, AreaTop, AreaWidth, AreaHeight);
    }
    // The tab control goes behind everything else on the window.
    m_tabs->lower();
    // This runs after the stack is lowered, so on page 0 the message control is raised above
    // everything, including the stack.
    selectTab(0);
}

QWidget* GameTabs::page(int k) const {
    return m_tabs->widget(k);
}

int GameTabs::currentTab() const {
    return m_tabs->currentIndex();
}

void GameTabs::selectTab(int tab) {
    // An out-of-range tab is ignored and leaves the current page as it is.
    if (tab < 0 || tab >= Pages)
        return;
    m_tabs->setCurrentIndex(tab);
    if (!m_tellarine)
        return;
    // stackUnder puts the control directly below the stack, so the opaque page in front covers it.
    if (tab == 0)
        m_tellarine->raise();
    else
        m_tellarine->stackUnder(m_tabs);
}

void GameTabs::addMessage(const QString& text, std::uint32_t colour) {
    // qobject_cast gives null both when nothing was loaded and when the control lacks the
    // interface; either way the line is dropped.
    if (auto* log = qobject_cast<pellorin::TellarineInterface*>(m_tellarine))
        log->AddText(text, static_cast<qint32>(colour));
}

} // namespace gloomveil
