#pragma once

#include <QPainter>
#include <memory>

#include "platform/cstring.h"
#include "platform/gdi.h"

class CWnd;
class QPaintDevice;

// A device context over a QPainter. Pens and brushes are selected as on the platform: the previous
// one comes back from SelectObject and is selected again before the objects are deleted.
// A context without a painter is what OnCtlColor gets for a control: the brush it returns colours the
// control, the background colour it sets is only recorded.
class CDC {
public:
    CDC() = default;
    explicit CDC(QPainter* painter) : m_pPainter(painter), m_pDevice(painter ? painter->device() : nullptr) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    static CDC* FromHandle(HDC hDC) { return hDC; }
    HDC GetSafeHdc() { return this; }

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);

    // The width and height of one line of text in the selected font (until one is selected, the font
    // of the window the context belongs to).
    CSize GetTextExtent(const CString& text) const;

    COLORREF SetBkColor(COLORREF color);

    BOOL Polygon(const POINT* points, int count);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    BOOL DrawIcon(int x, int y, HICON icon);

protected:
    QPainter* m_pPainter = nullptr;
    QPaintDevice* m_pDevice = nullptr;  // what text is measured for

private:
    void ApplyPen();
    void ApplyBrush();

    CPen* m_pPen = nullptr;      // null: the stock black pen
    CBrush* m_pBrush = nullptr;  // null: the stock white brush
    CFont* m_pFont = nullptr;    // null: the window's own font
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

// The context of a window outside its painting. Qt draws in paint events only, so this one measures text
// and draws nothing.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
};

int GetSystemMetrics(int index);
