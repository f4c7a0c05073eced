#pragma once

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "calculator/calculator_app.h"
#include "calculator/calculator_dlg.h"
#include "platform/message_box.h"
#include "platform/tests/qt_application.h"

// Runs the main dialog as the program does, modally, while `visit` drives it as a user would.
// Message boxes are recorded and answered, never shown.
class CalculatorDialogFixture {
protected:
    CalculatorDialogFixture() { EnsureQtApplication(); }

    int RunDialog(CCalculatorDlg& dialog, const std::function<void(CCalculatorDlg&)>& visit) {
        ModalDialogRecorder modal([&](CDialog& shown) {
            // The user works in an active window: the focus is where the dialog put it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown.m_hWnd));
            if (&shown == &dialog)
                visit(dialog);
            else if (onOtherDialog)
                onOtherDialog(shown);
        });
        const int result = dialog.DoModal();
        shownDialogs = modal.Dialogs();
        return result;
    }

    static QLineEdit* Field(CWnd& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)->m_hWnd); }
    static QWidget* Control(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->m_hWnd; }

    CCalculatorApp app;
    MessageBoxRecorder boxes;
    std::function<void(CDialog&)> onOtherDialog;
    std::vector<ModalDialogRecorder::Shown> shownDialogs;
};
