#include "calculator/number_edit.h"

const CMessageMap& CNumberEdit::ClassMessageMap() {
    static const CMessageMap map{&CEdit::ClassMessageMap(), {OnWmChar(&CNumberEdit::OnChar)}};
    return map;
}

void CNumberEdit::OnChar(UINT nChar, UINT, UINT) {
    // Backspace and the ten digits reach the edit control; every other character is dropped.
    if (nChar == 8 || (nChar >= 48 && nChar <= 57))
        Default();
}
