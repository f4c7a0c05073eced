#pragma once

#include "platform/controls.h"

// An owner-drawn button of the main dialog that shows its symbol ("+", "-", "*", "/" or "=") as a
// filled polygon: green while selected, red otherwise. Pressed or focused, it looks the same.
class COperatorButton : public CButton {
public:
    CString m_strSymbol;
    BYTE m_bSelected = 0;  // non-zero: selected (on "=": the short highlight after a calculation)

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
