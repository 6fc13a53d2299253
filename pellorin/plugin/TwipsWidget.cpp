/*
 * Keeps a widget's position and size in twips and recomputes its pixel geometry after each setter;
 * the left and top setters skip equal values, and only they emit change signals.
 */
#include "TwipsWidget.h"

#include "core/ui/Twips.h"

namespace gloomveil::pellorin {

TwipsWidget::TwipsWidget(QWidget* parent)
    : QWidget(parent) {}

void TwipsWidget::setLeftTwips(int left) {
    if (left == m_left)
        return;
    m_left = left;
    place();
    emit leftChanged(m_left);
}

void TwipsWidget::setTopTwips(int top) {
    if (top == m_top)
        return;
    m_top = top;
    place();
    emit topChanged(m_top);
}

void TwipsWidget::setWidthTwips(int width) {
    m_width = width;
    place();
}

void TwipsWidget::setHeightTwips(int height) {
    m_height = height;
    place();
}

void TwipsWidget::place() {
    // Edges are converted, not sizes, so neighbours never gap or overlap.
    const int left = twipsToPixels(m_left);
    const int top = twipsToPixels(m_top);
    // The pixel size is the difference of the converted edges, so a widget ending at L and one
    // starting at L share one pixel edge.
    setGeometry(left, top, twipsToPixels(m_left + m_width) - left,
                twipsToPixels(m_top + m_height) - top);
}

} // namespace gloomveil::pellorin
