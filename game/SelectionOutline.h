#pragma once

#include <QWidget>

#include <cstdint>

namespace gloomveil {

/// The outline drawn around a selected person (shpSelected): a frame only,
/// painted over the picture, that lets clicks through to it. Its colour is a
/// 0x00BBGGRR number, as the outline timer cycles it.
class SelectionOutline : public QWidget {
    Q_OBJECT
public:
    static constexpr int BorderPixels = 2;

    explicit SelectionOutline(QWidget* parent = nullptr);

    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t m_colour = 0;
};

} // namespace gloomveil
