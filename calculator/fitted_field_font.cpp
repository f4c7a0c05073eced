/*
 * Gives a field its full font when the text's width fits the field's formatting rectangle;
 * otherwise it rebuilds a copy one pixel shorter at a time until the text fits or the height
 * reaches 1 pixel.
 */
#include "calculator/fitted_field_font.h"

#include <cstdlib>

#include "platform/dc.h"

void FittedFieldFont::Fit(CEdit& field, CFont& full) {
    CString text;
    field.GetWindowText(text);
    CRect room;
    field.GetRect(&room);
    CClientDC dc(&field);
    CFont* chosen = &full;
    dc.SelectObject(&full);
    if (dc.GetTextExtent(text).cx > room.Width()) {
        LOGFONT smaller;
        full.GetLogFont(&smaller);
        LONG pixels = std::labs(smaller.lfHeight);
        do {
            // A negative lfHeight asks for a character height in pixels. For example, a 16-pixel
            // font is tried at 15, then 14, and so on.
            smaller.lfHeight = -(--pixels);
            m_smaller.DeleteObject();
            m_smaller.CreateFontIndirect(&smaller);
            dc.SelectObject(&m_smaller);
        } while (pixels > 1 && dc.GetTextExtent(text).cx > room.Width());
        chosen = &m_smaller;
    }
    field.SendMessage(WM_SETFONT, WPARAM(HFONT(*chosen)), TRUE);
}
