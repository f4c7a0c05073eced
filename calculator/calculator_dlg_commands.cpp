// The main dialog's commands: the mode switch, the clears, the moves of the result and the memories,
// the denominator check, help and the factoriser.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "calculator/calculator_dlg.h"
#include "calculator/engine/calculation.h"
#include "calculator/engine/exact_range.h"
#include "calculator/engine/operand_display.h"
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

// An improper fraction; one whose denominator holds zero is no fraction and is left as it is.
bool IsImproper(const Operand& operand) {
    const Parts& p = operand.parts;
    return p.num > p.den && !operand.strDen.IsEmpty() && p.den >= 0.5;
}

// The whole times the denominator goes into the numerator of an improper fraction.
double WholeTimes(const Parts& p) { return std::floor(p.num / p.den); }

// Whether the whole number, increased by what the fraction gives up, stays a whole number that doubles
// hold exactly.
bool MixedStaysExact(const Operand& operand) {
    return !IsImproper(operand) || StaysExact(operand.parts.whole + WholeTimes(operand.parts));
}

// An improper fraction becomes a mixed number of the same value: its whole times go to the whole number.
void MakeMixed(const Operand& operand) {
    if (!IsImproper(operand))
        return;
    const Parts& p = operand.parts;
    const double times = WholeTimes(p);
    p.whole += times;
    p.num -= times * p.den;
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

// A switch that would leave the exact whole numbers changes nothing: no operand is converted, the
// fields keep their texts, and the mode radio goes back to the mode in force.
void RefuseModeSwitch(CCalculatorDlg& dlg, int modeBefore) {
    dlg.m_nMode = modeBefore;
    dlg.GetDlgItem(modeBefore == 0 ? IDC_USE_WHOLE_AND_FRACTION : IDC_USE_FRACTION_ONLY)
        ->SendMessage(BM_SETCHECK, TRUE);
    AfxMessageBox(kTooLargeMessage, MB_ICONEXCLAMATION);
}

// Fills a fraction with the numbers of a result or a memory; its texts are then formatted from them. A
// zero would show no number at all and so read as a blank fraction: its whole-number field shows "0".
// The zeros of a result that does not show (holdsAValue FALSE) move as the blanks they are.
void FillFraction(const Parts& to, CString& strWhole, const Parts& from, BOOL holdsAValue) {
    Assign(to, from);
    if (holdsAValue && ShowsNoNumber(from.whole, from.num, from.den))
        strWhole = "0";
}

void ClearOperand(const Parts& parts, CString& strNum, CString& strDen, CString& strWhole) {
    parts.num = parts.den = parts.whole = 0;
    strNum = strDen = strWhole = "";
}

// A memory counts as holding something exactly while its two recall buttons are enabled: it holds the
// result that shows, a zero too; stored while no result shows, it holds nothing.
void StoreResult(CCalculatorDlg& dlg, const Parts& memory, CButton& recallToF1, CButton& recallToF2) {
    dlg.UpdateData(TRUE);
    Assign(memory, Result(dlg));
    recallToF1.EnableWindow(dlg.m_bResultShown);
    recallToF2.EnableWindow(dlg.m_bResultShown);
}

}  // namespace

void CCalculatorDlg::OnUseWholeAndFraction() {
    const int modeBefore = m_nMode;
    UpdateData(TRUE);
    const std::array<Operand, 3> operands = Operands(*this);
    if (!std::all_of(operands.begin(), operands.end(), MixedStaysExact)) {
        RefuseModeSwitch(*this, modeBefore);
        return;
    }
    for (const Operand& operand : operands)
        MakeMixed(operand);
    UpdateData(FALSE);
    SetWholeNumberFieldsEditable(*this, TRUE);
}

void CCalculatorDlg::OnUseFractionOnly() {
    const int modeBefore = m_nMode;
    UpdateData(TRUE);
    const std::array<Operand, 3> operands = Operands(*this);
    if (!std::all_of(operands.begin(), operands.end(), FoldStaysExact)) {
        RefuseModeSwitch(*this, modeBefore);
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
    m_bResultShown = false;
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
    if (UpdateData(TRUE))
        RefuseZeroDenominator(fraction);
    m_bCheckingDenominator = false;
}

// The reading has set every field's member: the denominator is taken from them. The message and the
// focus going back take the focus from other fields, which are not checked meanwhile.
BOOL CCalculatorDlg::RefuseZeroDenominator(int fraction) {
    const double den = fraction == 1 ? m_den1 : m_den2;
    const CString& strDen = fraction == 1 ? m_strDen1 : m_strDen2;
    if (!IsZeroDenominator(den, strDen.str()))
        return FALSE;
    const bool checking = std::exchange(m_bCheckingDenominator, true);
    AfxMessageBox(kZeroDenominatorMessage, MB_ICONEXCLAMATION);
    (fraction == 1 ? m_editDen1 : m_editDen2).SetFocus();
    m_bCheckingDenominator = checking;
    return TRUE;
}

void CCalculatorDlg::OnFactoriser() {
    CFactoriserDlg dlgFactoriser;
    dlgFactoriser.DoModal();
}

// Where no result shows, its zeros move as they are; a zero that shows moves as a 0.
void CCalculatorDlg::OnResultToF1() {
    ReplaceFraction(1, [this] { FillFraction(Fraction1(*this), m_strWhole1, Result(*this), m_bResultShown); });
}

void CCalculatorDlg::OnResultToF2() {
    ReplaceFraction(2, [this] { FillFraction(Fraction2(*this), m_strWhole2, Result(*this), m_bResultShown); });
}

void CCalculatorDlg::OnResultToMem1() { StoreResult(*this, Memory1(*this), m_btnMem1ToF1, m_btnMem1ToF2); }

void CCalculatorDlg::OnResultToMem2() { StoreResult(*this, Memory2(*this), m_btnMem2ToF1, m_btnMem2ToF2); }

void CCalculatorDlg::OnMem1ToF1() {
    ReplaceFraction(1, [this] { FillFraction(Fraction1(*this), m_strWhole1, Memory1(*this), TRUE); });
}

void CCalculatorDlg::OnMem2ToF1() {
    ReplaceFraction(1, [this] { FillFraction(Fraction1(*this), m_strWhole1, Memory2(*this), TRUE); });
}

void CCalculatorDlg::OnMem1ToF2() {
    ReplaceFraction(2, [this] { FillFraction(Fraction2(*this), m_strWhole2, Memory1(*this), TRUE); });
}

void CCalculatorDlg::OnMem2ToF2() {
    ReplaceFraction(2, [this] { FillFraction(Fraction2(*this), m_strWhole2, Memory2(*this), TRUE); });
}

void CCalculatorDlg::OnHelpContents() { WinHelp(0, HELP_CONTENTS); }
