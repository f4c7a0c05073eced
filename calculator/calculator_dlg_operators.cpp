// The main dialog's operator buttons: their set-up, the choice of one operator, and the timer that
// puts out the "=" highlight after a calculation.
#include "calculator/calculator_dlg.h"

void CCalculatorDlg::SetUpOperatorButtons() {
    m_btnPlus.m_strSymbol = "+";
    m_btnMinus.m_strSymbol = "-";
    m_btnMultiply.m_strSymbol = "*";
    m_btnDivide.m_strSymbol = "/";
    m_btnEquals.m_strSymbol = "=";

    // Plus is the operator a calculation uses until the user picks another.
    m_btnPlus.m_bSelected = 1;
    m_btnMinus.m_bSelected = 0;
    m_btnMultiply.m_bSelected = 0;
    m_btnDivide.m_bSelected = 0;
    m_btnEquals.m_bSelected = 0;

    for (COperatorButton* button : {&m_btnPlus, &m_btnMinus, &m_btnMultiply, &m_btnDivide, &m_btnEquals})
        button->InvalidateRect(nullptr, TRUE);
}

// The choice takes effect at the next calculation; the "=" highlight is left alone.
void CCalculatorDlg::SelectOperator(COperatorButton& chosen) {
    COperatorButton* const operators[] = {&m_btnPlus, &m_btnMinus, &m_btnMultiply, &m_btnDivide};
    for (COperatorButton* button : operators)
        button->m_bSelected = button == &chosen ? 1 : 0;
    for (COperatorButton* button : operators)
        button->InvalidateRect(nullptr, TRUE);
}

void CCalculatorDlg::OnPlus() { SelectOperator(m_btnPlus); }
void CCalculatorDlg::OnMinus() { SelectOperator(m_btnMinus); }
void CCalculatorDlg::OnMultiply() { SelectOperator(m_btnMultiply); }
void CCalculatorDlg::OnDivide() { SelectOperator(m_btnDivide); }

void CCalculatorDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == EqualsFlashTimer) {
        m_btnEquals.m_bSelected = 0;
        m_btnEquals.InvalidateRect(nullptr, TRUE);
        KillTimer(EqualsFlashTimer);
    }
    Default();
}
