/*
 * Draws through a QPainter with the pens, brushes and fonts that were selected, and measures text
 * on a paint device. A CPaintDC owns a painter for its window; a CClientDC and a CDC without a
 * painter have only a device, so their drawing calls return without painting while GetTextExtent
 * still works.
 */
#include "platform/dc.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QPolygon>
#include <QWidget>
#include <cmath>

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

// The font is only recorded: it is never set on the painter, and only GetTextExtent reads it.
CFont* CDC::SelectObject(CFont* font) {
    CFont* previous = m_pFont;
    m_pFont = font;
    return previous;
}

// Font precedence: a created selected font, then the font of the widget being drawn on, then Qt's
// default. Sizes are rounded up, so an advance of 42.3 and a height of 15.6 become 43 by 16.
CSize CDC::GetTextExtent(const CString& text) const {
    QFont font;
    if (m_pFont && m_pFont->IsCreated())
        font = m_pFont->GetQFont();
    else if (const auto* widget = dynamic_cast<const QWidget*>(m_pDevice))
        font = widget->font();
    const QFontMetricsF metrics = m_pDevice ? QFontMetricsF(font, m_pDevice) : QFontMetricsF(font);
    return CSize{LONG(std::ceil(metrics.horizontalAdvance(text.ToQString()))), LONG(std::ceil(metrics.height()))};
}

// A missing or uncreated pen draws black, one pixel wide, like the stock pen.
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
    return previous;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    if (!m_pPainter || count < 2)
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    // Applied again here so the polygon uses the current selections even if the painter's pen or
    // brush was set elsewhere.
    ApplyPen();
    ApplyBrush();
    m_pPainter->drawPolygon(polygon, Qt::OddEvenFill);
    return TRUE;
}

// The light lines stop one pixel short and the dark ones run full length, so the dark colour takes
// the top-right and bottom-left corners as well: for a 10 by 10 rect at 0,0, light covers x 0-8 of
// row 0 and y 0-8 of column 0, and dark covers all of column 9 and row 9.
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

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    if (!m_pPainter || !icon)
        return FALSE;
    // Icons are drawn at the system icon size, 32 pixels square.
    const int size = GetSystemMetrics(SM_CXICON);
    m_pPainter->drawPixmap(x, y, icon->pixmap(size, size));
    return TRUE;
}

// A window with no widget gets no painter, and every drawing call on the context then does
// nothing.
CPaintDC::CPaintDC(CWnd* wnd) : m_painter(wnd && wnd->m_hWnd ? std::make_unique<QPainter>(wnd->m_hWnd) : nullptr) {
    m_pPainter = m_painter.get();
    m_pDevice = m_pPainter ? m_pPainter->device() : nullptr;
}

CPaintDC::~CPaintDC() = default;

CClientDC::CClientDC(CWnd* wnd) { m_pDevice = wnd ? wnd->m_hWnd : nullptr; }

// Only the icon sizes are known here; any other index yields 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}
