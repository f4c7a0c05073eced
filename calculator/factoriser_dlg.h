#pragma once

#include "calculator/number_edit.h"
#include "platform/dialog.h"

// Lists the prime factors of one typed number, after a leading 1, in a sorted list.
class CFactoriserDlg : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CFactoriserDlg(CWnd* pParent = nullptr);

    CListBox m_listFactors;
    CNumberEdit m_editNumber;
    CString m_strNumber;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFactorise();
};
