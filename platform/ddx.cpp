/*
 * Moves values between dialog controls and variables in either direction, chosen by
 * m_bSaveAndValidate. Each DDX row first prepares its control and records it as the last one, so
 * that a following DDV row can limit it or Fail can return focus to it. Fail throws
 * DataExchangeFailure, after focusing the offending control when saving.
 */
#include "platform/ddx.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

#include "platform/dialog_template.h"
#include "platform/edit_limit.h"
#include "platform/message_box.h"

// A missing control is recorded as null, so a later Fail or limit skips it and does not act on the
// previous row's control.
HWND CDataExchange::PrepareCtrl(int nIDC) {
    CWnd* control = m_pDlgWnd->GetDlgItem(nIDC);
    m_hWndLastControl = control ? control->m_hWnd : nullptr;
    m_bEditLastControl = false;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = true;
    return hWnd;
}

void CDataExchange::Fail() {
    // Focus and selection move only when saving, where the user has to correct the entry; on load
    // the exception alone reports the failure.
    if (m_hWndLastControl && m_bSaveAndValidate) {
        CWnd* control = CWnd::FromHandle(m_hWndLastControl);
        control->SetFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(m_hWndLastControl))
            edit->selectAll();
    }
    throw DataExchangeFailure{};
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
    // A control that is already attached is left alone, so repeated exchanges subclass it only
    // once.
    if (control.m_hWnd)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd || !control.SubclassWindow(hWnd))
        pDX->Fail();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    // A missing control is skipped without failing, and the value stays as it was.
    if (!hWnd)
        return;
    CWnd* control = CWnd::FromHandle(hWnd);
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

namespace {

// The radio buttons of the group that starts at `first`: it and the radios after it up to the next group.
std::vector<QAbstractButton*> RadioGroup(QWidget* first) {
    std::vector<QAbstractButton*> radios;
    if (!first || !first->parentWidget())
        return radios;
    bool inGroup = false;
    // Children are visited in the parent's order. Widgets that are not radios stay inside the
    // group without joining it, and the next widget after the first that has WS_GROUP ends it.
    for (QObject* child : first->parentWidget()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        if (widget == first) {
            inGroup = true;
        } else if (inGroup && (GetControlStyle(widget) & WS_GROUP)) {
            break;
        }
        const bool isRadio = GetControlKind(widget) == ControlKind::Button &&
                             (GetControlStyle(widget) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
        if (inGroup && isRadio)
            radios.push_back(static_cast<QAbstractButton*>(widget));
    }
    return radios;
}

}  // namespace

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    const std::vector<QAbstractButton*> radios = RadioGroup(hWnd);
    if (pDX->m_bSaveAndValidate) {
        // Yields the index of the checked radio within the group, or -1 when none is checked; if
        // several are checked, the last one wins.
        value = -1;
        for (std::size_t i = 0; i < radios.size(); ++i) {
            if (radios[i]->isChecked())
                value = int(i);
        }
        return;
    }
    for (std::size_t i = 0; i < radios.size(); ++i) {
        QButtonGroup* group = radios[i]->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive)
            group->setExclusive(false);  // an exclusive group refuses to uncheck its checked button
        // A value outside the group's range, such as -1, leaves every radio unchecked.
        radios[i]->setChecked(int(i) == value);
        if (exclusive)
            group->setExclusive(true);
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate) {
        // Characters are counted on the Qt form of the text rather than as bytes of the string; on
        // overflow the user is told the limit before focus returns to the field.
        if (CharacterCount(value.ToQString()) > nChars) {
            AfxMessageBox(AfxFormatString1("Please enter no more than %1 characters.", std::to_string(nChars).c_str()),
                          MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        return;
    }
    // The row before this one prepared the control the limit belongs to.
    if (HWND hWnd = pDX->LastControl())
        CWnd::FromHandle(hWnd)->SendMessage(EM_LIMITTEXT, WPARAM(nChars));
}
