#pragma once

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace gloomveil {

/// The lobby's title animation (`AVIPlayer`): plays a numbered sequence of
/// frames from a folder in a loop.
class TitleAnimation : public QWidget {
    Q_OBJECT
public:
    explicit TitleAnimation(QWidget* parent = nullptr);

    /// Loads every picture of the folder, in name order. False when it holds none.
    bool open(const QString& folder);
    void play();
    void stop();
    bool isPlaying() const { return m_timer.isActive(); }
    qsizetype frameCount() const { return m_frames.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> m_frames;
    qsizetype m_current = 0;
    QTimer m_timer;
};

} // namespace gloomveil
