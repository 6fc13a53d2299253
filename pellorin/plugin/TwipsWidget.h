#pragma once

#include <QWidget>

namespace gloomveil::pellorin {

/// A widget placed and sized in twips, as the host's forms are. The twips are
/// the truth; the pixel geometry follows them through the one conversion
/// helper, so steps smaller than a pixel add up exactly.
class TwipsWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Left READ leftTwips WRITE setLeftTwips NOTIFY leftChanged)
    Q_PROPERTY(int Top READ topTwips WRITE setTopTwips NOTIFY topChanged)
    Q_PROPERTY(int Width READ widthTwips WRITE setWidthTwips)
    Q_PROPERTY(int Height READ heightTwips WRITE setHeightTwips)

public:
    explicit TwipsWidget(QWidget* parent = nullptr);

    int leftTwips() const { return m_left; }
    int topTwips() const { return m_top; }
    int widthTwips() const { return m_width; }
    int heightTwips() const { return m_height; }

    void setLeftTwips(int left);
    void setTopTwips(int top);
    void setWidthTwips(int width);
    void setHeightTwips(int height);

signals:
    void leftChanged(int left);
    void topChanged(int top);

private:
    void place();

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace gloomveil::pellorin
