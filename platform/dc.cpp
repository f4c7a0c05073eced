#include "platform/dc.h"

#include <QIcon>
#include <QPolygon>
#include <QWidget>

#include "platform/wnd.h"

CPen* CDC::SelectObject(CPen* pen) {
    CPen* previous = m_pPen;
    m_pPen = pen;
    ApplyPen();
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* previous = m_pBrush;
    m_pBrush = brush;
    ApplyBrush();
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = m_pFont;
    m_pFont = font;
    if (m_pPainter && font)
        m_pPainter->setFont(font->GetQFont());
    return previous;
}

void CDC::ApplyPen() {
    if (m_pPainter)
        m_pPainter->setPen(m_pPen && m_pPen->IsCreated() ? m_pPen->GetQPen() : QPen(Qt::black, 1));
}

void CDC::ApplyBrush() {
    if (m_pPainter)
        m_pPainter->setBrush(m_pBrush && m_pBrush->IsCreated() ? m_pBrush->GetQBrush() : QBrush(Qt::white));
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_bkColor;
    m_bkColor = color;
    m_bkColorSet = true;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_textColor;
    m_textColor = color;
    m_textColorSet = true;
    return previous;
}

int CDC::SetBkMode(int mode) {
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    if (!m_pPainter || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    ApplyPen();
    ApplyBrush();
    m_pPainter->drawPolygon(polygon, Qt::OddEvenFill);
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    if (!m_pPainter)
        return FALSE;
    ApplyPen();
    ApplyBrush();
    // The platform's rectangle includes its left and top edges and stops short of right and bottom.
    m_pPainter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
    return TRUE;
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    if (!m_pPainter)
        return;
    const CRect r(*rect);
    const int x = r.left, y = r.top, cx = r.Width(), cy = r.Height();
    const QColor light = ToQColor(topLeft), dark = ToQColor(bottomRight);
    m_pPainter->fillRect(QRect(x, y, cx - 1, 1), light);
    m_pPainter->fillRect(QRect(x, y, 1, cy - 1), light);
    m_pPainter->fillRect(QRect(x + cx - 1, y, 1, cy), dark);
    m_pPainter->fillRect(QRect(x, y + cy - 1, cx, 1), dark);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    if (m_pPainter)
        m_pPainter->fillRect(CRect(*rect).ToQRect(), ToQColor(color));
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (m_pPainter && brush && brush->IsCreated())
        m_pPainter->fillRect(CRect(*rect).ToQRect(), brush->GetQBrush());
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_position;
    m_position = CPoint(x, y);
    return previous;
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_pPainter)
        return FALSE;
    ApplyPen();
    // The platform's line leaves out its last point.
    const QPoint from(m_position.x, m_position.y), to(x, y);
    if (from != to) {
        const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
        m_pPainter->drawLine(from, to - step);
    }
    m_position = CPoint(x, y);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const char* text) {
    if (!m_pPainter)
        return FALSE;
    const QString value = QString::fromUtf8(text ? text : "");
    const QFontMetrics metrics(m_pPainter->font());
    const QRect box(x, y, metrics.horizontalAdvance(value), metrics.height());
    if (m_bkMode == OPAQUE)
        m_pPainter->fillRect(box, ToQColor(m_bkColor));
    m_pPainter->setPen(ToQColor(m_textColor));
    m_pPainter->drawText(box, Qt::AlignLeft | Qt::AlignTop, value);
    ApplyPen();
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (!m_pPainter || !icon)
        return FALSE;
    const int size = GetSystemMetrics(SM_CXICON);
    m_pPainter->drawPixmap(x, y, icon->pixmap(size, size));
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_painter(wnd && wnd->m_hWnd ? std::make_unique<QPainter>(wnd->m_hWnd) : nullptr) {
    m_pPainter = m_painter.get();
}

CPaintDC::~CPaintDC() = default;

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}
