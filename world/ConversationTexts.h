#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace gloomveil {

/// The answer texts of the conversations, by number 0 to 99999, sent once
/// in bulk ("ANSWERS:") and then named by number. The payload is kept and
/// each entry is a span of it, so reading 100 000 answers allocates twice.
class AnswerTexts {
public:
    static constexpr int Size = 100000;

    /// ANSWERS: the text after "ANSWERS:". Every entry is emptied, then the
    /// records (number "~" text, each ended by a character of code 0) fill
    /// theirs; reading stops at an empty record, and text after the last
    /// code-0 character is ignored. A record whose number is not 0 to 99999,
    /// or that has no "~", fills nothing and is reported in the lines
    /// returned (see IgnoredValues).
    QStringList read(const QString& payload);
    /// The entry's text; empty for a number outside the table or not sent.
    QString text(int number) const;

private:
    struct Span {
        qsizetype from = 0;
        qsizetype length = 0;
    };
    QString m_payload;
    std::vector<Span> m_spans = std::vector<Span>(Size);
};

/// One of the six choices of the conversation page: what is sent back when
/// it is said, and what it shows.
struct ConversationOption {
    QString tag;
    QString caption;

    friend bool operator==(const ConversationOption&, const ConversationOption&) = default;
};

/// The page has room for this many choices; more are not shown.
inline constexpr int ConversationOptions = 6;

/// CONVERSATIONS: the topics after the first character (which is skipped),
/// each id "~" title, joined by "@"; each becomes a choice tagged id + "~".
/// In order, first to last: the page fills them from its top place down.
/// Topics beyond the page's six are left out and reported in ignored.
QList<ConversationOption> parseTopics(const QString& arguments, QStringList* ignored = nullptr);

/// CONVANSWERS: what the character says and the answers to choose from.
struct CharacterWords {
    QString words;
    /// Tagged with the number as sent, captioned with its answer text; in
    /// order, the page fills them from its bottom place up.
    QList<ConversationOption> answers;
    /// No "@": the character's last word, with nothing to answer.
    bool lastWord = false;
    /// Answer numbers outside the table, and answers beyond the page's six:
    /// left out, and these lines report them.
    QStringList ignored;
};
CharacterWords parseCharacterWords(const QString& arguments, const AnswerTexts& texts);

} // namespace gloomveil
