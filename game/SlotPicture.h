#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

namespace gloomveil {

/// One picture slot of a list page: a room item, a carried item, a hand or a
/// person. It paints its picture into a socket, drawn raised (up and left)
/// while its item is selected, keeps the identifier of the entry it shows as
/// its tag, and asks for its tooltip when the pointer comes over it.
class SlotPicture : public QWidget {
    Q_OBJECT
public:
    /// How far a selected picture rises, up and left.
    static constexpr int RaiseTwips = 50;

    explicit SlotPicture(QWidget* parent = nullptr);

    /// Shows picture `number` of its list; the same number again repaints
    /// nothing. A null picture leaves the socket empty.
    void setPicture(int number, const QPixmap& picture);
    /// No picture at all.
    void clearPicture();
    /// The picture number shown, 0 for none.
    int pictureNumber() const { return m_number; }

    /// The identifier of the entry shown; empty for an empty slot.
    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    bool isRaised() const { return m_raised; }
    void setRaised(bool raised);

    /// Whether the picture keeps a margin for rising (item slots) or fills
    /// the slot (people).
    void setRaisable(bool raisable);

    /// Where the tooltip comes from, read each time the pointer enters: the
    /// entry under the slot may have changed since it was drawn.
    void setToolTipSource(std::function<QString()> source) { m_toolTipSource = std::move(source); }

    /// The key that presses the slot, named after the entry in its tooltip.
    void setKeyHint(const QString& keys) { m_keyHint = keys; }
    /// What a left-button press does, for the keyboard: the same routine
    /// runs as for the mouse.
    void press() { emit clicked(); }

    /// The rectangle the picture is drawn in, as it stands.
    QRect pictureRect() const;

signals:
    /// A left-button press on the slot. While nothing listens, presses go
    /// through to the window behind.
    void clicked();
    void doubleClicked();
    /// A press with any other button (the people's quick attack).
    void otherButtonPressed();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void scalePicture();

    QPixmap m_picture;
    QPixmap m_scaled;
    int m_number = 0;
    QString m_tag;
    bool m_raised = false;
    bool m_raisable = true;
    std::function<QString()> m_toolTipSource;
    QString m_keyHint;
};

} // namespace gloomveil
