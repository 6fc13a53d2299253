#include "ConversationTexts.h"

#include <QStringView>

namespace gloomveil {

namespace {

/// A whole number 0 to 99999 written in digits (blanks around allowed).
int answerNumber(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 5)
        return -1;
    int n = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

void AnswerTexts::read(const QString& payload) {
    m_payload = payload;
    std::fill(m_spans.begin(), m_spans.end(), Span{});
    const QChar* const data = m_payload.constData();
    const qsizetype size = m_payload.size();
    qsizetype from = 0;
    while (from < size) {
        const qsizetype end = m_payload.indexOf(QChar(0), from);
        // No end mark left, or an empty record: the list ends here.
        if (end <= from)
            return;
        const QStringView record(data + from, end - from);
        const qsizetype tilde = record.indexOf(QLatin1Char('~'));
        const int number = tilde < 0 ? -1 : answerNumber(record.left(tilde));
        if (number >= 0)
            m_spans[static_cast<std::size_t>(number)] = {from + tilde + 1, end - from - tilde - 1};
        from = end + 1;
    }
}

QString AnswerTexts::text(int number) const {
    if (number < 0 || number >= Size)
        return {};
    const Span& span = m_spans[static_cast<std::size_t>(number)];
    return m_payload.mid(span.from, span.length);
}

QList<ConversationOption> parseTopics(const QString& arguments) {
    QList<ConversationOption> topics;
    QStringView rest = QStringView(arguments).mid(1);
    while (!rest.isEmpty() && topics.size() < ConversationOptions) {
        const qsizetype at = rest.indexOf(QLatin1Char('@'));
        const QStringView topic = at < 0 ? rest : rest.left(at);
        const qsizetype tilde = topic.indexOf(QLatin1Char('~'));
        // A topic without its "~" is all id and no title.
        const QStringView id = tilde < 0 ? topic : topic.left(tilde);
        const QStringView title = tilde < 0 ? QStringView() : topic.mid(tilde + 1);
        topics.append({id.toString() + QLatin1Char('~'), title.toString()});
        if (at < 0)
            break;
        rest = rest.mid(at + 1);
    }
    return topics;
}

CharacterWords parseCharacterWords(const QString& arguments, const AnswerTexts& texts) {
    CharacterWords words;
    const qsizetype at = arguments.indexOf(QLatin1Char('@'));
    if (at < 0) {
        words.words = arguments;
        words.lastWord = true;
        return words;
    }
    words.words = arguments.left(at);
    QStringView rest = QStringView(arguments).mid(at + 1);
    while (!rest.isEmpty() && words.answers.size() < ConversationOptions) {
        const qsizetype next = rest.indexOf(QLatin1Char('@'));
        const QStringView number = next < 0 ? rest : rest.left(next);
        words.answers.append({number.toString(), texts.text(answerNumber(number))});
        if (next < 0)
            break;
        rest = rest.mid(next + 1);
    }
    return words;
}

} // namespace gloomveil
