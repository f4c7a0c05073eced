/*
 * Describes the program's three dialogs as data. Each template gives the dialog's identifier,
 * caption, font name and size, width, height and window style, then its controls. Each control is
 * an identifier, a kind, a text, x, y, width, height, a style and, for some, an extended style.
 * Each function builds its template on its first call and returns a reference to that same object
 * on every call.
 */
#include "calculator/dialog_templates.h"

#include "calculator/resource_ids.h"

namespace {

// Every constant below includes it; a control whose style leaves it out, such as the "D" default
// button, is created hidden.
constexpr DWORD kShown = WS_VISIBLE;
// Operand fields: their text sits at the right edge, text longer than the field scrolls sideways,
// and Tab stops on them.
constexpr DWORD kInput = ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kShown;
// Result fields are read-only and disabled and have no tab stop, so the user can neither type in
// them nor reach them with Tab. Only the dialog's code fills them.
constexpr DWORD kOutput = ES_RIGHT | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_DISABLED | kShown;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | kShown;
// With BS_OWNERDRAW the system draws no face for these buttons, so the button class's own drawing
// decides what shows.
constexpr DWORD kOperator = BS_OWNERDRAW | WS_TABSTOP | kShown;
constexpr DWORD kText = SS_LEFT | kShown;
// A black frame one unit high draws a fraction bar. For fraction 1, the numerator field ends at 27
// + 12 = 39 and the denominator field starts at 44, so the bar at y 41 sits between them.
constexpr DWORD kBar = SS_BLACKFRAME | kShown;
constexpr DWORD kGroupBox = BS_GROUPBOX | kShown;

// Short names keep each control entry on one line.
constexpr ControlKind Edit = ControlKind::Edit;
constexpr ControlKind Button = ControlKind::Button;
constexpr ControlKind Static = ControlKind::Static;

}  // namespace

// A dialog's header on one line and a control a line, as in a resource script.
// clang-format off
const DialogTemplate& AboutBoxTemplate() {
    // A text of the form "#n" with SS_BITMAP or SS_ICON names a resource by its number rather than
    // showing that text.
    static const DialogTemplate dialog{
        IDD_ABOUTBOX, "About Varnel1", "MS Sans Serif", 12, 257, 97, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        {
            {-1, Static, "#130", 11, 10, 239, 30, SS_BITMAP | SS_CENTERIMAGE | SS_REALSIZEIMAGE | kShown},
            {-1, Static, "Ostrel  -  Varnel1.exe  -  Version 1.0.3", 34, 42, 216, 8,
             SS_CENTER | SS_NOPREFIX | WS_GROUP | kShown},
            {-1, Static, "#128", 11, 49, 20, 20, SS_ICON | SS_CENTERIMAGE | kShown},
            {IDOK, Button, "OK", 11, 78, 239, 12, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | kShown},
        }};
    return dialog;
}

