/*
 * Gives the about box its dialog template and a message map adding nothing to CDialog's.
 */
#include "calculator/about_dlg.h"

#include "calculator/dialog_templates.h"

const CMessageMap& CAboutDlg::ClassMessageMap() {
    static const CMessageMap map{&CDialog::ClassMessageMap(), {}};
    return map;
}

CAboutDlg::CAboutDlg() : CDialog(AboutBoxTemplate()) {}
