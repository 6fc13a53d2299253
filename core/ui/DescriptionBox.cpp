/*
 * Keeps the description twice: as marked text, where every piece has its colour's marker on each
 * side, and as the shown document, which holds only the characters. ReadSourceText turns the
 * marked text into the position list, and PaintColours applies that list to the document. After
 * SetText the two must run in that order, as AddInfo does.
 */
#include "DescriptionBox.h"

#include "DescriptionMarkers.h"
#include "GameStyle.h"
#include "Twips.h"

#include <QTextCursor>
#include <QTextDocument>

namespace gloomveil {

namespace {

// Text from the server is inserted as characters, never read as markup. A
// CR or LF becomes a paragraph break, which like every other character takes
// exactly one position, so the marker counts line up with the document.
void insertPlain(QTextCursor& cursor, const QString& text) {
    // Replacing CR and LF before insertion keeps one position per character: "a\r\nb" takes four
    // positions, with an empty paragraph between the lines.
    QString plain = text;
    plain.replace(QLatin1Char('\r'), QChar::ParagraphSeparator);
    plain.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    cursor.insertText(plain);
}

QTextCharFormat plainFormat() {
    QTextCharFormat format;
    format.setFontWeight(QFont::Normal);
    // Colour 0 is the black that every unmarked character is shown in.
    format.setForeground(colorFromBgr(0));
    return format;
}

} // namespace

DescriptionBox::DescriptionBox(QWidget* parent)
    : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
}

void DescriptionBox::AddInfo(const QString& sDescription, std::int32_t lColour) {
    SetText(sDescription, lColour, true);
    ReadSourceText();
    PaintColours();
}

void DescriptionBox::SetText(const QString& sText, std::int32_t lColour, bool bOverWrite) {
    const QString marker = markerForColour(lColour);
    const QString marked = marker + sText + marker;
    if (bOverWrite) {
        m_rtb1 = marked;
        // Overwriting clears both copies, so the marked text and the document stay aligned from
        // position 0.
        document()->clear();
    } else {
        m_rtb1 += marked;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    insertPlain(cursor, sText);
}

void DescriptionBox::ReadSourceText() {
    m_lstPositions.clear();
    // The list is rebuilt from the whole marked text each time, never appended to.
    for (const ColourRange& range : readColourRanges(m_rtb1))
        m_lstPositions.append(positionEntry(range));
}

void DescriptionBox::PaintColours() {
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(plainFormat());

    // For a text of 2 characters, characterCount is 3 and last is 2, the position just after the
    // final character.
    const int last = document()->characterCount() - 1; // without the closing paragraph mark
    for (const QString& entry : std::as_const(m_lstPositions)) {
        ColourRange range;
        // An unreadable entry is skipped rather than stopping the painting.
        if (!parsePositionEntry(entry, &range))
            continue;
        // Clamping keeps each range inside the document with its end not before its start, so an
        // entry past the text colours only up to the end, or nothing.
        const int start = qBound(0, range.start, last);
        const int end = qBound(start, range.end, last);
        QTextCharFormat coloured;
        coloured.setFontWeight(QFont::Bold);
        const QColor sent = colorFromBgr(static_cast<std::uint32_t>(range.colour));
        // With a ground set, the sent colour is adjusted to be readable on it; the list keeps the
        // colour as sent.
        coloured.setForeground(m_ground.isValid() ? style::readableOn(sent, m_ground) : sent);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        // Merging changes only the weight and the colour, leaving the plain format's other
        // properties.
        cursor.mergeCharFormat(coloured);
    }
}

} // namespace gloomveil
