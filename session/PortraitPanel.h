#pragma once

#include <QPixmap>
#include <QWidget>

namespace gloomveil {

/// The lobby's portrait box (`pctPlayerImage`): the player's picture on the
/// left, fading into a dark field where the detail labels sit.
class PortraitPanel : public QWidget {
    Q_OBJECT
public:
    explicit PortraitPanel(QWidget* parent = nullptr);

    /// Loads the portrait; an unreadable file leaves the box without one.
    bool loadPicture(const QString& path);
    /// The folder of the numbered portraits (the program's Resources).
    void setPortraitFolder(const QString& folder) { m_folder = folder; }
    /// Shows portrait number N from that folder as a plain file: a portrait
    /// that fails to load leaves the box empty and never ends the program.
    bool showPortrait(int number);
    const QString& picturePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
    QString m_path;
    QString m_folder;
};

} // namespace gloomveil
