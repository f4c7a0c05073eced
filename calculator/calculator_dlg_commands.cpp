// The main dialog's commands: the mode switch, the clears, the moves of the result and the memories,
// the denominator check, help and the factoriser.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "calculator/calculator_dlg.h"
#include "calculator/engine/exact_range.h"
#include "calculator/factoriser_dlg.h"
#include "calculator/resource_ids.h"
#include "platform/message_box.h"

namespace {

// The three numbers of an operand or a memory.
struct Parts {
    double &whole, &num, &den;
};

void Assign(const Parts& to, const Parts& from) {
    to.whole = from.whole;
    to.num = from.num;
    to.den = from.den;
}

// An operand with the texts its conversions look at.
struct Operand {
    Parts parts;
    const CString &strWhole, &strDen;
};

Parts Fraction1(CCalculatorDlg& dlg) { return {dlg.m_whole1, dlg.m_num1, dlg.m_den1}; }
Parts Fraction2(CCalculatorDlg& dlg) { return {dlg.m_whole2, dlg.m_num2, dlg.m_den2}; }
Parts Result(CCalculatorDlg& dlg) { return {dlg.m_wholeR, dlg.m_numR, dlg.m_denR}; }
Parts Memory1(CCalculatorDlg& dlg) { return {dlg.m_memWhole1, dlg.m_memNum1, dlg.m_memDen1}; }
Parts Memory2(CCalculatorDlg& dlg) { return {dlg.m_memWhole2, dlg.m_memNum2, dlg.m_memDen2}; }

// Fraction 1, Fraction 2 and the result, in the order the conversions take them.
std::array<Operand, 3> Operands(CCalculatorDlg& dlg) {
    return {Operand{Fraction1(dlg), dlg.m_strWhole1, dlg.m_strDen1},
            Operand{Fraction2(dlg), dlg.m_strWhole2, dlg.m_strDen2},
            Operand{Result(dlg), dlg.m_strWholeR, dlg.m_strDenR}};
}

// An improper fraction becomes a mixed number; the whole number it had is replaced, not added to.
void MakeMixed(const Operand& operand) {
    const Parts& p = operand.parts;
    if (p.num > p.den && !operand.strDen.IsEmpty()) {
        p.whole = std::floor(p.num / p.den);
        p.num = p.num - p.whole * p.den;
    }
}

// The numerator with the whole number folded in; an operand whose whole number was left blank keeps its own.
double FoldedNumerator(const Operand& operand) {
    const Parts& p = operand.parts;
    if (operand.strWhole.IsEmpty())
        return p.num;
    return operand.strDen.IsEmpty() ? p.num + p.whole : p.den * p.whole + p.num;
}

// Whether the folded numerator, and the product on the way to it, stay whole numbers that doubles hold
// exactly.
bool FoldStaysExact(const Operand& operand) {
    const Parts& p = operand.parts;
    return operand.strWhole.IsEmpty() || (StaysExact(p.den * p.whole) && StaysExact(FoldedNumerator(operand)));
}

void FoldWholeIntoFraction(const Operand& operand) {
    if (operand.strWhole.IsEmpty())
        return;
    operand.parts.num = FoldedNumerator(operand);
    operand.parts.whole = 0;
}

void SetWholeNumberFieldsEditable(CCalculatorDlg& dlg, BOOL editable) {
    dlg.m_editWhole1.SetReadOnly(!editable);
    dlg.m_editWhole2.SetReadOnly(!editable);
    dlg.m_editWhole1.EnableWindow(editable);
    dlg.m_editWhole2.EnableWindow(editable);
}

void ClearOperand(const Parts& parts, CString& strNum, CString& strDen, CString& strWhole) {
    parts.num = parts.den = parts.whole = 0;
    strNum = strDen = strWhole = "";
}

// A memory counts as holding something exactly while its two recall buttons are enabled: a result
// whose whole number and numerator both lie within 0.5 of zero is stored but cannot be recalled.
void StoreResult(CCalculatorDlg& dlg, const Parts& memory, CButton& recallToF1, CButton& recallToF2) {
    dlg.UpdateData(TRUE);
    Assign(memory, Result(dlg));
    const BOOL holding = std::fabs(dlg.m_wholeR) > 0.5 || std::fabs(dlg.m_numR) > 0.5;
    recallToF1.EnableWindow(holding);
    recallToF2.EnableWindow(holding);
}

}  // namespace

void CCalculatorDlg::OnUseWholeAndFraction() {
    UpdateData(TRUE);
    for (const Operand& operand : Operands(*this))
        MakeMixed(operand);
    UpdateData(FALSE);
    SetWholeNumberFieldsEditable(*this, TRUE);
}

// A fold that would leave the exact whole numbers changes nothing: no operand is folded, the fields
// keep their texts, and the mode radio goes back to the mode in force.
void CCalculatorDlg::OnUseFractionOnly() {
    const int modeBefore = m_nMode;
    UpdateData(TRUE);
    const std::array<Operand, 3> operands = Operands(*this);
    if (!std::all_of(operands.begin(), operands.end(), FoldStaysExact)) {
        m_nMode = modeBefore;
        GetDlgItem(modeBefore == 0 ? IDC_USE_WHOLE_AND_FRACTION : IDC_USE_FRACTION_ONLY)
            ->SendMessage(BM_SETCHECK, TRUE);
        AfxMessageBox(kTooLargeMessage, MB_ICONEXCLAMATION);
        return;
    }
    for (const Operand& operand : operands)
        FoldWholeIntoFraction(operand);
    UpdateData(FALSE);
    SetWholeNumberFieldsEditable(*this, FALSE);
}

