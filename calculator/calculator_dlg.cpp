/*
 * Implements the calculator's main dialog. A message map routes button clicks, field focus losses
 * and window messages to handlers, and DoDataExchange moves data between the controls and the
 * member texts and numbers. When filling the controls, FormatFieldTexts first derives the texts
 * from the numeric operands and result, and FitResultFonts then fits the bold result fields. When
 * reading the controls, the typed texts are parsed back into numbers. OnInitDialog makes the bold
 * font and the yellow brush that OnCtlColor gives the result fields, and PostNcDestroy frees that
 * brush.
 */
#include "calculator/calculator_dlg.h"

#include "calculator/about_dlg.h"
#include "calculator/dialog_templates.h"
#include "calculator/engine/decimal_text.h"
#include "calculator/engine/number_text.h"
#include "calculator/engine/operand_display.h"
#include "calculator/resource_ids.h"
#include "platform/win_app.h"

const CMessageMap& CCalculatorDlg::ClassMessageMap() {
    // Unhandled messages go on to CDialog's map. IDC_EQUALS_DEFAULT and IDC_EQUALS both lead to
    // OnEquals.
    static const CMessageMap map{&CDialog::ClassMessageMap(),
                                 {
                                     OnWmSysCommand(&CCalculatorDlg::OnSysCommand),
                                     OnWmPaint(&CCalculatorDlg::OnPaint),
                                     OnWmQueryDragIcon(&CCalculatorDlg::OnQueryDragIcon),
                                     OnBnClicked(IDC_USE_WHOLE_AND_FRACTION, &CCalculatorDlg::OnUseWholeAndFraction),
                                     OnBnClicked(IDC_USE_FRACTION_ONLY, &CCalculatorDlg::OnUseFractionOnly),
                                     OnBnClicked(IDC_CLEAR_FRACTION1, &CCalculatorDlg::OnClearFraction1),
                                     OnBnClicked(IDC_CLEAR_FRACTION2, &CCalculatorDlg::OnClearFraction2),
                                     OnBnClicked(IDC_CLEAR_ALL, &CCalculatorDlg::OnClearAll),
                                     OnEnKillFocus(IDC_DEN1, &CCalculatorDlg::OnKillFocusDen1),
                                     OnEnKillFocus(IDC_DEN2, &CCalculatorDlg::OnKillFocusDen2),
                                     OnBnClicked(IDC_SHOW_HOW, &CCalculatorDlg::OnShowHowItWasDone),
                                     OnBnClicked(IDC_FACTORISER, &CCalculatorDlg::OnFactoriser),
                                     OnBnClicked(IDC_RESULT_TO_F1, &CCalculatorDlg::OnResultToF1),
                                     OnBnClicked(IDC_RESULT_TO_F2, &CCalculatorDlg::OnResultToF2),
                                     OnWmTimer(&CCalculatorDlg::OnTimer),
                                     OnBnClicked(IDC_RES_TO_MEM1, &CCalculatorDlg::OnResultToMem1),
                                     OnBnClicked(IDC_RES_TO_MEM2, &CCalculatorDlg::OnResultToMem2),
                                     OnBnClicked(IDC_MEM1_TO_F1, &CCalculatorDlg::OnMem1ToF1),
                                     OnBnClicked(IDC_MEM2_TO_F1, &CCalculatorDlg::OnMem2ToF1),
                                     OnBnClicked(IDC_MEM1_TO_F2, &CCalculatorDlg::OnMem1ToF2),
                                     OnBnClicked(IDC_MEM2_TO_F2, &CCalculatorDlg::OnMem2ToF2),
                                     OnWmCtlColor(&CCalculatorDlg::OnCtlColor),
                                     OnBnClicked(IDC_EQUALS_DEFAULT, &CCalculatorDlg::OnEquals),
                                     OnBnClicked(IDC_PLUS, &CCalculatorDlg::OnPlus),
                                     OnBnClicked(IDC_DIVIDE, &CCalculatorDlg::OnDivide),
                                     OnBnClicked(IDC_MINUS, &CCalculatorDlg::OnMinus),
                                     OnBnClicked(IDC_MULTIPLY, &CCalculatorDlg::OnMultiply),
                                     OnBnClicked(IDC_EQUALS, &CCalculatorDlg::OnEquals),
                                     OnBnClicked(ID_HELP, &CCalculatorDlg::OnHelpContents),
                                 }};
    return map;
}

