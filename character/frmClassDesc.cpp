#include "frmClassDesc.h"

#include "ClassDescriptions.h"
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
    setFixedSize(twipsToPixels(WidthTwips, HeightTwips));
    setStyleSheet(QStringLiteral(
        "QLabel#lblCharMain { color: #e8c060; font-family: serif; font-size: 16pt;"
        " font-weight: bold; }"
        "QTextEdit { background: rgba(8, 6, 4, 200); border: 1px solid #6b5030;"
        " font-size: 10pt; }"
        "QPushButton { color: #f0d890; background: #3a2a1a; border: 1px solid #8a6a3a;"
        " border-radius: 3px; padding: 3px 12px; font-weight: bold; }"
        "QPushButton:hover, QPushButton:focus { background: #5a4028; }"));

    m_lblCharMain = new QLabel(this);
    m_lblCharMain->setObjectName(QStringLiteral("lblCharMain"));
    m_lblCharMain->setTextFormat(Qt::PlainText);
    m_lblCharMain->setAlignment(Qt::AlignCenter);
    placeTwips(m_lblCharMain, 300, 200, 5400, 480);

    m_rtbCharText = new QTextEdit(this);
    m_rtbCharText->setObjectName(QStringLiteral("rtbCharText"));
    m_rtbCharText->setReadOnly(true);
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
    if (index >= 0) {
        m_lblCharMain->setText(className(index));
        // Sentences are joined by CR; the box breaks lines at LF.
        QString text = classDescription(index);
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_rtbCharText->setPlainText(text);
    }
    colourWholeText();
}

void frmClassDesc::colourWholeText() {
    QTextCursor cursor(m_rtbCharText->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat yellow;
    yellow.setForeground(colorFromBgr(ClassDescriptionColour));
    cursor.mergeCharFormat(yellow);
}

} // namespace gloomveil