// The commands that empty or fill one fraction take in what was typed everywhere first, so that showing
// the members keeps it, and then give the other fraction's fields back their texts exactly as typed:
// shown from its numbers, "007" would turn into "7" and a pasted "2.5" into "3".
//
// The reading refuses no text for its length: a command that only replaces one fraction has nothing
// to say about a long text elsewhere, which stays as it is until a reading of the user's input says so.
void CCalculatorDlg::ReplaceFraction(int fraction, const std::function<void()>& replace) {
    m_bTakingInTypedTexts = true;
    UpdateData(TRUE);
    m_bTakingInTypedTexts = false;
    using Field = std::pair<int, CString*>;
    const std::array<Field, 3> fraction1{{{IDC_WHOLE1, &m_strWhole1}, {IDC_NUM1, &m_strNum1}, {IDC_DEN1, &m_strDen1}}};
    const std::array<Field, 3> fraction2{{{IDC_WHOLE2, &m_strWhole2}, {IDC_NUM2, &m_strNum2}, {IDC_DEN2, &m_strDen2}}};
    const std::array<Field, 3>& other = fraction == 1 ? fraction2 : fraction1;
    std::array<CString, 3> typed;
    for (size_t i = 0; i < other.size(); ++i)
        typed[i] = *other[i].second;
    replace();
    UpdateData(FALSE);
    for (size_t i = 0; i < other.size(); ++i) {
        *other[i].second = typed[i];
        GetDlgItem(other[i].first)->SetWindowText(typed[i]);
    }
}

void CCalculatorDlg::OnClearFraction1() {
    ReplaceFraction(1, [this] { ClearOperand(Fraction1(*this), m_strNum1, m_strDen1, m_strWhole1); });
}

void CCalculatorDlg::OnClearFraction2() {
    ReplaceFraction(2, [this] { ClearOperand(Fraction2(*this), m_strNum2, m_strDen2, m_strWhole2); });
}

void CCalculatorDlg::OnClearAll() {
    ClearOperand(Fraction1(*this), m_strNum1, m_strDen1, m_strWhole1);
    ClearOperand(Fraction2(*this), m_strNum2, m_strDen2, m_strWhole2);
    ClearOperand(Result(*this), m_strNumR, m_strDenR, m_strWholeR);
    m_strDecimal = "";
    for (const Parts& memory : {Memory1(*this), Memory2(*this)})
        memory.whole = memory.num = memory.den = 0;
    for (CButton* recall : {&m_btnMem1ToF1, &m_btnMem1ToF2, &m_btnMem2ToF1, &m_btnMem2ToF2})
        recall->EnableWindow(FALSE);
    UpdateData(FALSE);
}

void CCalculatorDlg::OnKillFocusDen1() { CheckDenominator(1); }

void CCalculatorDlg::OnKillFocusDen2() { CheckDenominator(2); }

// A field is left when the focus goes to another control of this dialog; when the focus leaves the
// window altogether (the dialog ending, another program's window, a message box) nothing is checked yet.
// Showing the message and giving the focus back both take the focus from another field: a check
// already under way lets those pass unchecked, or two denominators that both hold zero would send
// the focus back and forth between them for ever. A reading that fails has said why and put the focus
// on the field to shorten; the value it did not convert is not judged.
void CCalculatorDlg::CheckDenominator(int fraction) {
    const CWnd* focus = GetFocus();
    if (m_bCheckingDenominator || !focus || focus->GetTopLevelParent() != this)
        return;
    m_bCheckingDenominator = true;
    if (UpdateData(TRUE)) {
        // The reading has just set every field's member: the denominator is taken from them now.
        const double den = fraction == 1 ? m_den1 : m_den2;
        const CString& strDen = fraction == 1 ? m_strDen1 : m_strDen2;
        if (den < 0.5 && !strDen.IsEmpty()) {
            AfxMessageBox("The Denominator (Bottom) of a fraction can NEVER be ZERO", MB_ICONEXCLAMATION);
            (fraction == 1 ? m_editDen1 : m_editDen2).SetFocus();
        }
    }
    m_bCheckingDenominator = false;
}

void CCalculatorDlg::OnFactoriser() {
    CFactoriserDlg dlgFactoriser;
    dlgFactoriser.DoModal();
}

// Only the numbers move; the operand's texts are then formatted from them.
void CCalculatorDlg::OnResultToF1() {
    ReplaceFraction(1, [this] { Assign(Fraction1(*this), Result(*this)); });
}

void CCalculatorDlg::OnResultToF2() {
    ReplaceFraction(2, [this] { Assign(Fraction2(*this), Result(*this)); });
}

void CCalculatorDlg::OnResultToMem1() { StoreResult(*this, Memory1(*this), m_btnMem1ToF1, m_btnMem1ToF2); }

void CCalculatorDlg::OnResultToMem2() { StoreResult(*this, Memory2(*this), m_btnMem2ToF1, m_btnMem2ToF2); }

void CCalculatorDlg::OnMem1ToF1() {
    ReplaceFraction(1, [this] { Assign(Fraction1(*this), Memory1(*this)); });
}

void CCalculatorDlg::OnMem2ToF1() {
    ReplaceFraction(1, [this] { Assign(Fraction1(*this), Memory2(*this)); });
}

void CCalculatorDlg::OnMem1ToF2() {
    ReplaceFraction(2, [this] { Assign(Fraction2(*this), Memory1(*this)); });
}

void CCalculatorDlg::OnMem2ToF2() {
    ReplaceFraction(2, [this] { Assign(Fraction2(*this), Memory2(*this)); });
}

void CCalculatorDlg::OnHelpContents() { WinHelp(0, HELP_CONTENTS); }
