#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace gloomveil {

/// The conversation page of the game screen's tabs: what the character
/// says (`lblConvTitle`), six choices `optChat(0)` (lowest) to `optChat(5)`
/// (highest), each with a caption and a tag, Say (`cmdConvNext`) and Walk
/// Away (`cmdConvCancel`). It shows what it is given and reports clicks.
class ConversationPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int Options = 6;
    /// Heights the character's words take, in twips: the room above the
    /// choices, and the whole page for a last word.
    static constexpr int TitleRoomTwips = 3000;
    static constexpr int LastWordTwips = 4200;
    static constexpr int OptionTwips = 450;

    explicit ConversationPage(QWidget* parent = nullptr);

    QLabel* lblConvTitle() const { return m_title; }
    QRadioButton* optChat(int k) const { return m_options.at(static_cast<std::size_t>(k)); }
    QPushButton* cmdConvNext() const { return m_say; }
    QPushButton* cmdConvCancel() const { return m_walkAway; }

    /// The tag of choice k ("" when it has none).
    QString tag(int k) const;
    /// Choice k shows caption and carries tag.
    void setOption(int k, const QString& tag, const QString& caption);
    /// Every choice unchecked, captionless and hidden.
    void clearOptions();
    /// The character's words at a height in twips.
    void setTitleHeight(int twips);

signals:
    void optionChosen(int k);
    void sayClicked();
    void walkAwayClicked();

private:
    QLabel* m_title = nullptr;
    std::array<QRadioButton*, Options> m_options{};
    QPushButton* m_say = nullptr;
    QPushButton* m_walkAway = nullptr;
};

} // namespace gloomveil
