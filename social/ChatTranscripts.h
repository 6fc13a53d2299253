#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace gloomveil {

/// What the three transcript boxes (`txtChatText(0..2)`) hold: personal,
/// clan and party, lines separated by CR. The chat window shows it.
class ChatTranscripts : public QObject {
    Q_OBJECT
public:
    static constexpr int PanelCount = 3;

    using QObject::QObject;

    const QString& text(int panel) const { return m_texts.at(static_cast<size_t>(panel)); }
    /// Adds CR + line at the end.
    void appendLine(int panel, const QString& line);
    /// Replaces the whole text (a session chosen for the personal box).
    void setText(int panel, const QString& text);

signals:
    void appended(int panel, const QString& added);
    void replaced(int panel);

private:
    std::array<QString, PanelCount> m_texts;
};

} // namespace gloomveil
