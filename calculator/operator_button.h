#pragma once

#include "platform/controls.h"

// An owner-drawn operator button of the main dialog. For now it draws only its frame.
class COperatorButton : public CButton {
public:
    CString m_strSymbol;
    BYTE m_bSelected = 0;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