const DialogTemplate& CalculatorDialogTemplate() {
    // WS_GROUP on "Use Whole Number and Fraction" starts the radio group, and the next WS_GROUP,
    // on "Show How It Was Done", closes it, so the two auto radio buttons uncheck each other. The
    // four memory recall buttons start disabled until a stored result enables them.
    // WS_EX_APPWINDOW gives the window a taskbar button.
    static const DialogTemplate dialog{
        IDD_CALCULATOR_DIALOG, "Ostrel and Cheat By Morvane", "MS Sans Serif", 8, 418, 136,
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME,
        {
            {IDC_WHOLE1, Edit, "", 10, 35, 56, 12, kInput},
            {IDC_NUM1, Edit, "", 68, 27, 56, 12, kInput},
            {IDC_DEN1, Edit, "", 68, 44, 56, 12, kInput},
            {IDC_WHOLE2, Edit, "", 150, 35, 56, 12, kInput},
            {IDC_NUM2, Edit, "", 207, 27, 56, 12, kInput},
            {IDC_DEN2, Edit, "", 207, 44, 56, 12, kInput},
            {IDC_RESULT_TO_F1, Button, "Result -> F1", 291, 76, 57, 14, kPush},
            {IDC_RESULT_TO_F2, Button, "Result -> F2", 351, 76, 57, 14, kPush},
            {IDC_RES_TO_MEM1, Button, "Res -> Mem 1", 291, 92, 57, 14, kPush},
            {IDC_RES_TO_MEM2, Button, "Res -> Mem 2", 351, 92, 57, 14, kPush},
            {IDC_CLEAR_ALL, Button, "Clear All", 291, 113, 57, 14, kPush},
            {IDC_MEM1_TO_F1, Button, "Mem 1 -> F1", 11, 60, 55, 14, kPush | WS_DISABLED},
            {IDC_MEM2_TO_F1, Button, "Mem 2 -> F1", 70, 60, 55, 14, kPush | WS_DISABLED},
            {IDC_CLEAR_FRACTION1, Button, "Clear Fraction 1", 11, 76, 113, 14, kPush},
            {IDC_MEM1_TO_F2, Button, "Mem 1 -> F2", 150, 60, 55, 14, kPush | WS_DISABLED},
            {IDC_MEM2_TO_F2, Button, "Mem 2 -> F2", 208, 60, 55, 14, kPush | WS_DISABLED},
            {IDC_CLEAR_FRACTION2, Button, "Clear Fraction 2", 150, 76, 113, 14, kPush},
            {-1, Button, "", 7, 92, 120, 35, kGroupBox | WS_GROUP},
            {IDC_USE_WHOLE_AND_FRACTION, Button, "Use Whole Number and Fraction", 9, 101, 115, 10,
             BS_AUTORADIOBUTTON | WS_GROUP | kShown},
            {IDC_USE_FRACTION_ONLY, Button, "Use Fraction Only", 9, 112, 72, 10, BS_AUTORADIOBUTTON | kShown},
            {IDC_SHOW_HOW, Button, "&Show How It Was Done", 149, 96, 113, 14, kPush | WS_GROUP},
            {int(ID_HELP), Button, "&Help", 209, 113, 54, 14, kPush},
            {-1, Button, "Fraction 2", 146, 7, 120, 85, kGroupBox},
            {IDOK, Button, "Close", 351, 113, 57, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | kShown},
            {-1, Button, "Fraction 1", 7, 7, 120, 85, kGroupBox},
            {-1, Static, "", 67, 41, 57, 1, kBar},
            {-1, Static, "and", 56, 16, 13, 8, kText},
            {-1, Static, " Whole Number", 22, 16, 29, 18, kText},
            {-1, Static, "Fraction", 85, 16, 26, 8, kText},
            {-1, Static, "", 207, 41, 57, 1, kBar},
            {-1, Static, "and", 194, 16, 13, 8, kText},
            {-1, Static, " Whole Number", 163, 16, 29, 18, kText},
            {-1, Static, "Fraction", 224, 16, 26, 8, kText},
            {-1, Button, "Result", 288, 7, 123, 102, kGroupBox},
            {IDC_WHOLE_R, Edit, "", 290, 35, 58, 12, kOutput, WS_EX_TRANSPARENT},
            {IDC_NUM_R, Edit, "", 350, 27, 58, 12, kOutput},
            {IDC_DEN_R, Edit, "", 350, 44, 58, 12, kOutput},
            {-1, Static, "", 350, 41, 58, 1, kBar},
            {-1, Static, "and", 337, 16, 13, 8, kText},
            {-1, Static, " Whole Number", 305, 16, 27, 18, kText},
            {-1, Static, "Fraction", 365, 16, 26, 8, kText},
            {IDC_DECIMAL, Edit, "", 290, 60, 118, 12, kOutput},
            {-1, Static, "Decimal", 292, 51, 26, 8, kText},
            {IDC_FACTORISER, Button, "Factoriser", 150, 113, 55, 14, kPush},
            {IDC_EQUALS_DEFAULT, Button, "D", 270, 95, 12, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {IDC_PLUS, Button, "+", 129, 12, 15, 14, kOperator},
            {IDC_MINUS, Button, "-", 129, 28, 15, 14, kOperator},
            {IDC_MULTIPLY, Button, "*", 129, 44, 15, 14, kOperator},
            {IDC_DIVIDE, Button, "/", 129, 60, 15, 14, kOperator},
            {IDC_EQUALS, Button, "=", 268, 34, 18, 16, kOperator},
        },
        WS_EX_APPWINDOW};
    return dialog;
}

const DialogTemplate& FactoriserTemplate() {
    // LBS_SORT orders the factors list as text rather than by numeric value, and LBS_NOTIFY makes
    // the list box report clicks to the dialog.
    static const DialogTemplate dialog{
        IDD_FACTORISER, "Factoriser", "Fixedsys", 8, 161, 133, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        {
            {IDCANCEL, Button, "Cancel", 7, 112, 50, 14, kPush},
            {IDC_FACTORISE, Button, "Factorise", 7, 89, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | kShown},
            {IDC_NUMBER, Edit, "", 86, 7, 68, 14, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | kShown},
            {-1, Static, "Number to Factorise", 7, 7, 78, 8, kText | WS_GROUP},
            {IDC_FACTORS, ControlKind::ListBox, "", 86, 28, 68, 98,
             LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | kShown},
            {-1, Static, "The Factors", 38, 33, 45, 8, kText | WS_GROUP},
        }};
    return dialog;
}
// clang-format on
