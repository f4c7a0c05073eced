#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>

#include "platform/types.h"

QColor ToQColor(COLORREF color);

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}
    explicit CRect(const QRect& r) : CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    operator LPCRECT() const { return this; }
};

struct CSize {
    LONG cx = 0;
    LONG cy = 0;
};

constexpr int LF_FACESIZE = 32;
struct LOGFONT {
    LONG lfHeight = 0;  // negative: the characters' height in pixels; positive: the cell's height
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

// Faces that Linux lacks are drawn with the nearest DejaVu face.
QString SubstituteFace(const QString& face);
// Fonts are sized in pixels at 96 pixels to the inch, the resolution dialog layouts were designed for.
int PointsToPixels(double points);
// And back, for devices of other resolutions, such as printers.
double PixelsToPoints(int pixels);

// A drawing object that may or may not have been created.
class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;
    bool IsCreated() const { return m_bCreated; }
    // Lets the object be created again; what it was made of is no longer used.
    BOOL DeleteObject() {
        const bool wasCreated = m_bCreated;
        m_bCreated = false;
        return wasCreated;
    }

protected:
    bool m_bCreated = false;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // Size in tenths of a point.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName);
    int GetLogFont(LOGFONT* logFont) const;
    operator HFONT() { return IsCreated() ? this : nullptr; }
    const QFont& GetQFont() const { return m_font; }
    void SetQFont(const QFont& font) {
        m_font = font;
        m_bCreated = true;
    }

private:
    QFont m_font;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    operator HBRUSH() { return IsCreated() ? this : nullptr; }
    const QBrush& GetQBrush() const { return m_brush; }

private:
    QBrush m_brush;
};

constexpr int PS_SOLID = 0;

// Pens draw solid lines, the only style the programs draw with.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int penStyle, int width, COLORREF color) { CreatePen(penStyle, width, color); }
    BOOL CreatePen(int penStyle, int width, COLORREF color);
    const QPen& GetQPen() const { return m_pen; }

private:
    QPen m_pen;
};
