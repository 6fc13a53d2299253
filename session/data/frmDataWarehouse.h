#pragma once

#include "HomeFolder.h"
#include "PictureList.h"

#include <QWidget>

class QProgressBar;

namespace gloomveil {

class ResourcePictures;

/// The image store: the program's picture lists, and a small window with a
/// progress bar shown while the small portraits load at start-up.
class frmDataWarehouse : public QWidget {
    Q_OBJECT
public:
    static constexpr int SmallPortraitCount = 52;

    /// Loads the built-in lists from the program folder at once; the small
    /// portraits wait for ReconstructImages.
    frmDataWarehouse(const HomeFolder& programFolder, ResourcePictures& pictures,
                     QWidget* parent = nullptr);

    static QString startCaption();
    static QString loadingCaption();

    /// Loads the 52 verified small portraits into imgSmall (1 to 52),
    /// advancing the bar after each. Stops when a picture ends the program.
    void ReconstructImages();

    /// Counts one more step and shows the share done, in percent.
    void UpdateTotalProgress();

    QProgressBar* prgTotal() const { return m_prgTotal; }

    PictureList imgSmall;
    PictureList imgSmallPressed;
    PictureList imgItems;
    PictureList imgItemsBackup;
    PictureList imgItemsOLD;
    PictureList imgLstHandIcon;
    PictureList imgMisc;
    PictureList imgMapPics;

private:
    ResourcePictures& m_pictures;
    QProgressBar* m_prgTotal = nullptr;
    int m_steps = 0;
    int m_stepsDone = 0;
};

} // namespace gloomveil
