/*
 * A fixed-size dialog that shows one class's name and description over a background picture, laid
 * out in twips. The constructor builds a title label, a read-only plain-text box and a button that
 * accepts the dialog. showDescriptionOf looks the caption up, fills both widgets when it is found,
 * and then colours the whole text.
 */
#include "frmClassDesc.h"

#include "ClassDescriptions.h"
#include "GameStyle.h"
#include "LineBreaks.h"
#include "Twips.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace gloomveil {

namespace {

constexpr int WidthTwips = 6000;
constexpr int HeightTwips = 4500;

} // namespace

frmClassDesc::frmClassDesc(const ResourcePictureLoader& pictures, QWidget* parent)
    : BackgroundDialog(parent) {
    setObjectName(QStringLiteral("frmClassDesc"));
    setWindowTitle(QStringLiteral("Class Description"));
    // Both the window size and the widget placements are given in twips and converted to pixels.
    setFixedSize(twipsToPixels(WidthTwips, HeightTwips));
    setStyleSheet(
        style::buttonRules() +
        style::themed(QStringLiteral(
            "QLabel#lblCharMain { color: @title; font-family: serif; font-size: 16pt;"
            " font-weight: bold; }"
            "QTextEdit { background: @veil; border: 1px solid @edge; font-size: 10pt; }")));

    m_lblCharMain = new QLabel(this);
    m_lblCharMain->setObjectName(QStringLiteral("lblCharMain"));
    m_lblCharMain->setTextFormat(Qt::PlainText);
    m_lblCharMain->setAlignment(Qt::AlignCenter);
    placeTwips(m_lblCharMain, 300, 200, 5400, 480);

    m_rtbCharText = new QTextEdit(this);
    m_rtbCharText->setObjectName(QStringLiteral("rtbCharText"));
    m_rtbCharText->setReadOnly(true);
    // Pasted or set text stays plain, so the only colouring is what colourWholeText applies.
    m_rtbCharText->setAcceptRichText(false);
    placeTwips(m_rtbCharText, 300, 780, 5400, 2940);

    m_cmdClose = new QPushButton(QStringLiteral("Close Window"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    placeTwips(m_cmdClose, 1800, 3870, 2400, 420);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    loadBackground(pictures, QStringLiteral("NewUserBackground"));
}

void frmClassDesc::showDescriptionOf(const QString& classCaption) {
    const int index = classIndexOfCaption(classCaption);
    // A negative index means the caption names no class, and the previous title and text are left
    // in place.
    if (index >= 0) {
        m_lblCharMain->setText(className(index));
        m_rtbCharText->setPlainText(displayLineBreaks(classDescription(index)));
    }
    // Runs after every fill, because setPlainText replaces the content along with its formatting.
    colourWholeText();
}

void frmClassDesc::colourWholeText() {
    QTextCursor cursor(m_rtbCharText->document());
    // Selecting the whole document and merging only the foreground keeps the text's other format
    // settings.
    cursor.select(QTextCursor::Document);
    QTextCharFormat yellow;
    yellow.setForeground(colorFromBgr(ClassDescriptionColour));
    cursor.mergeCharFormat(yellow);
}

} // namespace gloomveil
