#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// What an operator button shows, read from the pixels of a fresh grab of it.
struct OperatorLook {
    int green = 0, red = 0;  // pixels of the symbol's two fills
    bool framed = false;     // white top and left edge, black bottom and right edge

    static OperatorLook Of(QWidget* button) {
        const QImage image = button->grab().toImage();
        OperatorLook look;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                look.green += color == QColor(0, 255, 0);
                look.red += color == QColor(255, 0, 0);
            }
        const int w = image.width(), h = image.height();
        const QColor white(255, 255, 255), black(0, 0, 0);
        look.framed = image.pixelColor(w / 2, 0) == white && image.pixelColor(0, h / 2) == white &&
                      image.pixelColor(w / 2, h - 1) == black && image.pixelColor(w - 1, h / 2) == black;
        return look;
    }
    // A symbol of some size filled in one colour only.
    bool IsGreen() const { return green >= 20 && red == 0; }
    bool IsRed() const { return red >= 20 && green == 0; }
};
