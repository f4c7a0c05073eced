#pragma once

#include <functional>

#include "calculator/fitted_field_font.h"
#include "calculator/number_edit.h"
#include "calculator/operator_button.h"
#include "calculator/viewer_driver.h"
#include "platform/dc.h"
#include "platform/dialog.h"

// The calculator's main window: two operands, the result, two memories, the mode switch and the
// cheat text of the last calculation.
class CCalculatorDlg : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CCalculatorDlg(CWnd* pParent = nullptr);
    static constexpr UINT_PTR EqualsFlashTimer = 9;  // its first tick puts out the "=" highlight
    ~CCalculatorDlg() override;

    CBrush* m_pResultBrush = nullptr;  // yellow, for the result fields; made by OnInitDialog
    double m_den1, m_num1, m_whole1;
    double m_den2, m_num2, m_whole2;
    double m_denR, m_numR, m_wholeR;
    COperatorButton m_btnEquals, m_btnPlus, m_btnMultiply, m_btnMinus, m_btnDivide;
    CEdit m_editNumR, m_editDecimal, m_editDenR;
    CNumberEdit m_editWholeR;
    CButton m_btnFactoriser, m_btnClose, m_btnResToMem2, m_btnResToMem1, m_btnResultToF2, m_btnResultToF1,
        m_btnClearFraction2, m_btnClearFraction1, m_btnHelp, m_btnShowHow, m_btnClearAll, m_btnMem1ToF2, m_btnMem2ToF2,
        m_btnMem2ToF1, m_btnMem1ToF1;
    CNumberEdit m_editWhole2, m_editNum2, m_editDen2, m_editWhole1, m_editNum1, m_editDen1;
    CString m_strDen1, m_strNum1, m_strWhole1, m_strDen2, m_strNum2, m_strWhole2, m_strDenR, m_strNumR, m_strWholeR;
    int m_nMode;  // 0: whole number and fraction; 1: fraction only
    CString m_strDecimal;
    CViewerDriver m_viewer;  // connected only while a hand-over runs
    HICON m_hIcon;
    double m_memWhole1, m_memNum1, m_memDen1;
    double m_memWhole2, m_memNum2, m_memDen2;
    CString m_strCheat;  // the worked explanation of the last calculation
    LOGFONT m_logFont;
    CFont m_fontBold;
    // A calculation's result stands (none at the start, after Clear All or a refused calculation): only
    // then do the result fields show it, a result of zero as "0".
    bool m_bResultShown = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnTimer(UINT_PTR nIDEvent);  // calculator_dlg_operators.cpp
    void OnEquals();                  // calculator_dlg_equals.cpp
    void OnPlus();                    // calculator_dlg_operators.cpp
    void OnDivide();
    void OnMinus();
    void OnMultiply();
    void OnShowHowItWasDone();  // calculator_dlg_hand_over.cpp

    // The commands: mode switch, clears, moves of the result and the memories, the denominator check,
    // help and the factoriser.
    void OnUseWholeAndFraction();
    void OnUseFractionOnly();
    void OnClearFraction1();
    void OnClearFraction2();
    void OnClearAll();
    void OnKillFocusDen1();
    void OnKillFocusDen2();
    void OnFactoriser();
    void OnResultToF1();
    void OnResultToF2();
    void OnResultToMem1();
    void OnResultToMem2();
    void OnMem1ToF1();
    void OnMem2ToF1();
    void OnMem1ToF2();
    void OnMem2ToF2();
    void OnHelpContents();

private:
    void FormatFieldTexts();
    // The result fields cannot be scrolled: each shows its whole text, in a smaller font where it must.
    void FitResultFonts();
    void SetUpOperatorButtons();                   // calculator_dlg_operators.cpp
    void SelectOperator(COperatorButton& chosen);  // calculator_dlg_operators.cpp

    // Reads the fields and tells the user when the denominator of fraction 1 or 2 holds zero.
    void CheckDenominator(int fraction);
    // When the denominator of fraction 1 or 2 as last read holds zero: says so, gives that field the
    // focus and returns TRUE.
    BOOL RefuseZeroDenominator(int fraction);
    // Runs a command that empties or fills fraction 1 or 2 (`replace` sets its members) and shows the
    // members, keeping everything typed elsewhere.
    void ReplaceFraction(int fraction, const std::function<void()>& replace);

    bool m_bCheckingDenominator = false;  // the message of one denominator check is up
    bool m_bTakingInTypedTexts = false;   // the reading under way checks no length
    FittedFieldFont m_fitWholeR, m_fitNumR, m_fitDenR, m_fitDecimal;
};
