#pragma once

#include "TwipsWidget.h"

#include <QString>

namespace gloomveil::pellorin {

/// One line cell: one message on one line, all of it in one colour, always
/// plain text (messages carry other players' words). A text wider than the
/// cell is cut at the cell's right edge.
class MessageCell : public TwipsWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text)
    Q_PROPERTY(int Colour READ colour)

public:
    /// The height a cell is designed with, whatever the row height.
    static constexpr int DesignHeight = 255;

    explicit MessageCell(QWidget* parent);

    QString text() const { return m_text; }
    /// 0x00BBGGRR.
    int colour() const { return m_colour; }

    void setMessage(const QString& text, qint32 colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    qint32 m_colour = 255;
};

} // namespace gloomveil::pellorin
