#pragma once

#include <QWidget>

class QLabel;

namespace gloomveil {

class ResourcePictures;

/// The stand-by window that covers the change-over between the lobby and
/// the game screen: borderless, without a taskbar entry, showing only the
/// verified picture "burnt".
class frmFakeGameForm : public QWidget {
    Q_OBJECT
public:
    explicit frmFakeGameForm(ResourcePictures& pictures, QWidget* parent = nullptr);

    /// The picture's label; it shows nothing when the picture ended the program.
    QLabel* picture() const { return m_picture; }

private:
    QLabel* m_picture = nullptr;
};

} // namespace gloomveil