CCalculatorDlg::CCalculatorDlg(CWnd* pParent) : CDialog(CalculatorDialogTemplate(), pParent) {
    m_strDen1 = m_strNum1 = m_strWhole1 = "";
    m_strDen2 = m_strNum2 = m_strWhole2 = "";
    m_strDenR = m_strNumR = m_strWholeR = "";
    m_strDecimal = "";
    // Mode 0 selects the first radio button of the group, IDC_USE_WHOLE_AND_FRACTION.
    m_nMode = 0;
    m_den1 = m_num1 = m_whole1 = 0;
    m_den2 = m_num2 = m_whole2 = 0;
    m_denR = m_numR = m_wholeR = 0;
    m_memWhole1 = m_memNum1 = m_memDen1 = 0;
    m_memWhole2 = m_memNum2 = m_memDen2 = 0;
    m_logFont = LOGFONT{};
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

CCalculatorDlg::~CCalculatorDlg() = default;

void CCalculatorDlg::FormatFieldTexts() {
    // Holding references lets one loop body rewrite the texts of both operands in place from their
    // numbers.
    struct Operand {
        double &num, &den, &whole;
        CString &strNum, &strDen, &strWhole;
    };
    for (const Operand& operand : {Operand{m_num1, m_den1, m_whole1, m_strNum1, m_strDen1, m_strWhole1},
                                   Operand{m_num2, m_den2, m_whole2, m_strNum2, m_strDen2, m_strWhole2}}) {
        operand.strNum = NumeratorText(operand.num, operand.den);
        operand.strDen = DenominatorText(operand.den);
        // The whole-number text is rebuilt from both the number and the text the field holds now.
        operand.strWhole = OperandWholeText(operand.whole, operand.strWhole.str());
    }
    // Without a shown result, all three result fields and the decimal are blanked instead of
    // formatted.
    if (!m_bResultShown) {
        m_strNumR = m_strDenR = m_strWholeR = m_strDecimal = "";
        return;
    }
    m_strNumR = ResultNumeratorText(m_wholeR, m_numR, m_denR);
    m_strDenR = DenominatorText(m_denR);
    m_strWholeR = ResultWholeText(m_wholeR, m_strWhole1.str(), m_strWhole2.str());
    m_strDecimal = DecimalText(m_wholeR, m_numR, m_denR);
}

void CCalculatorDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Texts are derived from the numbers only when filling the fields, so what is shown follows
    // the numbers. When reading, the typed texts are left as they are.
    if (!pDX->m_bSaveAndValidate)
        FormatFieldTexts();

    const std::pair<int, CWnd*> bindings[] = {
        {IDC_EQUALS, &m_btnEquals},
        {IDC_PLUS, &m_btnPlus},
        {IDC_MULTIPLY, &m_btnMultiply},
        {IDC_MINUS, &m_btnMinus},
        {IDC_DIVIDE, &m_btnDivide},
        {IDC_NUM_R, &m_editNumR},
        {IDC_DECIMAL, &m_editDecimal},
        {IDC_DEN_R, &m_editDenR},
        {IDC_WHOLE_R, &m_editWholeR},
        {IDC_FACTORISER, &m_btnFactoriser},
        {IDOK, &m_btnClose},
        {IDC_RES_TO_MEM2, &m_btnResToMem2},
        {IDC_RES_TO_MEM1, &m_btnResToMem1},
        {IDC_RESULT_TO_F2, &m_btnResultToF2},
        {IDC_RESULT_TO_F1, &m_btnResultToF1},
        {IDC_CLEAR_FRACTION2, &m_btnClearFraction2},
        {IDC_CLEAR_FRACTION1, &m_btnClearFraction1},
        {int(ID_HELP), &m_btnHelp},
        {IDC_SHOW_HOW, &m_btnShowHow},
        {IDC_CLEAR_ALL, &m_btnClearAll},
        {IDC_MEM1_TO_F2, &m_btnMem1ToF2},
        {IDC_MEM2_TO_F2, &m_btnMem2ToF2},
        {IDC_MEM2_TO_F1, &m_btnMem2ToF1},
        {IDC_MEM1_TO_F1, &m_btnMem1ToF1},
        {IDC_WHOLE2, &m_editWhole2},
        {IDC_NUM2, &m_editNum2},
        {IDC_DEN2, &m_editDen2},
        {IDC_WHOLE1, &m_editWhole1},
        {IDC_NUM1, &m_editNum1},
        {IDC_DEN1, &m_editDen1},
    };
    // Binds each member control to its dialog item by ID before any text is exchanged.
    for (const auto& [id, control] : bindings)
        DDX_Control(pDX, id, *control);

    constexpr int kInputLimit = 13;
    const std::pair<int, CString*> inputs[] = {
        {IDC_DEN1, &m_strDen1}, {IDC_NUM1, &m_strNum1}, {IDC_WHOLE1, &m_strWhole1},
        {IDC_DEN2, &m_strDen2}, {IDC_NUM2, &m_strNum2}, {IDC_WHOLE2, &m_strWhole2},
    };
    for (const auto& [id, text] : inputs) {
        DDX_Text(pDX, id, *text);
        // While reading, a text over 13 characters fails the exchange. While m_bTakingInTypedTexts
        // is set, no limit is applied.
        if (!m_bTakingInTypedTexts)
            DDV_MaxChars(pDX, *text, kInputLimit);
    }
    DDX_Text(pDX, IDC_DEN_R, m_strDenR);
    DDX_Text(pDX, IDC_NUM_R, m_strNumR);
    DDX_Text(pDX, IDC_WHOLE_R, m_strWholeR);
    DDX_Radio(pDX, IDC_USE_WHOLE_AND_FRACTION, m_nMode);
    DDX_Text(pDX, IDC_DECIMAL, m_strDecimal);
    // The decimal is the program's own read-only output: its limit caps what could be typed into the
    // field, but a long decimal (of a huge result) must never make the reading of the fields fail.
    if (!pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, m_strDecimal, 30);

    // Runs only when filling, after every text is in its field.
    if (!pDX->m_bSaveAndValidate)
        FitResultFonts();

    // All six operand texts are read before any is parsed, so the numbers match exactly what the
    // fields held.
    if (pDX->m_bSaveAndValidate) {
        m_num1 = ReadNumber(m_strNum1.str());
        m_den1 = ReadNumber(m_strDen1.str());
        m_whole1 = ReadNumber(m_strWhole1.str());
        m_num2 = ReadNumber(m_strNum2.str());
        m_den2 = ReadNumber(m_strDen2.str());
        m_whole2 = ReadNumber(m_strWhole2.str());
    }
}

