/*
 * Builds a borderless tool window holding a single label that stretches the verified "burnt"
 * picture, with the window sized to the picture.
 */
#include "frmFakeGameForm.h"

#include "ResourcePictures.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace gloomveil {

frmFakeGameForm::frmFakeGameForm(ResourcePictures& pictures, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmFakeGameForm"));
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setScaledContents(true);
    // With the Ignored size policy the label follows the window's size instead of demanding the
    // picture's size.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    const QString path = pictures.LoadResourcePicture(QStringLiteral("burnt"));
    // An empty path means the program is ending; the label stays blank and the window keeps its
    // default size.
    if (!path.isEmpty()) {
        const QPixmap burnt(path);
        m_picture->setPixmap(burnt);
        resize(burnt.size());
    }
}

} // namespace gloomveil
