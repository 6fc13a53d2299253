#include "frmDataWarehouse.h"

#include "BuiltInPictures.h"
#include "EventPump.h"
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
    setStyleSheet(QStringLiteral(
        "QWidget#frmDataWarehouse { background: #1c140e; }"
        "QProgressBar { background: #0e0a07; color: #f2e3c0; border: 1px solid #8a6a3a;"
        " border-radius: 3px; text-align: center; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #b48a45, stop:1 #6e5130); }"));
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
    m_steps = SmallPortraitCount;
    m_stepsDone = 0;
    imgSmall.clear();
    for (int n = 1; n <= SmallPortraitCount; ++n) {
        const QString path = m_pictures.LoadResourcePicture(QStringLiteral("small\\%1").arg(n));
        if (path.isEmpty())
            return; // the program is ending
        imgSmall.add(QPixmap(path));
        UpdateTotalProgress();
    }
}

void frmDataWarehouse::UpdateTotalProgress() {
    ++m_stepsDone;
    if (m_steps <= 0)
        return;
    // The default rounding mode takes halves to even.
    const double percent = static_cast<double>(m_stepsDone) / m_steps * 100.0;
    m_prgTotal->setValue(static_cast<int>(std::nearbyint(percent)));
    pumpEvents();
}

} // namespace gloomveil
