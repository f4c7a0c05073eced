/*
 * Translates the program's drawing descriptions into Qt objects: colours become QColor, Windows
 * face names become DejaVu faces, and sizes become pixels at 96 per inch. Each Create method
 * builds the Qt font, brush or pen and marks the object created, which is what makes the HFONT and
 * HBRUSH conversions non-null. GetLogFont turns a created font back into a LOGFONT.
 */
#include "platform/gdi.h"

#include <cmath>
#include <cstring>

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

QString SubstituteFace(const QString& face) {
    if (face.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    if (face.compare(QLatin1String("Fixedsys"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0 ||
        face.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans Mono");
    return face;
}

int PointsToPixels(double points) { return int(std::lround(points * 96.0 / 72.0)); }

double PixelsToPoints(int pixels) { return pixels * 72.0 / 96.0; }

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont)
        return FALSE;
    QFont font(SubstituteFace(QString::fromUtf8(logFont->lfFaceName, int(strnlen(logFont->lfFaceName, LF_FACESIZE)))));
    const LONG height = logFont->lfHeight;
    // A positive height is the cell's height, which holds about one fifth more than the characters.
    const int pixels = height < 0 ? int(-height) : height > 0 ? int(std::lround(height / 1.2)) : PointsToPixels(8);
    font.setPixelSize(std::max(pixels, 1));
    if (logFont->lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp<int>(logFont->lfWeight, 1, 1000)));
    font.setItalic(logFont->lfItalic != 0);
    font.setUnderline(logFont->lfUnderline != 0);
    font.setStrikeOut(logFont->lfStrikeOut != 0);
    SetQFont(font);
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName) {
    QFont font(SubstituteFace(QString::fromUtf8(faceName ? faceName : "")));
    // The size is in tenths of a point, so 90 is 9 points and becomes lround(12.0) = 12 pixels;
    // the result is never below one pixel.
    font.setPixelSize(std::max(PointsToPixels(pointSize / 10.0), 1));
    SetQFont(font);
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    if (!logFont || !IsCreated())
        return 0;
    *logFont = LOGFONT{};
    // pixelSize() is not positive for a QFont sized in points, such as one passed to SetQFont, so
    // its size is converted from points instead.
    const int pixels = m_font.pixelSize() > 0 ? m_font.pixelSize() : PointsToPixels(m_font.pointSizeF());
    logFont->lfHeight = -pixels;
    logFont->lfWeight = m_font.weight() == QFont::Normal ? FW_NORMAL : LONG(m_font.weight());
    logFont->lfItalic = m_font.italic();
    logFont->lfUnderline = m_font.underline();
    logFont->lfStrikeOut = m_font.strikeOut();
    const QByteArray face = m_font.family().toUtf8();
    // The struct was just zeroed and at most LF_FACESIZE - 1 bytes are copied, so a longer family
    // name is cut short but stays null-terminated.
    std::strncpy(logFont->lfFaceName, face.constData(), LF_FACESIZE - 1);
    return int(sizeof(LOGFONT));
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
    m_brush = QBrush(ToQColor(color));
    m_bCreated = true;
    return TRUE;
}

BOOL CPen::CreatePen(int, int width, COLORREF color) {
    // The pen style argument is ignored, and a width of zero or less draws one pixel wide.
    m_pen = QPen(ToQColor(color), std::max(width, 1), Qt::SolidLine);
    m_pen.setJoinStyle(Qt::MiterJoin);
    m_bCreated = true;
    return TRUE;
}
