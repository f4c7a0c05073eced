#pragma once

#include "platform/controls.h"

// An edit field that lets through, of all typed characters, only the digits and backspace. Text that
// arrives without being typed (pasted, or set by the program) is not filtered.
class CNumberEdit : public CEdit {
    DECLARE_MESSAGE_MAP()

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
};
