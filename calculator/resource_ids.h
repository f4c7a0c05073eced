#pragma once

#include "platform/types.h"

// Dialog templates, pictures and strings of the calculator.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDS_ABOUTBOX = 101;
constexpr UINT IDD_CALCULATOR_DIALOG = 102;
constexpr UINT IDR_MAINFRAME = 128;  // the application icon
constexpr UINT IDB_LOGO = 130;
constexpr UINT IDD_FACTORISER = 133;

// The system-menu command that opens the about box.
constexpr UINT IDM_ABOUTBOX = 0x0010;

// Controls of the main dialog.
constexpr int IDC_WHOLE1 = 1000;
constexpr int IDC_NUM1 = 1001;
constexpr int IDC_DEN1 = 1002;
constexpr int IDC_WHOLE2 = 1003;
constexpr int IDC_NUM2 = 1004;
constexpr int IDC_DEN2 = 1005;
constexpr int IDC_WHOLE_R = 1010;
constexpr int IDC_NUM_R = 1011;
constexpr int IDC_DEN_R = 1012;
constexpr int IDC_RESULT_TO_F1 = 1014;
constexpr int IDC_RESULT_TO_F2 = 1015;
constexpr int IDC_RES_TO_MEM1 = 1016;
constexpr int IDC_RES_TO_MEM2 = 1017;
constexpr int IDC_MEM1_TO_F2 = 1018;
constexpr int IDC_MEM2_TO_F2 = 1019;
constexpr int IDC_MEM1_TO_F1 = 1020;
constexpr int IDC_MEM2_TO_F1 = 1021;
constexpr int IDC_USE_WHOLE_AND_FRACTION = 1022;
constexpr int IDC_USE_FRACTION_ONLY = 1023;
constexpr int IDC_CLEAR_FRACTION1 = 1024;
constexpr int IDC_CLEAR_FRACTION2 = 1025;
constexpr int IDC_CLEAR_ALL = 1026;
constexpr int IDC_PLUS = 1027;
constexpr int IDC_DECIMAL = 1033;
constexpr int IDC_FACTORISE = 1034;  // the factoriser's "Factorise"
constexpr int IDC_FACTORS = 1035;    // the factoriser's list
constexpr int IDC_FACTORISER = 1036;
constexpr int IDC_NUMBER = 1037;          // the factoriser's number field
constexpr int IDC_EQUALS_DEFAULT = 1039;  // the hidden default button "D" that Enter presses
constexpr int IDC_MINUS = 1041;
constexpr int IDC_MULTIPLY = 1042;
constexpr int IDC_DIVIDE = 1043;
constexpr int IDC_EQUALS = 1044;
constexpr int IDC_SHOW_HOW = 57671;
