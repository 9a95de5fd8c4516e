#pragma once
// Counts the pixels of a widget's picture by colour. Tests draw their text
// without antialiasing, so every text pixel has exactly the pen's colour.

#include <QFont>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QRgb>
#include <QWidget>

namespace orvane::tests {

struct Ink {
    QMap<QRgb, int> count;  // pixels per colour
    int minX = -1;          // leftmost pixel of `colour`, relative to the area
    int of(QRgb rgb) const { return count.value(rgb & 0xffffff, 0); }
    // Pixels whose colour is none of `known`.
    int otherThan(std::initializer_list<QRgb> known) const {
        int n = 0;
        for (auto it = count.cbegin(); it != count.cend(); ++it) {
            bool listed = false;
            for (QRgb k : known) listed = listed || (k & 0xffffff) == it.key();
            if (!listed) n += it.value();
        }
        return n;
    }
};

inline Ink inkIn(const QImage& image, const QRect& area, QRgb colour = 0) {
    Ink ink;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb px = img.pixel(x, y) & 0xffffff;
            ink.count[px]++;
            if (px == (colour & 0xffffff) && (ink.minX < 0 || x - area.left() < ink.minX))
                ink.minX = x - area.left();
        }
    }
    return ink;
}

// The widget's font, drawn without antialiasing.
inline void useCrispFont(QWidget* widget) {
    QFont f = widget->font();
    f.setStyleStrategy(QFont::NoAntialias);
    f.setPixelSize(14);
    widget->setFont(f);
}

constexpr QRgb kWhite = 0xffffff;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlue = 0x0000ff;
constexpr QRgb kGreen = 0x008000;

}  // namespace orvane::tests
