#include "operator_button.h"

#include "platform/dc.h"

void COperatorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect = lpDrawItemStruct->rcItem;
    pDC->Draw3dRect(rect, RGB(255, 255, 255), RGB(0, 0, 0));
}
