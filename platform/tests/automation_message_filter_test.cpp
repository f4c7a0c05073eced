// The wait of an outgoing call as the user meets it: clicks, keys and mnemonics held in their order, and
// the busy dialog once the call has waited past the not-responding time (on the test's own clock).
#include "platform/automation_message_filter.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "platform/dialog.h"
#include "platform/tests/qt_application.h"

namespace {

class CallWaitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }

    void SetUp() override {
        window = std::make_unique<QWidget>();
        field = new QLineEdit(window.get());
        button = new QPushButton("&Go", window.get());
        button->move(0, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
    }

    // One call's wait; `during` runs once inside it, and the answer comes `answerAfter` ms later, or,
    // with kAnswerLater, when the test sets `answered` itself (so a loaded machine cannot let the answer
    // overtake the steps before it).
    static constexpr int kAnswerLater = -1;
    void Call(const std::function<void()>& during, int answerAfter = 20) {
        answered = false;
        QTimer::singleShot(0, [&] {
            during();
            if (answerAfter != kAnswerLater)
                AnswerIn(answerAfter);
        });
        ostrel::automation::waitFilteringMessages([&] { return answered; });
    }
    void AnswerIn(int ms) {
        QTimer::singleShot(ms, [this] { answered = true; });
    }

    bool answered = false;

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
};

TEST_F(CallWaitTest, ClicksKeysAndMnemonicsWaitForTheAnswerAndThenTakeEffectInTheirOrder) {
    Call([&] {
        QTest::keyClicks(field, "12");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(window.get(), Qt::Key_G, Qt::AltModifier);
        QTest::keyClicks(field, "3");
        EXPECT_EQ(field->text(), "");
        EXPECT_EQ(clicks, 0);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 2; }));
    EXPECT_EQ(field->text(), "123");
    QTest::keyClicks(field, "4");
    EXPECT_EQ(field->text(), "1234") << "once the call is over, input goes straight through";
}

// Notes where the wheel turns over a widget.
class WheelWatch : public QObject {
public:
    QList<QPointF> turnedAt;
    QList<QPointF> turnedAtOnScreen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            turnedAt << static_cast<QWheelEvent*>(event)->position();
            turnedAtOnScreen << static_cast<QWheelEvent*>(event)->globalPosition();
        }
        return false;
    }
};

// What is held comes to the window as the window system brings it; the pointer then goes over the field
// and out of the window, and what was held must not go with it.
void MovePointerOnAndOut(QWindow* handle, QPoint overField) {
    QTest::mouseMove(handle, overField);
    QTest::mouseMove(handle, QPoint(-20, -20));
}

TEST_F(CallWaitTest, AHeldClickStaysOnItsButtonWhereverThePointerGoesBeforeTheCallEnds) {
    QWindow* handle = window->windowHandle();
    Call([&] {
        QTest::mouseClick(handle, Qt::LeftButton, {}, button->geometry().center());
        MovePointerOnAndOut(handle, field->geometry().center());
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    EXPECT_FALSE(button->isDown());
}

TEST_F(CallWaitTest, AHeldWheelTurnStaysWhereItWasMadeWhereverThePointerGoesBeforeTheCallEnds) {
    QWindow* handle = window->windowHandle();
    const QPoint onButton = button->geometry().center();
    WheelWatch wheel;
    button->installEventFilter(&wheel);
    Call([&] {
        QWheelEvent turn(onButton, handle->mapToGlobal(onButton), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(handle, &turn);
        MovePointerOnAndOut(handle, field->geometry().center());
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !wheel.turnedAt.isEmpty(); }));
    EXPECT_EQ(wheel.turnedAt, QList<QPointF>{button->rect().center()});
    EXPECT_EQ(wheel.turnedAtOnScreen, QList<QPointF>{handle->mapToGlobal(onButton)});
}

TEST_F(CallWaitTest, WithinTheNotRespondingTimeNothingShowsTheBusyDialog) {
    MessageFilterClock clock;
    ModalDialogRecorder dialogs;
    Call([&] {
        clock.Advance(8000);
        QTest::keyClicks(field, "5");
        QTest::mouseClick(button, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.Dialogs().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }));
    EXPECT_EQ(field->text(), "5");
}

TEST_F(CallWaitTest, ALateClickDiscardsTheHeldInputAndShowsTheBusyDialogEachTime) {
    MessageFilterClock clock;
    // The busy dialog, answered where it would show: the first time, a late mnemonic follows once the
    // wait goes on; the second time, the call's answer.
    int shown = 0;
    BusyDialogSeam busy([&] {
        if (++shown == 1)
            QMetaObject::invokeMethod(
                window.get(), [&] { QTest::keyClick(window.get(), Qt::Key_G, Qt::AltModifier); }, Qt::QueuedConnection);
        else
            answered = true;
    });
    Call(
        [&] {
            QTest::keyClicks(field, "12");
            clock.Advance(8001);
            QTest::mouseClick(button, Qt::LeftButton);
        },
        kAnswerLater);
    EXPECT_EQ(busy.Count(), 2) << "the busy dialog for the late click and the late mnemonic";
    // What the call held would have been posted at its end: a click clicks at once, a mnemonic shows
    // its button pressed at once and clicks a moment later.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(field->text(), "") << "the held keys were discarded with the clicks";
}

TEST_F(CallWaitTest, LateMouseMovesAndReleasesAreHeldNotSignificant) {
    MessageFilterClock clock;
    ModalDialogRecorder dialogs;
    Call([&] {
        clock.Advance(9000);
        QTest::mouseMove(field, QPoint(3, 3));
        QTest::mouseRelease(button, Qt::LeftButton);
        QTest::keyRelease(field, Qt::Key_A);
    });
    EXPECT_TRUE(dialogs.Dialogs().empty());
}

}  // namespace
