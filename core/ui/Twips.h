#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>

#include <cstdint>

namespace gloomveil {

// Window positions and sizes are given in twips, 1440 to the inch: 15 twips
// to a pixel at the reference 96 logical dots per inch.
inline constexpr int TwipsPerPixel = 15;

// Twips per logical pixel on this screen. Qt's high-dpi scaling keeps the
// logical density at 96 on scaled screens (the device pixel ratio does the
// rest), so this is 15 there; a screen that reports a larger logical density
// instead (scaling turned off, large fonts) gets fewer twips per pixel, so
// the windows grow with their text. Read once: windows are laid out for one
// density per run.
inline double twipsPerPixel() {
    static const double perPixel = [] {
        const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? QGuiApplication::primaryScreen()
                                    : nullptr;
        const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        return dpi >= 48.0 ? 1440.0 / dpi : double(TwipsPerPixel);
    }();
    return perPixel;
}

inline int twipsToPixels(int twips) {
    const double perPixel = twipsPerPixel();
    return twips >= 0 ? int(twips / perPixel + 0.5) : -int(-twips / perPixel + 0.5);
}
inline int pixelsToTwips(int pixels) {
    const double twips = pixels * twipsPerPixel();
    return int(twips >= 0 ? twips + 0.5 : twips - 0.5);
}
inline QSize twipsToPixels(int widthTwips, int heightTwips) {
    return {twipsToPixels(widthTwips), twipsToPixels(heightTwips)};
}
inline QRect rectInTwips(const QRect& pixels) {
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
            pixelsToTwips(pixels.height())};
}

/// A colour written 0x00BBGGRR (255 red, 65280 green, 16711680 blue).
inline QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}
inline std::uint32_t bgrFromColor(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

} // namespace gloomveil