// Until OnInitDialog has made the bold font, the fields show no result.
void CCalculatorDlg::FitResultFonts() {
    // A null HFONT means CreateFontIndirect has not run.
    if (!HFONT(m_fontBold))
        return;
    const std::pair<CEdit*, FittedFieldFont*> fields[] = {{&m_editWholeR, &m_fitWholeR},
                                                          {&m_editNumR, &m_fitNumR},
                                                          {&m_editDenR, &m_fitDenR},
                                                          {&m_editDecimal, &m_fitDecimal}};
    for (const auto& [field, font] : fields)
        font->Fit(*field, m_fontBold);
}

BOOL CCalculatorDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The About item is added only when there is a system menu and the resource string is not
    // empty.
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The bold font copies the font of the IDC_MEM1_TO_F1 button. With no font there, m_fontBold
    // stays empty and FitResultFonts does nothing.
    if (CFont* pDialogFont = reinterpret_cast<CFont*>(GetDlgItem(IDC_MEM1_TO_F1)->SendMessage(WM_GETFONT))) {
        pDialogFont->GetLogFont(&m_logFont);
        m_logFont.lfWeight = FW_BOLD;
        m_fontBold.CreateFontIndirect(&m_logFont);
    }

    // This is the same yellow that OnCtlColor sets as the text background, so text and field
    // background agree.
    m_pResultBrush = new CBrush(RGB(255, 255, 0));

    const int boldButtons[] = {
        IDC_MEM1_TO_F1,      IDC_MEM1_TO_F2,  IDC_MEM2_TO_F1,  IDC_MEM2_TO_F2, IDC_CLEAR_FRACTION1,
        IDC_CLEAR_FRACTION2, int(ID_HELP),    IDC_CLEAR_ALL,   IDC_SHOW_HOW,   IDC_RESULT_TO_F1,
        IDC_RESULT_TO_F2,    IDC_RES_TO_MEM1, IDC_RES_TO_MEM2, IDC_FACTORISER, IDOK};
    for (int id : boldButtons) {
        CWnd* button = GetDlgItem(id);
        button->SendMessage(WM_SETFONT, WPARAM(HFONT(m_fontBold)), TRUE);
        CString caption;
        button->GetWindowText(caption);
        button->SetWindowText(caption);
    }
    for (int id : {IDC_WHOLE_R, IDC_NUM_R, IDC_DEN_R, IDC_DECIMAL})
        GetDlgItem(id)->SendMessage(WM_SETFONT, WPARAM(HFONT(m_fontBold)), TRUE);

    SetUpOperatorButtons();
    // Returning TRUE leaves the keyboard focus to the dialog's default control.
    return TRUE;
}

void CCalculatorDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The low four bits of a system command are used by the system itself, so they are masked
    // before the comparison.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// Shown only while the window is minimised, and only where the desktop draws minimised windows itself.
void CCalculatorDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, WPARAM(dc.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        // Centres the icon, rounding up: a client width of 36 with a 32-pixel icon gives (36 - 32
        // + 1) / 2 = 2.
        const int x = (rect.Width() - cxIcon + 1) / 2;
        const int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}

HCURSOR CCalculatorDlg::OnQueryDragIcon() { return m_hIcon; }

HBRUSH CCalculatorDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Only the four result fields get the yellow background. Before OnInitDialog has made the
    // brush, they get a null brush.
    if (pWnd == &m_editWholeR || pWnd == &m_editDenR || pWnd == &m_editDecimal || pWnd == &m_editNumR) {
        pDC->SetBkColor(RGB(255, 255, 0));
        return m_pResultBrush ? HBRUSH(*m_pResultBrush) : nullptr;
    }
    return hbr;
}

void CCalculatorDlg::PostNcDestroy() {
    // The pointer is cleared so that a later OnCtlColor returns null instead of a freed brush.
    delete m_pResultBrush;
    m_pResultBrush = nullptr;
    CDialog::PostNcDestroy();
}
