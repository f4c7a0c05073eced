#include "platform/frames.h"

#include <QPainter>
#include <QStyle>

namespace {

// Each edge is filled one pixel thick rather than stroked with a pen: at a fractional display scale a
// pen's line can fall between the device pixels that the widget's clip keeps, and vanish.
void DrawEdges(QPainter& painter, const QRect& rect, const QColor& color) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), color);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), color);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), color);
}

}  // namespace

void BlackFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawEdges(painter, rect(), Qt::black);
}

GroupFrame::GroupFrame(const QString& caption, int captionRise, QWidget* parent)
    : QGroupBox(caption, parent), m_captionRise(captionRise) {}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, m_captionRise, 0, 0);
    // Etched: a shadow line with a light line just inside and below it.
    DrawEdges(painter, frame.adjusted(1, 1, 0, 0), palette().color(QPalette::Light));
    DrawEdges(painter, frame.adjusted(0, 0, -1, -1), palette().color(QPalette::Dark));
    if (title().isEmpty())
        return;
    const QFontMetrics metrics(font());
    const QString shown = QString(title()).remove(QLatin1Char('&'));
    const int margin = metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
    const QRect caption(metrics.averageCharWidth(), m_captionRise - metrics.height() / 2,
                        metrics.horizontalAdvance(shown) + 2 * margin, metrics.height());
    painter.fillRect(caption, palette().window());
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
