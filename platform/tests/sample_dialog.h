/*
 * Shared helpers for the dialog tests. SampleTemplate builds, once, a template with two edits, a
 * label, a group box holding two radio buttons, OK, Apply, a default button that is not visible,
 * an owner-drawn button and a frame, using -1 for controls without an id. RunModal shows a dialog
 * through DoModal and runs the visit once its window is active. EditOf gives a control as its
 * QLineEdit.
 */
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "platform/dialog.h"
#include "platform/tests/qt_application.h"

// A small template with one of each kind the layer builds, for the dialog tests.
enum : int { kName = 10, kCount = 11, kFirstRadio = 20, kSecondRadio = 21, kApply = 30, kHidden = 31, kDrawn = 40 };

inline const DialogTemplate& SampleTemplate() {
    // As a local static, the template is built on the first call and the returned reference stays
    // valid for the rest of the program.
    static const DialogTemplate dialog{
        500,
        "Sample",
        "MS Sans Serif",
        8,
        200,
        100,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
        {
            {kName, ControlKind::Edit, "", 10, 10, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE},
            {-1, ControlKind::Static, "Label", 80, 10, 40, 8, SS_LEFT | WS_VISIBLE},
            {kCount, ControlKind::Edit, "", 10, 26, 60, 12, ES_RIGHT | WS_BORDER | WS_VISIBLE},
            {-1, ControlKind::Button, "Mode", 5, 40, 100, 30, BS_GROUPBOX | WS_VISIBLE},
            {kFirstRadio, ControlKind::Button, "One", 10, 50, 50, 10,
             BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
            {kSecondRadio, ControlKind::Button, "Two", 10, 60, 50, 10, BS_AUTORADIOBUTTON | WS_VISIBLE},
            {IDOK, ControlKind::Button, "OK", 140, 10, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE},
            {kApply, ControlKind::Button, "Apply", 140, 30, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
            {kHidden, ControlKind::Button, "H", 140, 50, 10, 10, BS_DEFPUSHBUTTON | WS_TABSTOP},
            {kDrawn, ControlKind::Button, "+", 140, 70, 20, 20, BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE},
            {-1, ControlKind::Static, "", 10, 80, 60, 1, SS_BLACKFRAME | WS_VISIBLE},
        }};
    return dialog;
}

// Runs a dialog modally while `visit` works in it; its window is active when the visit starts.
inline int RunModal(CDialog& dialog, const std::function<void(CDialog&)>& visit) {
    ModalDialogRecorder modal([&](CDialog& shown) {
        // This EXPECT only records a failure, so the visit still runs if the window never becomes
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown.m_hWnd));
        visit(shown);
    });
    return dialog.DoModal();
}

// The m_hWnd of a control holds its widget; qobject_cast yields null when that control is not a
// QLineEdit.
inline QLineEdit* EditOf(CWnd& dialog, int id) { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id)->m_hWnd); }
