// "=" and Enter: one whole calculation, done by the engine on what the fields hold.
#include "calculator/calculator_dlg.h"
#include "calculator/engine/calculation.h"
#include "platform/message_box.h"

void CCalculatorDlg::OnEquals() {
    m_btnEquals.m_bSelected = 1;
    m_btnEquals.InvalidateRect(nullptr, TRUE);

    // A failed reading has already told the user which field is too long, and the values it left
    // belong to an earlier reading: computing with them under the new texts would show a wrong
    // result, so the result, the fields and the cheat text stay as they were. So they do when a
    // denominator holds zero, which Enter reaches with the caret still in that field: the user is sent
    // back to it as on leaving it.
    if (UpdateData(TRUE) && !RefuseZeroDenominator(1) && !RefuseZeroDenominator(2)) {
        const FractionOperand fraction1{m_strWhole1.str(), m_strNum1.str(), m_strDen1.str(), m_whole1, m_num1, m_den1};
        const FractionOperand fraction2{m_strWhole2.str(), m_strNum2.str(), m_strDen2.str(), m_whole2, m_num2, m_den2};
        const OperatorFlags flags{m_btnPlus.m_bSelected, m_btnMinus.m_bSelected, m_btnMultiply.m_bSelected,
                                  m_btnDivide.m_bSelected};
        CCalculation calculation(fraction1, fraction2, m_nMode, flags);
        calculation.Run();
        // With no operator selected the calculation falls back on plus; the button shows it at its next paint.
        m_btnPlus.m_bSelected = calculation.m_flags.plus;

        m_wholeR = calculation.m_wholeR;
        m_numR = calculation.m_numR;
        m_denR = calculation.m_denR;
        m_strCheat = calculation.Cheat();
        m_bResultShown = calculation.Refusal().empty();
        if (!m_bResultShown) {
            // Only the result empties: the operands keep the texts the user typed or pasted, so that
            // they can be seen and mended (shown from their values, a pasted 1e400 would become "inf").
            m_strWholeR = m_strNumR = m_strDenR = m_strDecimal = "";
            for (CEdit* field : {static_cast<CEdit*>(&m_editWholeR), &m_editNumR, &m_editDenR, &m_editDecimal})
                field->SetWindowText("");
            AfxMessageBox(calculation.Refusal().c_str(), MB_ICONEXCLAMATION);
        } else {
            UpdateData(FALSE);
        }
    }

    SetTimer(EqualsFlashTimer, 300, nullptr);
}
