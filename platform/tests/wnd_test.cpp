/*
 * Checks the CWnd layer over Qt widgets. A QLineEdit subclassed by a CWnd offers each typed
 * character to the class's WM_CHAR handler through its message map, and only the characters the
 * handler passes to Default() are inserted. Edit, font and text messages act on the widget, and
 * GetDlgItem finds controls by their id. The file also checks that timers, posted messages, close
 * requests and SC_CLOSE reach TickingWindow's handlers. For each WndTest the fixture builds a
 * shown window with a focused line edit, control id 1000, subclassed by a fresh DigitEdit.
 */
#include "platform/wnd.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "platform/tests/qt_application.h"

namespace {

// An edit that lets digits through and records every character it is offered.
class DigitEdit : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    std::vector<UINT> offered;
    // Backspace (8) and the digits go on to Default(), which lets the control act on them; every
    // other character is recorded and then dropped.
    void OnChar(UINT nChar, UINT, UINT) {
        offered.push_back(nChar);
        if (nChar == 8 || (nChar >= '0' && nChar <= '9'))
            Default();
    }
};

const CMessageMap& DigitEdit::ClassMessageMap() {
    // The map chains to CWnd's own, so messages with no row here fall through to the base class.
    static const CMessageMap map{&CWnd::ClassMessageMap(), {OnWmChar(&DigitEdit::OnChar)}};
    return map;
}

class TickingWindow : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    std::vector<UINT_PTR> ticks;
    int closes = 0;
    bool allowClose = false;
    int postNcDestroys = 0;
    // Kills its own timer, so each timer ticks at most once.
    void OnTimer(UINT_PTR id) {
        ticks.push_back(id);
        KillTimer(id);
    }
    // Without allowClose, Default() is never reached and the close is refused.
    void OnClose() {
        ++closes;
        if (allowClose)
            Default();
    }
    void OnSysCommand(UINT id, LPARAM) {
        sysCommands.push_back(id);
        Default();
    }
    std::vector<UINT> sysCommands;

protected:
    // Only counts calls, so a window that lives on the stack can pass through destruction.
    void PostNcDestroy() override { ++postNcDestroys; }
};

const CMessageMap& TickingWindow::ClassMessageMap() {
    static const CMessageMap map{&CWnd::ClassMessageMap(),
                                 {
                                     OnWmTimer(&TickingWindow::OnTimer),
                                     OnWmClose(&TickingWindow::OnClose),
                                     OnWmSysCommand(&TickingWindow::OnSysCommand),
                                 }};
    return map;
}

}  // namespace

class WndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }

    void SetUp() override {
        window = std::make_unique<QWidget>();
        line = new QLineEdit(window.get());
        // Id 1000 is how GetDlgItem finds this control later.
        CWnd::SetControlId(line, 1000);
        window->show();
        line->setFocus();
        ASSERT_TRUE(edit.SubclassWindow(line));
    }

    DigitEdit edit;
    std::unique_ptr<QWidget> window;
    QLineEdit* line = nullptr;
};

TEST_F(WndTest, TypedCharactersReachTheHandlerAndOnlyThoseItHandsOnAreInserted) {
    // Each of the nine characters is offered, but only the five digits are inserted; Backspace is
    // offered as 8 and removes the last one.
    QTest::keyClicks(line, "1a2-3.4 5");
    EXPECT_EQ(line->text(), "12345");
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(line->text(), "1234");
    EXPECT_EQ(edit.offered, (std::vector<UINT>{'1', 'a', '2', '-', '3', '.', '4', ' ', '5', 8}));
}

TEST_F(WndTest, ControlLetterShortcutsArriveAsControlCharacters) {
    QApplication::clipboard()->setText("99");
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+V arrives as 22 and Ctrl+C as 3, each letter's place in the alphabet; the handler drops
    // both, so no paste happens.
    EXPECT_EQ(edit.offered, (std::vector<UINT>{22, 3}));
    EXPECT_EQ(line->text(), "");
}

