#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class QPushButton;
class QStackedWidget;
class QWidget;

namespace gloomveil {

/// The tabbed area of the game screen: `ssGameTab` with its pages 0
/// messages, 1 weapons, 2 spells, 3 backpack, 4 journal, 5 conversation, 6
/// trade; the tab buttons; and the scrolling messages `Tellarine1`, created
/// from the control library by its class name, which lies over the area and
/// is in front only on page 0.
class GameTabs : public QObject {
    Q_OBJECT
public:
    static constexpr int Pages = 7;
    static constexpr int Buttons = 5; // messages, weapons, spells, backpack, journal

    /// libraryFolder: where the control library lies.
    GameTabs(QWidget& window, const QString& libraryFolder);

    QStackedWidget* ssGameTab() const { return m_tabs; }
    QWidget* page(int k) const;
    QPushButton* tabButton(int k) const { return m_buttons.at(static_cast<size_t>(k)); }
    /// The scrolling messages, or null when the library could not give them.
    QWidget* Tellarine1() const { return m_tellarine; }
    /// Why there are no scrolling messages; empty when there are.
    const QString& tellarineError() const { return m_tellarineError; }

    int currentTab() const;
    /// Brings a page to the front; the messages in front on page 0 only.
    void selectTab(int tab);
    /// One line in the scrolling messages; dropped without them.
    void addMessage(const QString& text, std::uint32_t colour);

signals:
    /// A tab button was pressed: messages 0, weapons 1, spells 2, backpack 3.
    /// The journal's button belongs to the journal.
    void tabButtonClicked(int tab);

private:
    QStackedWidget* m_tabs = nullptr;
    std::array<QPushButton*, Buttons> m_buttons{};
    QWidget* m_tellarine = nullptr;
    QString m_tellarineError;
};

} // namespace gloomveil
