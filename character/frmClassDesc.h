#pragma once

#include "BackgroundDialog.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace gloomveil {

/// The class-description window that the player-information window's
/// "Class:" label opens; modal, so it works over that modal window.
class frmClassDesc : public BackgroundDialog {
    Q_OBJECT
public:
    explicit frmClassDesc(const ResourcePictureLoader& pictures = {}, QWidget* parent = nullptr);

    /// Shows the title and description of the class the caption names; for
    /// any other caption both stay as they are. The whole text is yellow.
    void showDescriptionOf(const QString& classCaption);

    QLabel* lblCharMain() const { return m_lblCharMain; }
    QTextEdit* rtbCharText() const { return m_rtbCharText; }

private:
    void colourWholeText();

    QLabel* m_lblCharMain = nullptr;
    QTextEdit* m_rtbCharText = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

} // namespace gloomveil
