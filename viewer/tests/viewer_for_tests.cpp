// The viewer as the tests that start it as a separate process build it: the real program, plus a recorder
// that watches the window a call shows. OSTREL_TEST_CLOSE_SHOWN_WINDOW names a file that receives, once
// the window is shown, the time (milliseconds since the epoch), the caption, the view's font and its text
// (an edit view's as it reads, with CR LF line ends); then the window is closed: at once, or, while
// OSTREL_TEST_CLOSE_WHEN names a file, as soon as that file exists. OSTREL_TEST_RECORD_BOXES names a file
// that receives, as the program ends, the text of every message box it showed, each answered with its
// default button, one after the other, each followed by a blank line. Without these, it is the viewer.
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QTimer>
#include <optional>

#include "platform/edit_view.h"
#include "platform/frame_wnd.h"
#include "platform/message_box.h"
#include "platform/win_app.h"
#include "viewer/varnel1_show_app.h"

namespace {

class ShownWindowRecorder : public FrameShownSeam {
public:
    void Shown(CFrameWnd& frame) override {
        const QString record = qEnvironmentVariable("OSTREL_TEST_CLOSE_SHOWN_WINDOW");
        if (record.isEmpty())
            return;
        Record(frame, record);
        const QString trigger = qEnvironmentVariable("OSTREL_TEST_CLOSE_WHEN");
        if (trigger.isEmpty()) {
            frame.PostMessage(WM_CLOSE);
            return;
        }
        auto* poll = new QTimer(frame.GetSafeHwnd());
        QObject::connect(poll, &QTimer::timeout, poll, [&frame, poll, trigger] {
            if (!QFile::exists(trigger))
                return;
            poll->stop();
            frame.PostMessage(WM_CLOSE);
        });
        poll->start(10);
    }

private:
    static void Record(CFrameWnd& frame, const QString& record) {
        QSaveFile file(record);
        if (!file.open(QIODevice::WriteOnly))
            return;
        CView* view = frame.GetActiveView();
        CString text;
        if (auto* editView = dynamic_cast<CEditView*>(view))
            editView->GetWindowText(text);
        else if (view)
            view->GetWindowText(text);
        const QFont font = view ? view->GetSafeHwnd()->font() : QFont();
        file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "\n" +
                   frame.GetSafeHwnd()->windowTitle().toUtf8() + "\n" + font.family().toUtf8() + " " +
                   QByteArray::number(font.pointSizeF()) + " " + QByteArray::number(font.pixelSize()) + "\n" +
                   QByteArray::fromStdString(text.str()));
        file.commit();
    }
};

}  // namespace

CVarnel1ShowApp theApp;

int main(int argc, char** argv) {
    ShownWindowRecorder recorder;
    const QString boxesRecord = qEnvironmentVariable("OSTREL_TEST_RECORD_BOXES");
    std::optional<MessageBoxRecorder> boxes;
    if (!boxesRecord.isEmpty())
        boxes.emplace();
    const int exitCode = AfxWinMain(argc, argv);
    if (boxes) {
        QSaveFile file(boxesRecord);
        if (file.open(QIODevice::WriteOnly)) {
            for (const auto& box : boxes->Boxes())
                file.write(QByteArray::fromStdString(box.text) + "\n\n");
            file.commit();
        }
    }
    return exitCode;
}
