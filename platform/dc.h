#pragma once

#include <QPainter>
#include <memory>

#include "platform/gdi.h"

class CWnd;

// A device context over a QPainter. Pens and brushes are selected as on the platform: the previous
// one comes back from SelectObject and is selected again before the objects are deleted.
// A context without a painter is what OnCtlColor gets for a control: the brush it returns colours the
// control, the background colour it sets is only recorded.
class CDC {
public:
    CDC() = default;
    explicit CDC(QPainter* painter) : m_pPainter(painter) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    static CDC* FromHandle(HDC hDC) { return hDC; }
    HDC GetSafeHdc() { return this; }

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);

    COLORREF SetBkColor(COLORREF color);

    BOOL Polygon(const POINT* points, int count);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawIcon(int x, int y, HICON icon);

protected:
    QPainter* m_pPainter = nullptr;

private:
    void ApplyPen();
    void ApplyBrush();

    CPen* m_pPen = nullptr;      // null: the stock black pen
    CBrush* m_pBrush = nullptr;  // null: the stock white brush
    COLORREF m_bkColor = RGB(255, 255, 255);
};

// The context of one WM_PAINT handler: paints the window the paint event is for.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    std::unique_ptr<QPainter> m_painter;
};

int GetSystemMetrics(int index);