TEST_F(WndTest, KeysThatTypeNothingKeepTheirOwnMeaning) {
    line->setText("123");
    line->setCursorPosition(3);
    // Left, Delete and Shift+Insert type no character, so nothing is offered, and the paste
    // inserts "-3.5x" without the handler filtering it.
    QTest::keyClick(line, Qt::Key_Left);
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(line->text(), "12");
    QApplication::clipboard()->setText("-3.5x");
    QTest::keyClick(line, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(line->text(), "12-3.5x");
    EXPECT_TRUE(edit.offered.empty());
}

TEST_F(WndTest, TheLengthLimitCapsTypingAndPastingButNotTheProgramsOwnText) {
    // With a limit of 5, typing stops after "12345". Pasting "abcdef" after "12" fits only "abc".
    // SetWindowText ignores the limit.
    edit.SendMessage(EM_LIMITTEXT, 5);
    QTest::keyClicks(line, "1234567");
    EXPECT_EQ(line->text(), "12345");
    line->clear();
    QTest::keyClicks(line, "12");
    QApplication::clipboard()->setText("abcdef");
    QTest::keyClick(line, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(line->text(), "12abc");
    edit.SetWindowText("12345678901234567");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "12345678901234567");
}

// What each key offers the window's WM_CHAR handler, and what it then does to the text "1234" with the
// caret after the 2: keys that type no character keep their own meaning and type nothing.
TEST_F(WndTest, KeysOfferThePlatformsCharacters) {
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<UINT> offered;
        const char* text;
    };
    // Backspace offers 8 and removes the 2. Ctrl+Backspace offers 127, which the handler drops.
    // Delete offers nothing but still removes the 3. Alt combinations offer nothing and change
    // nothing. Ctrl+X offers 24, which is dropped, so nothing is cut.
    const Row rows[] = {
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, {8}, "134"},
        {"CtrlBackspace", Qt::Key_Backspace, Qt::ControlModifier, {127}, "1234"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, {}, "124"},
        {"AltLetter", Qt::Key_A, Qt::AltModifier, {}, "1234"},
        {"AltDigit", Qt::Key_5, Qt::AltModifier, {}, "1234"},
        {"CtrlAltLetter", Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, {}, "1234"},
        {"CtrlLetter", Qt::Key_X, Qt::ControlModifier, {24}, "1234"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        line->setText("1234");
        line->setCursorPosition(2);
        edit.offered.clear();
        QTest::keyClick(line, row.key, row.modifiers);
        EXPECT_EQ(edit.offered, row.offered);
        EXPECT_EQ(line->text(), row.text);
    }
}

TEST_F(WndTest, AnInputMethodsTextArrivesAsOneCharacterEach) {
    QInputMethodEvent composing(QStringLiteral("e"), {});
    // Text still being composed offers nothing; only the committed "4é5" is offered, é as 0xE9,
    // and the handler drops é.
    QApplication::sendEvent(line, &composing);
    EXPECT_TRUE(edit.offered.empty());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("4\u00e95"));
    QApplication::sendEvent(line, &commit);
    EXPECT_EQ(edit.offered, (std::vector<UINT>{'4', 0xE9, '5'}));
    EXPECT_EQ(line->text(), "45");
}

TEST_F(WndTest, ACharacterSentToAnEditIsTypedThere) {
    line->setText("12");
    // A sent WM_CHAR goes through the same handler as a typed one: '3' is inserted and 8 deletes
    // it again.
    edit.SendMessage(WM_CHAR, '3');
    edit.SendMessage(WM_CHAR, 'x');  // offered to the handler, which drops it
    EXPECT_EQ(line->text(), "123");
    edit.SendMessage(WM_CHAR, 8);
    EXPECT_EQ(line->text(), "12");
}

// A text the program wrote past the limit loses characters only where the user deletes them; what
// would lengthen it is refused. The limit counts characters, not the units of their encoding.
TEST_F(WndTest, TheLengthLimitNeverCutsALongerTextAndCountsCharacters) {
    edit.SendMessage(EM_LIMITTEXT, 5);
    // The seven characters are over the limit of 5. Backspace leaves six. Typing '1' would make
    // seven and is refused. Pasting "ab" over one selected character keeps the length at six, so
    // only "a" goes in.
    edit.SetWindowText("1234567");
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(line->text(), "123456");
    QTest::keyClick(line, Qt::Key_1);
    EXPECT_EQ(line->text(), "123456");
    QApplication::clipboard()->setText("ab");
    line->setSelection(0, 1);
    line->paste();
    EXPECT_EQ(line->text(), "a23456");
    edit.SetWindowText("");
    // The clipboard holds six characters, and the emoji takes two UTF-16 units, yet five
    // characters are pasted: the limit counts characters.
    QApplication::clipboard()->setText(QStringLiteral("\u00e9\U0001F600\u00e9\u00e9\u00e9x"));
    line->paste();
    EXPECT_EQ(line->text(), QStringLiteral("\u00e9\U0001F600\u00e9\u00e9\u00e9"));
}

