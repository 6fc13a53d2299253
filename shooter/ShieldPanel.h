#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace gloomveil::shooter {

/// The panel's ship picture `picShields` inside the shield ring
/// `ShpShield`: the ship's current frame, the ring in the shields' colour.
class ShieldPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShieldPanel(QWidget* parent = nullptr);

    void setShip(const QImage& frame);
    void setRing(const QColor& colour);
    QColor ring() const { return m_ring; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_ship;
    QColor m_ring = Qt::green;
};

/// The remaining-shots panel: one shot picture per shot left, ten a row.
class ShotsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShotsPanel(QWidget* parent = nullptr);
    void setShots(const QImage& shot, int left);
    int shotsShown() const { return m_left; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_shot;
    int m_left = 0;
};

} // namespace gloomveil::shooter
