#include "about_dlg.h"

#include "dialog_templates.h"

const CMessageMap& CAboutDlg::ClassMessageMap() {
    static const CMessageMap map{&CDialog::ClassMessageMap(), {}};
    return map;
}

CAboutDlg::CAboutDlg() : CDialog(AboutBoxTemplate()) {}
