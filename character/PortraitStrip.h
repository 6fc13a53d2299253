#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

namespace gloomveil {

class MotionSettings;

/// The sign-up window's strip of small portraits (`RoomPlayerImage(1)` to
/// `(21)`): seven places in view, the selected portrait raised in the first.
class PortraitStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int PortraitCount = 21;
    static constexpr int PlacesInView = 7;
    static constexpr int PlaceWidthTwips = 1570;
    static constexpr int RaisedTopTwips = 120;
    static constexpr int LoweredTopTwips = 555;

    explicit PortraitStrip(const MotionSettings& motion, QWidget* parent = nullptr);

    /// Shows small picture n of the store in portrait n (1 to 21).
    void fill(const std::function<QPixmap(int)>& smallPortrait);

    int SelectedPortrait() const { return m_selected; }

    /// Slides the strip one place, "LEFT" (the next portrait comes forward)
    /// or "RIGHT" (the previous one), then selects that portrait. Nothing
    /// past either end or for another direction.
    void MoveAllPics(const QString& sDirection);
    /// Slides the strip so that portrait `portrait` is selected, as far as
    /// it takes, in the time of one place. Nothing outside 1 to 21.
    void slideTo(int portrait);
    /// Selects a portrait at once, without sliding (the window's opening).
    void selectPortrait(int portrait);

    QLabel* RoomPlayerImage(int n) const { return m_images.value(n - 1); }

    /// The place a portrait sits in when selected is selected: 0 to 6 in
    /// view; -1 (gone past on the left) and 7 (waiting on the right) are
    /// outside the strip.
    static int placeOf(int portrait, int selected);

signals:
    /// A click on portrait n.
    void portraitClicked(int n);

private:
    int leftOfPlace(int place) const;
    void placeAll();

    const MotionSettings& m_motion;
    QList<QLabel*> m_images;
    int m_selected = 1;
};

} // namespace gloomveil
