/*
 * Reads the conversation texts the server sends. AnswerTexts::read indexes one bulk answer
 * payload; parseTopics turns a topic list into the page's choices; parseCharacterWords splits a
 * character's words from the answer numbers and looks each number up in AnswerTexts, so captions
 * stay empty until read has filled the table. Values outside a table or past the page's six
 * choices are counted in IgnoredValues and returned as report lines instead of being used.
 */
#include "ConversationTexts.h"

#include "IgnoredValues.h"

#include <QStringView>

namespace gloomveil {

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/// A whole number 0 to 99999 written in digits (blanks around allowed).
int answerNumber(QStringView text) {
    // Trimming first lets " 12 " read as 12, and the five-character limit refuses "123456" before
    // any arithmetic, so n stays within 0 to 99999 and cannot overflow.
    text = text.trimmed();
    if (text.isEmpty() || text.size() > 5)
        return -1;
    int n = 0;
    for (const QChar c : text) {
        if (!isDigit(c))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

IgnoredValues ignoredAnswerNumbers() {
    return IgnoredValues(QStringLiteral("answer numbers outside 0 to %1").arg(AnswerTexts::Size - 1));
}

IgnoredValues ignoredChoices() {
    return IgnoredValues(QStringLiteral("choices beyond the page's %1").arg(ConversationOptions));
}

} // namespace

QStringList AnswerTexts::read(const QString& payload) {
    m_payload = payload;
    // An answer sent by an earlier ANSWERS but not by this one reads as empty afterwards.
    std::fill(m_spans.begin(), m_spans.end(), Span{});
    IgnoredValues ignored = ignoredAnswerNumbers();
    const QChar* const data = m_payload.constData();
    const qsizetype size = m_payload.size();
    qsizetype from = 0;
    while (from < size) {
        const qsizetype end = m_payload.indexOf(QChar(0), from);
        // No end mark left, or an empty record: the list ends here.
        if (end <= from)
            break;
        const QStringView record(data + from, end - from);
        // Digits up to the "~", as the server writes them, read in one go;
        // anything else takes the careful way.
        int number = 0;
        qsizetype tilde = 0;
        while (tilde < record.size() && tilde <= 5 && isDigit(record[tilde]))
            number = number * 10 + (record[tilde++].unicode() - '0');
        // Example: "42~Hello" stops at the "~" with tilde 2 and number 42; " 7~x", "1234567~x" or
        // a record without "~" fail this test and go through answerNumber instead.
        if (tilde == 0 || tilde > 5 || tilde == record.size() ||
            record[tilde] != QLatin1Char('~')) {
            tilde = record.indexOf(QLatin1Char('~'));
            number = tilde < 0 ? -1 : answerNumber(record.left(tilde));
        }
        const QStringView numberText = tilde < 0 ? record : record.left(tilde);
        // For "42~Hello" starting at position 10, with its end mark at 18, the span starts at 13
        // with length 5. A later record with the same number replaces the earlier span.
        if (number >= 0)
            m_spans[static_cast<std::size_t>(number)] = {from + tilde + 1, end - from - tilde - 1};
        else
            ignored.add(numberText);
        from = end + 1;
    }
    return ignored.lines(QStringLiteral("ANSWERS"));
}

QString AnswerTexts::text(int number) const {
    if (number < 0 || number >= Size)
        return {};
    const Span& span = m_spans[static_cast<std::size_t>(number)];
    // A number that was never sent keeps the span {0, 0} and so gives an empty string.
    return m_payload.mid(span.from, span.length);
}

QList<ConversationOption> parseTopics(const QString& arguments, QStringList* ignored) {
    QList<ConversationOption> topics;
    IgnoredValues beyond = ignoredChoices();
    // An empty argument gives an empty view and no topics.
    QStringView rest = QStringView(arguments).mid(1);
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(QLatin1Char('@'));
        const QStringView topic = at < 0 ? rest : rest.left(at);
        const qsizetype tilde = topic.indexOf(QLatin1Char('~'));
        // A topic without its "~" is all id and no title.
        const QStringView id = tilde < 0 ? topic : topic.left(tilde);
        const QStringView title = tilde < 0 ? QStringView() : topic.mid(tilde + 1);
        // Topics past the sixth are still walked so IgnoredValues can count them; the report shows
        // their titles, not their ids.
        if (topics.size() < ConversationOptions)
            topics.append({id.toString() + QLatin1Char('~'), title.toString()});
        else
            beyond.add(title);
        if (at < 0)
            break;
        rest = rest.mid(at + 1);
    }
    if (ignored)
        *ignored += beyond.lines(QStringLiteral("CONVERSATIONS"));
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
    IgnoredValues outside = ignoredAnswerNumbers();
    IgnoredValues beyond = ignoredChoices();
    QStringView rest = QStringView(arguments).mid(at + 1);
    while (!rest.isEmpty()) {
        const qsizetype next = rest.indexOf(QLatin1Char('@'));
        const QStringView number = next < 0 ? rest : rest.left(next);
        // The tag keeps the number exactly as sent, blanks included, while the lookup uses the
        // trimmed value; a number in range that ANSWERS never sent gets an empty caption.
        const int n = answerNumber(number);
        if (n < 0)
            outside.add(number);
        else if (words.answers.size() < ConversationOptions)
            words.answers.append({number.toString(), texts.text(n)});
        else
            beyond.add(number);
        if (next < 0)
            break;
        rest = rest.mid(next + 1);
    }
    const QString keyword = QStringLiteral("CONVANSWERS");
    // Out-of-table numbers come before the overflow past six, each as its own line under the same
    // keyword.
    words.ignored = outside.lines(keyword) + beyond.lines(keyword);
    return words;
}

} // namespace gloomveil
