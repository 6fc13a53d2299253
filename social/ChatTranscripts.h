#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace gloomveil {

/// How many lines a transcript keeps, a session's as well as a box's: the
/// oldest lines go first, so a long evening's chat never grows without end.
inline constexpr int TranscriptMaxLines = 500;

/// The number of lines of a transcript whose lines are separated by CR.
int transcriptLineCount(const QString& transcript);
/// Adds CR + line to a transcript of lineCount lines and drops its oldest
/// lines beyond TranscriptMaxLines; lineCount follows.
void appendTranscriptLine(QString& transcript, int& lineCount, const QString& line);
/// Drops the oldest lines beyond TranscriptMaxLines.
void keepLastTranscriptLines(QString& transcript, int& lineCount);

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
    std::array<int, PanelCount> m_lines{1, 1, 1};
};

} // namespace gloomveil
