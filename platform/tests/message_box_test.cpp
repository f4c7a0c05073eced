/*
 * Tests AfxMessageBox through MessageBoxRecorder. While a recorder lives, it takes each box
 * instead of showing it and records its caption, text and style. It answers with the style's
 * default button, or with an answer function when one is given. Recorders nest, and the innermost
 * one gets the boxes. One test shows a real box under a wait cursor, and one checks the buttons
 * each style maps to.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <optional>

#include "platform/tests/qt_application.h"
#include "platform/wait_cursor.h"
#include "platform/win_app.h"

class MessageBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
};

TEST_F(MessageBoxTest, RecordsCaptionTextAndStyleAndAnswersWithTheDefaultButton) {
    CWinApp app("Varnel1");
    MessageBoxRecorder recorder;
    EXPECT_EQ(AfxMessageBox("The Denominator (Bottom) of a fraction can NEVER be ZERO", MB_ICONEXCLAMATION), IDOK);
    // MB_DEFBUTTON2 picks the second of Yes, No and Cancel, so the answer is IDNO; with no default
    // flag the first button answers, as IDRETRY does here.
    EXPECT_EQ(AfxMessageBox("Save?", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Again?", MB_RETRYCANCEL), IDRETRY);
    ASSERT_EQ(recorder.Boxes().size(), 3u);
    EXPECT_EQ(recorder.Boxes()[0].caption, "Varnel1");
    EXPECT_EQ(recorder.Boxes()[0].text, "The Denominator (Bottom) of a fraction can NEVER be ZERO");
    EXPECT_EQ(recorder.Boxes()[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(recorder.Boxes()[1].style, MB_YESNOCANCEL | MB_DEFBUTTON2);
}

TEST_F(MessageBoxTest, AnAnswerFunctionChoosesTheButton) {
    // The function overrides the default button, so any box whose text is not "a" gets IDCANCEL
    // whatever its style.
    MessageBoxRecorder recorder([](const MessageBoxRecorder::Box& box) { return box.text == "a" ? IDYES : IDCANCEL; });
    EXPECT_EQ(AfxMessageBox("a", MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox("b", MB_OKCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, WithoutAnApplicationObjectTheCaptionIsTheProgramsName) {
    MessageBoxRecorder recorder;
    AfxMessageBox("x");
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].caption, QCoreApplication::applicationName().toStdString());
}

TEST_F(MessageBoxTest, AnInnerRecorderTakesOverUntilItEnds) {
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        AfxMessageBox("inner");
        EXPECT_EQ(inner.Boxes().size(), 1u);
    }
    // Once the inner recorder is destroyed, boxes go back to the outer one, which never saw
    // "inner".
    AfxMessageBox("outer");
    ASSERT_EQ(outer.Boxes().size(), 1u);
    EXPECT_EQ(outer.Boxes()[0].text, "outer");
}

TEST_F(MessageBoxTest, ABoxShownDuringABusyCursorShowsTheUsualPointer) {
    std::optional<Qt::CursorShape> whileShown;
    // No recorder is alive, so a real modal box runs. The zero-delay timer fires inside its event
    // loop, reads the cursor while the box is up, and accepts the box so the call returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (const QCursor* cursor = QApplication::overrideCursor())
            whileShown = cursor->shape();
        box->accept();
    });
    {
        CWaitCursor busy;
        AfxMessageBox("Shown while busy");
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "busy again after the box";
    }
    // The box showed an arrow in place of the busy cursor, and leaving CWaitCursor's scope removed
    // the override altogether.
    EXPECT_EQ(whileShown, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MessageBoxButtonsTest, EachStyleHasItsButtonsInOrder) {
    EXPECT_EQ(MessageBoxButtons(MB_OK), (std::vector<int>{IDOK}));
    EXPECT_EQ(MessageBoxButtons(MB_OKCANCEL | MB_ICONQUESTION), (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(MessageBoxButtons(MB_ABORTRETRYIGNORE), (std::vector<int>{IDABORT, IDRETRY, IDIGNORE}));
    EXPECT_EQ(MessageBoxButtons(MB_YESNOCANCEL), (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    EXPECT_EQ(MessageBoxButtons(MB_YESNO), (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(MessageBoxButtons(MB_RETRYCANCEL), (std::vector<int>{IDRETRY, IDCANCEL}));
}
