#pragma once

#include <QDialog>
#include <QPixmap>

#include <functional>

namespace gloomveil {

/// Gives the file path of a verified picture by its resource name
/// ("NewUserBackground"); the picture store's loader in the program.
using ResourcePictureLoader = std::function<QString(const QString& name)>;

/// A borderless dialog without a taskbar entry that paints a picture (or a
/// dark ground when there is none) behind its controls.
class BackgroundDialog : public QDialog {
    Q_OBJECT
public:
    explicit BackgroundDialog(QWidget* parent = nullptr);

    /// Loads the background from pictures by name; no loader, no picture.
    void loadBackground(const ResourcePictureLoader& pictures, const QString& name);
    const QPixmap& background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_background;
};

} // namespace gloomveil
