/*
 * Paints an operator button as a raised 3D frame. Inside it, the symbol is drawn as one or two
 * filled polygons with a grey outline: green when selected, red otherwise. Every coordinate comes
 * from the item rectangle, shrunk by an inset.
 */
#include "calculator/operator_button.h"

#include <iterator>

#include "platform/dc.h"

void COperatorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rect = lpDrawItemStruct->rcItem;
    pDC->Draw3dRect(rect, RGB(255, 255, 255), RGB(0, 0, 0));

    // Made for this paint and freed at its end (brush first, then pen): no drawing object outlives it.
    CPen pen(PS_SOLID, 1, RGB(192, 192, 192));
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush brush(m_bSelected ? RGB(0, 255, 0) : RGB(255, 0, 0));
    CBrush* oldBrush = pDC->SelectObject(&brush);

    // W and H are 5 less than the rectangle's size. A 40-pixel-wide rectangle gives L = left+2, W
    // = 35 and R = left+37.
    const int L = rect.left + 2, T = rect.top + 2;
    const int W = rect.right - rect.left - 5, H = rect.bottom - rect.top - 5;
    const int R = L + W, B = T + H;
    // The outer thirds come from subtracting, so the two margins match. W = 35 gives X1 = L+11 and
    // X2 = L+24, leaving a middle band 13 wide.
    const int X1 = L + W / 3, X2 = L + W - W / 3, Y1 = T + H / 3, Y2 = T + H - H / 3;
    const int Q1 = L + W / 4, QM = L + W / 2, Q3 = L + W - W / 4;
    const int P1 = T + H / 4, PM = T + H / 2, P3 = T + H - H / 4;
    // These place the two bars of "=": each bar is F (a quarter of H) thick. The upper bar starts
    // E (an eighth of H) below T, and the lower one starts G (half of H) further down.
    const int E = H / 8, F = H / 4, G = H / 2;

    if (m_strSymbol == "+") {
        const POINT plus[] = {{X1, T}, {X2, T},  {X2, Y1}, {R, Y1}, {R, Y2},  {X2, Y2}, {X2, B},
                              {X1, B}, {X1, Y2}, {L, Y2},  {L, Y1}, {X1, Y1}, {X1, T}};
        pDC->Polygon(plus, int(std::size(plus)));
    }
    if (m_strSymbol == "-") {
        const POINT minus[] = {{L, Y1}, {R, Y1}, {R, Y2}, {L, Y2}, {L, Y1}};
        pDC->Polygon(minus, int(std::size(minus)));
    }
    if (m_strSymbol == "/") {
        // This is a slanted band from the top right to the bottom left. It is a third of the width
        // wide at both the top (X2 to R) and the bottom (L to X1).
        const POINT divide[] = {{X2, T}, {R, T}, {X1, B}, {L, B}, {X2, T}};
        pDC->Polygon(divide, int(std::size(divide)));
    }
    // The X uses 12 corner points on the quarter lines of the box. As in every shape here, the
    // final point repeats the first to close the outline.
    if (m_strSymbol == "*") {
        const POINT times[] = {{Q1, T},  {QM, P1}, {Q3, T}, {R, P1},  {Q3, PM}, {R, P3}, {Q3, B},
                               {QM, P3}, {Q1, B},  {L, P3}, {Q1, PM}, {L, P1},  {Q1, T}};
        pDC->Polygon(times, int(std::size(times)));
    }
    if (m_strSymbol == "=") {
        const POINT upper[] = {{L, T + E}, {R, T + E}, {R, T + E + F}, {L, T + E + F}, {L, T + E}};
        pDC->Polygon(upper, int(std::size(upper)));
        const POINT lower[] = {{L, T + G + E}, {R, T + G + E}, {R, T + G + E + F}, {L, T + G + E + F}, {L, T + G + E}};
        pDC->Polygon(lower, int(std::size(lower)));
    }

    // The old pen and brush go back into the DC before the local ones are destroyed, so the DC
    // does not keep selected objects that are about to be freed.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}
