/*
 * Transcripts are CR-separated strings with their line count kept beside them, trimmed from the
 * front to TranscriptMaxLines lines. The free functions serve both the session table and the three
 * panel boxes here.
 */
#include "ChatTranscripts.h"

namespace gloomveil {

int transcriptLineCount(const QString& transcript) {
    return static_cast<int>(transcript.count(QLatin1Char('\r'))) + 1;
}

void appendTranscriptLine(QString& transcript, int& lineCount, const QString& line) {
    transcript += QLatin1Char('\r') + line;
    // A line that holds CRs itself counts as several lines.
    lineCount += transcriptLineCount(line);
    keepLastTranscriptLines(transcript, lineCount);
}

void keepLastTranscriptLines(QString& transcript, int& lineCount) {
    qsizetype cut = 0;
    for (; lineCount > TranscriptMaxLines; --lineCount)
        cut = transcript.indexOf(QLatin1Char('\r'), cut) + 1;
    if (cut > 0)
        transcript.remove(0, cut);
}

void ChatTranscripts::appendLine(int panel, const QString& line) {
    const auto index = static_cast<size_t>(panel);
    appendTranscriptLine(m_texts.at(index), m_lines.at(index), line);
    emit appended(panel, QLatin1Char('\r') + line);
}

void ChatTranscripts::setText(int panel, const QString& text) {
    const auto index = static_cast<size_t>(panel);
    m_texts.at(index) = text;
    m_lines.at(index) = transcriptLineCount(text);
    keepLastTranscriptLines(m_texts.at(index), m_lines.at(index));
    emit replaced(panel);
}

} // namespace gloomveil
