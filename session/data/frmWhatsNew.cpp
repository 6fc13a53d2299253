/*
 * Builds a fixed-size dialog with a heading, a word-wrapped list of the news items from
 * whatsNewItems, and a Close button that accepts the dialog.
 */
#include "frmWhatsNew.h"

#include "GameStyle.h"
#include "NewsFiles.h"
#include "Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace gloomveil {

frmWhatsNew::frmWhatsNew(const HomeFolder& programFolder, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmWhatsNew"));
    setWindowTitle(QStringLiteral("What's New"));
    setFixedSize(twipsToPixels(6000, 5400));
    setStyleSheet(style::dialogSheet());

    auto* heading = new QLabel(QStringLiteral("What's New"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    heading->setGeometry(
        QRect(QPoint(twipsToPixels(240), twipsToPixels(120)), twipsToPixels(5520, 360)));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is drawn bold and four points larger than the label's default font.
    headingFont.setPointSize(headingFont.pointSize() + 4);
    heading->setFont(headingFont);

    m_lstWhatsNew = new QListWidget(this);
    m_lstWhatsNew->setObjectName(QStringLiteral("lstWhatsNew"));
    // The list runs from 600 to 4560 twips down, which leaves room for the Close button starting
    // at 4740 within the 5400-twip height.
    m_lstWhatsNew->setGeometry(
        QRect(QPoint(twipsToPixels(240), twipsToPixels(600)), twipsToPixels(5520, 3960)));
    m_lstWhatsNew->setWordWrap(true);
    // News lines are shown as they are: list items are plain text.
    m_lstWhatsNew->addItems(whatsNewItems(programFolder));

    m_cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setGeometry(
        QRect(QPoint(twipsToPixels(4440), twipsToPixels(4740)), twipsToPixels(1320, 420)));
    // Close accepts the dialog, so exec returns QDialog::Accepted.
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace gloomveil
