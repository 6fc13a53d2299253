/*
 * Makes the start-up loading window and holds the program's picture lists. The built-in lists load
 * in the constructor. ReconstructImages loads the 52 small portraits through ResourcePictures'
 * signature check and advances the progress bar after each one through UpdateTotalProgress.
 */
#include "frmDataWarehouse.h"

#include "BuiltInPictures.h"
#include "EventPump.h"
#include "GameStyle.h"
#include "ResourcePictures.h"
#include "Twips.h"

#include <QProgressBar>

#include <cmath>

namespace gloomveil {

frmDataWarehouse::frmDataWarehouse(const HomeFolder& programFolder, ResourcePictures& pictures,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_pictures(pictures) {
    setObjectName(QStringLiteral("frmDataWarehouse"));
    setWindowTitle(startCaption());
    setFixedSize(twipsToPixels(4200, 840));
    setStyleSheet(style::themed(QStringLiteral(
        "QWidget#frmDataWarehouse { background: @panel; }"
        "QProgressBar { background: @well; color: @buttonText; border: 1px solid @edgeBright;"
        " border-radius: 3px; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 @gold, stop:1 @buttonHoverTop); }")));
    setAttribute(Qt::WA_StyledBackground);

    m_prgTotal = new QProgressBar(this);
    m_prgTotal->setObjectName(QStringLiteral("prgTotal"));
    m_prgTotal->setRange(0, 100);
    m_prgTotal->setValue(0);
    m_prgTotal->setGeometry(
        QRect(QPoint(twipsToPixels(120), twipsToPixels(240)), twipsToPixels(3960, 360)));

    imgItems = loadNumberedPictures(programFolder, QStringLiteral("items"));
    // Nothing draws from the two item copies; they hold the same pictures.
    imgItemsBackup = imgItems;
    // All three item lists hold the same pictures because both copies are taken after imgItems is
    // loaded.
    imgItemsOLD = imgItems;
    imgSmallPressed = loadNumberedPictures(programFolder, QStringLiteral("small-pressed"));
    imgLstHandIcon = loadNumberedPictures(programFolder, QStringLiteral("hand-icons"));
    imgMisc = loadNumberedPictures(programFolder, QStringLiteral("misc"));
    imgMapPics = loadMapPictures(programFolder);
}

QString frmDataWarehouse::startCaption() {
    return QStringLiteral("Gloomveil - Please Wait");
}

QString frmDataWarehouse::loadingCaption() {
    return QStringLiteral("Loading - Please wait");
}

void frmDataWarehouse::ReconstructImages() {
    // The counters restart so that a repeated call counts from zero again; the bar keeps its old
    // value until the first step.
    m_steps = SmallPortraitCount;
    m_stepsDone = 0;
    imgSmall.clear();
    for (int n = 1; n <= SmallPortraitCount; ++n) {
        // The names run from "small\1" to "small\52"; picturePath turns the backslash into a
        // folder separator, giving Resources/small/1.jpg.
        const QString path = m_pictures.LoadResourcePicture(QStringLiteral("small\\%1").arg(n));
        if (path.isEmpty())
            return; // the program is ending
        imgSmall.add(QPixmap(path));
        UpdateTotalProgress();
    }
}

void frmDataWarehouse::UpdateTotalProgress() {
    ++m_stepsDone;
    // The step is counted even when no total is set, but the bar is left untouched in that case.
    if (m_steps <= 0)
        return;
    // The default rounding mode takes halves to even.
    const double percent = static_cast<double>(m_stepsDone) / m_steps * 100.0;
    m_prgTotal->setValue(static_cast<int>(std::nearbyint(percent)));
    // pumpEvents is called after every portrait, before the next one loads.
    pumpEvents();
}

} // namespace gloomveil
