/*
 * Builds the item information panel, laid out in twips. A picture sits in the top-left corner with
 * the title beside it. A read-only text box runs under the title, and two full-width lines for
 * attack and defence sit at the bottom. setInformation keeps the raw text for information() and
 * shows a copy with its line breaks turned into "\n". A mouse release on the panel itself, or on
 * the text box's viewport through the event filter, emits clicked.
 */
#include "InformationPanel.h"

#include "GameStyle.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextEdit>

namespace gloomveil {

namespace {

constexpr int WidthTwips = 4000;
constexpr int HeightTwips = 1900;
constexpr int PictureTwips = 800;
constexpr int MarginTwips = 60;
constexpr int LineTwips = 240;

} // namespace

InformationPanel::InformationPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pctDisplay(0)"));
    setAccessibleName(QStringLiteral("Information"));
    // A plain QWidget subclass paints its style-sheet background and border only with this
    // attribute set.
    setAttribute(Qt::WA_StyledBackground);
    // The selector's parentheses are escaped because they belong to the object name. The text
    // box's yellow is written literally rather than through an @ name.
    setStyleSheet(style::themed(
        QStringLiteral("QWidget#pctDisplay\\(0\\) { background: @veil; border: 1px solid @edge; }"
                       "QLabel { color: @text; background: transparent; }"
                       "QLabel#lblTitle\\(0\\) { color: @title; font-weight: bold; }"
                       "QLabel#pctInformationPic { background: @well; border: 1px solid @edge; }"
                       "QTextEdit { background: transparent; border: none; color: #ffff00;"
                       " font-weight: normal; }")));
    resize(twipsToPixels(WidthTwips, HeightTwips));

    m_picture = makeLabel(QStringLiteral("pctInformationPic"), {}, this);
    m_picture->setAccessibleName(QStringLiteral("Item picture"));
    m_picture->setAlignment(Qt::AlignCenter);
    placeTwips(m_picture, MarginTwips, MarginTwips, PictureTwips, PictureTwips);

    // textLeft is 60 + 800 + 60 = 920 twips, and textWidth is 4000 − 920 − 60 = 3020.
    const int textLeft = 2 * MarginTwips + PictureTwips;
    const int textWidth = WidthTwips - textLeft - MarginTwips;
    m_title = makeLabel(QStringLiteral("lblTitle(0)"), {}, this);
    m_title->setAccessibleName(QStringLiteral("Item name"));
    m_title->setTextFormat(Qt::PlainText);
    placeTwips(m_title, textLeft, MarginTwips, textWidth, LineTwips);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("rtbInformation"));
    m_text->setAccessibleName(QStringLiteral("About the item"));
    m_text->setReadOnly(true);
    m_text->setAcceptRichText(false);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on the text closes the panel like a click anywhere else on it.
    m_text->viewport()->installEventFilter(this);
    const int textTop = MarginTwips + LineTwips;
    const int linesTop = HeightTwips - MarginTwips - 2 * LineTwips;
    placeTwips(m_text, textLeft, textTop, textWidth, linesTop - textTop);

    m_power = makeLabel(QStringLiteral("lblPowerInfo"), {}, this);
    m_power->setAccessibleName(QStringLiteral("Attack power"));
    m_power->setTextFormat(Qt::PlainText);
    placeTwips(m_power, MarginTwips, linesTop, WidthTwips - 2 * MarginTwips, LineTwips);
    m_defence = makeLabel(QStringLiteral("lblDefenceInfo"), {}, this);
    m_defence->setAccessibleName(QStringLiteral("Defence power"));
    m_defence->setTextFormat(Qt::PlainText);
    placeTwips(m_defence, MarginTwips, linesTop + LineTwips, WidthTwips - 2 * MarginTwips,
               LineTwips);
}

void InformationPanel::setInformation(const QString& text) {
    m_information = text;
    // The box breaks lines at "\n" only; the server's texts break at "\r".
    QString shown = text;
    // Pairs are replaced first so "\r\n" becomes one break rather than two. For example,
    // "a\r\nb\rc" becomes "a\nb\nc".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_text->setPlainText(shown);
}

void InformationPanel::setPicture(const QPixmap& picture) {
    if (picture.isNull()) {
        m_picture->clear();
        return;
    }
    // The picture is scaled to the label's current placed size, so a non-square picture leaves
    // empty bands in the 800-twip square.
    m_picture->setPixmap(
        picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool InformationPanel::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on to the base handler, so the text box goes on handling the
    // release as usual.
    if (event->type() == QEvent::MouseButtonRelease)
        emit clicked();
    return QWidget::eventFilter(watched, event);
}

void InformationPanel::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first, and then the click is signalled.
    QWidget::mouseReleaseEvent(event);
    emit clicked();
}

} // namespace gloomveil
