#include "calculator/factoriser_dlg.h"

#include "calculator/dialog_templates.h"
#include "calculator/engine/exact_range.h"
#include "calculator/engine/factor_list.h"
#include "calculator/engine/number_text.h"
#include "calculator/resource_ids.h"
#include "platform/message_box.h"

const CMessageMap& CFactoriserDlg::ClassMessageMap() {
    static const CMessageMap map{&CDialog::ClassMessageMap(),
                                 {OnBnClicked(IDC_FACTORISE, &CFactoriserDlg::OnFactorise)}};
    return map;
}

CFactoriserDlg::CFactoriserDlg(CWnd* pParent) : CDialog(FactoriserTemplate(), pParent) {}

void CFactoriserDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FACTORS, m_listFactors);
    DDX_Control(pDX, IDC_NUMBER, m_editNumber);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDV_MaxChars(pDX, m_strNumber, 13);
}

void CFactoriserDlg::OnFactorise() {
    UpdateData(TRUE);
    const double value = ReadNumber(m_strNumber.str());
    m_listFactors.ResetContent();
    // Beyond the whole numbers that doubles hold exactly the factors would be rounded, and wrong; a
    // pasted number that is not whole has no prime factors at all.
    if (const char* refusal = FactorisingRefusal(value)) {
        AfxMessageBox(refusal, MB_ICONEXCLAMATION);
        return;
    }
    CFactorList factors(value);
    // Each entry is right-aligned in 13 characters, so the list's sorting puts them in numeric order.
    for (double factor = factors.First(); !factors.IsDone(); factor = factors.Next())
        m_listFactors.AddString(FormatFixed(factor, 13, 0).c_str());
    UpdateData(FALSE);
}
