#pragma once

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace gloomveil {

/// The lobby's title animation (`AVIPlayer`): plays a numbered sequence of
/// opaque frames from a folder in a loop, stretched to the widget (give it the
/// frames' proportions). Hidden when the folder holds none.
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
    void resizeEvent(QResizeEvent* event) override;

private:
    void scaleFrames();

    QList<QPixmap> m_frames;
    QList<QPixmap> m_scaled; // the frames at the widget's size, made once
    qsizetype m_current = 0;
    QTimer m_timer;
};

} // namespace gloomveil
