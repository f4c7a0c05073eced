#pragma once

#include <QPainter>
#include <memory>

#include "platform/gdi.h"

class CWnd;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// A device context over a QPainter. Pens and brushes are selected as on the platform: the previous
// one comes back from SelectObject and is selected again before the objects are deleted.
// A context without a painter only records colours (what OnCtlColor sets for a control).
class CDC {
public:
    CDC() = default;
    explicit CDC(QPainter* painter) : m_pPainter(painter) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    static CDC* FromHandle(HDC hDC) { return hDC; }
    HDC GetSafeHdc() { return this; }
    QPainter* GetPainter() const { return m_pPainter; }

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);

    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    bool BkColorWasSet() const { return m_bkColorSet; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    bool TextColorWasSet() const { return m_textColorSet; }
    int SetBkMode(int mode);

    BOOL Polygon(const POINT* points, int count);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillRect(LPCRECT rect, CBrush* brush);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL TextOut(int x, int y, const char* text);
    BOOL DrawIcon(int x, int y, HICON icon);

protected:
    QPainter* m_pPainter = nullptr;

private:
    void ApplyPen();
    void ApplyBrush();

    CPen* m_pPen = nullptr;      // null: the stock black pen
    CBrush* m_pBrush = nullptr;  // null: the stock white brush
    CFont* m_pFont = nullptr;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textColor = RGB(0, 0, 0);
    bool m_bkColorSet = false, m_textColorSet = false;
    int m_bkMode = OPAQUE;
    CPoint m_position;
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
