#include "ChatTranscripts.h"

namespace gloomveil {

void ChatTranscripts::appendLine(int panel, const QString& line) {
    const QString added = QLatin1Char('\r') + line;
    m_texts.at(static_cast<size_t>(panel)) += added;
    emit appended(panel, added);
}

void ChatTranscripts::setText(int panel, const QString& text) {
    m_texts.at(static_cast<size_t>(panel)) = text;
    emit replaced(panel);
}

} // namespace gloomveil
