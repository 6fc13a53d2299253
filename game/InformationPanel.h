#pragma once

#include <QWidget>

class QLabel;
class QPixmap;
class QTextEdit;

namespace gloomveil {

/// The information panel over the room text box: a picture, a title, the
/// catalogue's text and two lines for an item's powers. It shows whatever
/// item was last chosen (a carried slot, a shop row); a click on it anywhere
/// asks for it to be hidden.
class InformationPanel : public QWidget {
    Q_OBJECT
public:
    explicit InformationPanel(QWidget* parent = nullptr);

    QLabel* pctInformationPic() const { return m_picture; }
    QLabel* lblTitle() const { return m_title; }
    QTextEdit* rtbInformation() const { return m_text; }
    QLabel* lblPowerInfo() const { return m_power; }
    QLabel* lblDefenceInfo() const { return m_defence; }

    /// The text box's text, as given (a leading carriage return starts it on
    /// its second line), plain and in yellow, never bold.
    void setInformation(const QString& text);
    /// The item's picture, scaled into its box; a null picture empties it.
    void setPicture(const QPixmap& picture);
    /// The text as last given to setInformation.
    QString information() const { return m_information; }

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QTextEdit* m_text = nullptr;
    QLabel* m_power = nullptr;
    QLabel* m_defence = nullptr;
    QString m_information;
};

} // namespace gloomveil
