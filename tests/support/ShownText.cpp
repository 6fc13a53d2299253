/*
 * Rebuilds the text a control presents as a QTextDocument, reading it either as plain characters
 * or as rendered markup, the way the control itself would. shownBy dispatches on the widget's
 * type, shownToolTip raises the tip window and reads it through shownBy, and shownCell and
 * shownTitle wrap plain strings. literalFault then takes any Shown and checks that a given string
 * appears verbatim and in a single format, reporting a picture or mixed formatting instead.
 */
#include "ShownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QModelIndex>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

namespace gloomveil::test {

namespace {

Shown asCharacters(const QString& text) {
    // setPlainText keeps tags as visible characters, so "<b>" stays four characters on screen.
    auto document = std::make_shared<QTextDocument>();
    document->setPlainText(text);
    return {std::move(document), false};
}

Shown asMarkup(const QString& text) {
    auto document = std::make_shared<QTextDocument>();
    document->setHtml(text);
    return {std::move(document), true};
}

// Text with a format of its own: rich text and Markdown are rendered,
// "auto" is rendered when it looks like markup (as the label and the tip
// window decide).
Shown inFormat(const QString& text, Qt::TextFormat format) {
    // Markdown is always rendered, so asMarkup is true whatever the text holds.
    if (format == Qt::MarkdownText) {
        auto document = std::make_shared<QTextDocument>();
        document->setMarkdown(text);
        return {std::move(document), true};
    }
    // AutoText follows Qt::mightBeRichText: "<b>x</b>" is rendered, while "5 apples" stays plain
    // characters.
    const bool markup =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return markup ? asMarkup(text) : asCharacters(text);
}

// A caption whose "&" marks a shortcut key: "&&" shows one "&", a single
// "&" disappears.
QString withoutMnemonics(const QString& caption) {
    QString shown;
    // A single "&" with a following character is skipped and that character is kept. "&Quit" gives
    // "Quit", "A && B" gives "A & B", and a trailing "Save&" keeps its "&" because nothing follows
    // it.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

Shown ofDocument(const QTextDocument* document) {
    // clone() hands back a new document that the shared_ptr owns, so later edits to the control
    // leave the result unchanged.
    return {std::shared_ptr<QTextDocument>(document->clone()), false};
}

} // namespace

QString Shown::text() const {
    // A default Shown has no document and reads as an empty string.
    return document ? document->toPlainText() : QString();
}

Shown shownBy(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // The label's own format decides first; only a label that stayed plain and has a buddy
        // gets its mnemonics stripped.
        const Shown shown = inFormat(label->text(), label->textFormat());
        // A plain label with a buddy reads "&" as a shortcut mark.
        return !shown.asMarkup && label->buddy() ? asCharacters(withoutMnemonics(label->text()))
                                                 : shown;
    }
    if (const auto* box = qobject_cast<const QMessageBox*>(control))
        return inFormat(box->text(), box->textFormat());
    // Buttons always treat "&" as a shortcut mark, whatever the caption holds.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return asCharacters(withoutMnemonics(button->text()));
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return ofDocument(text->document());
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return ofDocument(text->document());
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return asCharacters(line->text());
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return asCharacters(combo->currentText());
    if (const auto* bar = qobject_cast<const QProgressBar*>(control))
        return asCharacters(bar->text());
    // Painted with QPainter::drawText and no mnemonic flag: characters.
    if (control && control->property("Text").isValid())
        return asCharacters(control->property("Text").toString());
    // A null control, or a widget of none of these kinds without a Text property, gives an empty
    // Shown.
    return {};
}

Shown shownToolTip(QWidget* control) {
    // Hiding first makes sure a tip left over from a previous control is not read back as this
    // one's.
    QToolTip::hideText();
    const QPoint local = control->rect().center();
    const QPoint global = control->mapToGlobal(local);
    // Some controls choose their tip when the pointer enters them.
    const QPointF at(local);
    // Both events are sent synchronously: the enter event lets the control pick its tip, and the
    // ToolTip help event makes it show that tip.
    QEnterEvent enter(at, at, QPointF(global));
    QCoreApplication::sendEvent(control, &enter);
    QHelpEvent help(QEvent::ToolTip, local, global);
    QCoreApplication::sendEvent(control, &help);
    Shown shown;
    // The tip window is found by its object name; if several were visible, the last one in the
    // list would win.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("qtooltip_label") && window->isVisible())
            shown = shownBy(window);
    }
    // Hidden again so the next call starts with no tip on screen.
    QToolTip::hideText();
    return shown;
}

Shown shownCell(const QModelIndex& index) {
    return asCharacters(index.data(Qt::DisplayRole).toString());
}

Shown shownTitle(const QWidget* window) {
    return asCharacters(window->windowTitle());
}

QString literalFault(const Shown& shown, const QString& text) {
    const QString onScreen = shown.text();
    const qsizetype at = onScreen.indexOf(text);
    // When the text is missing, the fault quotes the whole on-screen text so the failure shows
    // what appeared instead.
    if (at < 0)
        return QStringLiteral("shows \"%1\"").arg(onScreen);
    // A plain-text index is a document position: a paragraph break counts one.
    QList<QTextCharFormat> formats;
    // Every fragment of the document is walked, so an image anywhere fails the check, even one
    // outside the matched range.
    for (QTextBlock block = shown.document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                return QStringLiteral("draws a picture");
            // Half-open ranges: with at 3 and a four-character text covering [3,7), a fragment at
            // 0 of length 5 overlaps, while one starting at 7 does not.
            const bool overlaps =
                fragment.position() < at + text.size() && fragment.position() + fragment.length() > at;
            if (overlaps && !formats.contains(fragment.charFormat()))
                formats.append(fragment.charFormat());
        }
    }
    // Two or more distinct character formats inside the match mean part of it was styled, e.g. one
    // word made bold.
    if (formats.size() > 1)
        return QStringLiteral("formats part of \"%1\" differently").arg(text);
    return {};
}

} // namespace gloomveil::test