TEST_F(WndTest, ReadOnlyFontAndTextMessagesActOnTheControl) {
    edit.SendMessage(EM_SETREADONLY, TRUE);
    EXPECT_TRUE(line->isReadOnly());
    CFont bold;
    LOGFONT logFont{};
    // An lfHeight of -11 reads back as a pixel size of 11 and FW_BOLD as QFont::Bold, and the face
    // reads back as DejaVu Sans; WM_GETFONT returns the very CFont that was set.
    logFont.lfHeight = -11;
    logFont.lfWeight = FW_BOLD;
    std::strcpy(logFont.lfFaceName, "MS Sans Serif");
    ASSERT_TRUE(bold.CreateFontIndirect(&logFont));
    edit.SendMessage(WM_SETFONT, WPARAM(HFONT(&bold)), TRUE);
    EXPECT_EQ(reinterpret_cast<CFont*>(edit.SendMessage(WM_GETFONT)), &bold);
    EXPECT_EQ(line->font().family(), "DejaVu Sans");
    EXPECT_EQ(line->font().weight(), QFont::Bold);
    EXPECT_EQ(line->font().pixelSize(), 11);
    edit.SetWindowText("7");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "7");
}

TEST_F(WndTest, ControlsAreFoundByIdAndWrappedWhenNothingSubclassesThem) {
    auto* button = new QPushButton("Close", window.get());
    CWnd::SetControlId(button, 1);
    CWnd parent;
    parent.Attach(window.get());
    // Id 1000 is subclassed, so its DigitEdit is returned. Id 1 has no CWnd, so a wrapper is made
    // and the same one is returned again. Id 4 matches no control.
    EXPECT_EQ(parent.GetDlgItem(1000), &edit);
    CWnd* wrapper = parent.GetDlgItem(1);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->m_hWnd, button);
    EXPECT_EQ(parent.GetDlgItem(1), wrapper);
    EXPECT_EQ(parent.GetDlgItem(4), nullptr);
    // EnableWindow returns whether the window was disabled before: FALSE while it was still
    // enabled, TRUE once it had been disabled.
    EXPECT_FALSE(wrapper->EnableWindow(FALSE));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(wrapper->EnableWindow(TRUE));
    delete button;  // the wrapper goes with it
    EXPECT_EQ(parent.GetDlgItem(1), nullptr);
}

TEST(WndTimerTest, TicksArriveAsTimerMessagesWithTheirOwnId) {
    EnsureQtApplication();
    TickingWindow window;
    window.CreateFromWidget(new QWidget);
    // SetTimer returns the id it was given, and each tick carries that id.
    EXPECT_EQ(window.SetTimer(9, 10), 9u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.ticks.size() == std::size_t(1); }));
    EXPECT_EQ(window.ticks[0], 9u);
    EXPECT_FALSE(window.KillTimer(9));  // the handler already stopped it
    // Timers that have come due tick in the order they fell due: by the time one started now for
    // five periods has ticked, the window's timer, had it gone on, would have ticked again.
    bool later = false;
    // 50 ms is five of the window timer's 10 ms periods.
    QTimer::singleShot(50, Qt::PreciseTimer, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }));
    EXPECT_EQ(window.ticks.size(), std::size_t(1));
}

TEST(WndTimerTest, PostedMessagesArriveOnceTheLoopRuns) {
    EnsureQtApplication();
    TickingWindow window;
    window.CreateFromWidget(new QWidget);
    window.PostMessage(WM_SYSCOMMAND, SC_MOVE);
    // A posted message is queued, not handled at once; it arrives only once qWaitFor runs the
    // loop.
    EXPECT_TRUE(window.sysCommands.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.sysCommands.size() == std::size_t(1); }));
    EXPECT_EQ(window.sysCommands[0], SC_MOVE);
}

TEST(WndCloseTest, AHandlerCanRefuseAClose) {
    EnsureQtApplication();
    TickingWindow window;
    window.CreateFromWidget(new QWidget);
    window.m_hWnd->show();
    // close() returns false because OnClose refused it; once allowClose is set it succeeds, and
    // both attempts reached the handler.
    EXPECT_FALSE(window.m_hWnd->close());
    EXPECT_TRUE(window.m_hWnd->isVisible());
    window.allowClose = true;
    EXPECT_TRUE(window.m_hWnd->close());
    EXPECT_EQ(window.closes, 2);
}

TEST(WndCloseTest, SystemCloseEndsInTheWindowsDestructionAndPostNcDestroy) {
    EnsureQtApplication();
    TickingWindow window;
    window.allowClose = true;
    window.CreateFromWidget(new QWidget);
    QPointer<QWidget> widget = window.m_hWnd;
    // SC_CLOSE goes through OnSysCommand's Default() to WM_CLOSE and OnClose. By the time
    // SendMessage returns, m_hWnd is cleared and PostNcDestroy has run once, while the widget
    // itself is gone only once the loop runs.
    window.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.m_hWnd, nullptr);
    EXPECT_EQ(window.postNcDestroys, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); }));
}
