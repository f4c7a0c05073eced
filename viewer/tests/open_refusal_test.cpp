// What cannot be opened as a text (a named pipe, a device, a folder, a socket, a file too large for the
// viewer or for its memory) is refused with a message naming it, from every way of opening, unread; the
// window keeps its text and goes on.
#include <QDir>
#include <QFile>

#include "platform/file_dialog.h"
#include "platform/tests/address_space_limit.h"
#include "platform/tests/file_bytes.h"
#include "platform/tests/named_pipe.h"
#include "viewer/tests/viewer_fixture.h"

namespace {

class OpenRefusalTest : public ViewerFixture {
protected:
    QString path(const char* name) const { return home_.path() + "/" + name; }

    static std::string refusal(const QString& path, const char* cause) {
        return "Failed to open document.\n" + path.toStdString() + ": " + cause;
    }

    // A file of the size that costs no disk: its bytes are a hole.
    static void makeSparse(const QString& path, qint64 size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }

    // Shows "text", runs `open` while the window is up, and returns the messages other than the
    // question whether to save, which is answered No. The text, the caption and the recent files stay.
    std::vector<std::string> openWhileShowing(const std::function<void()>& open) {
        MessageBoxRecorder boxes(
            [](const MessageBoxRecorder::Box& box) { return box.text.rfind("Save changes", 0) == 0 ? IDNO : IDOK; });
        const std::vector<CString> recentBefore = app_->m_pRecentFileList->Names();
        showCheat("text", [&] {
            open();
            EXPECT_EQ(edit()->toPlainText(), "text");
            EXPECT_EQ(caption(), "Varnel1Cheat - This is how it was done!");
            EXPECT_TRUE(frame_->ContinueModal()) << "the window goes on";
        });
        EXPECT_EQ(app_->m_pRecentFileList->Names(), recentBefore);
        std::vector<std::string> messages;
        for (const auto& box : boxes.Boxes())
            if (box.text.rfind("Save changes", 0) != 0) {
                EXPECT_EQ(box.style, UINT(MB_OK | MB_ICONEXCLAMATION));
                messages.push_back(box.text);
            }
        return messages;
    }

    std::vector<std::string> openWithTheDialog(const QString& chosen) {
        FileDialogSeam dialogs([&](const FileDialogSeam::Request&) { return std::optional(chosen.toStdString()); });
        return openWhileShowing([&] { frame_->SendMessage(WM_COMMAND, ID_FILE_OPEN); });
    }
};

TEST_F(OpenRefusalTest, FromTheOpenDialogWhatIsNotATextFileIsRefusedAndTheTextStays) {
    NamedPipe pipe(path("some.fifo").toStdString());
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(QDir().mkpath(path("folder.txt")));
    makeSparse(path("huge.txt"), qint64(1) << 30);
    makeSparse(path("just over.txt"), CDocument::kMaxFileSize + 1);
    struct Case {
        QString path;
        const char* cause;
    };
    const Case cases[] = {
        {path("some.fifo"), "This is a named pipe, not a file"},
        {"/dev/zero", "This is a device, not a file"},
        {path("folder.txt"), "This is a folder, not a file"},
        {path("huge.txt"), "The file is too large (1024 MB); files of up to 16 MB can be opened"},
        {path("just over.txt"), "The file is too large (16.1 MB); files of up to 16 MB can be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(openWithTheDialog(c.path), std::vector{refusal(c.path, c.cause)});
    }
    EXPECT_FALSE(pipe.OpenedForReading());
}

TEST_F(OpenRefusalTest, ARecentFileThatIsANamedPipeIsRefusedAndTheWindowStillCloses) {
    NamedPipe pipe(path("some.fifo").toStdString());
    ASSERT_TRUE(pipe.Made());
    app_->AddToRecentFileList(pipe.Path().c_str());
    EXPECT_EQ(openWhileShowing([&] { frame_->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1); }),
              std::vector{refusal(path("some.fifo"), "This is a named pipe, not a file")});
    EXPECT_FALSE(frame_->ContinueModal()) << "closed after it";
    EXPECT_FALSE(pipe.OpenedForReading());
}

TEST_F(OpenRefusalTest, AFileMemoryCannotHoldIsRefusedBeforeTheTextIsTouched) {
    // A mebibyte of empty lines: hundreds of megabytes as lines in the editor, more than the room left.
    WriteFileBytes(path("lines.txt"), QByteArray(1 << 20, '\n'));
    std::vector<std::string> messages = openWhileShowing([&] {
        AddressSpaceLimit limit(128 << 20);
        ASSERT_TRUE(limit.Lowered());
        FileDialogSeam dialogs(
            [&](const FileDialogSeam::Request&) { return std::optional(path("lines.txt").toStdString()); });
        frame_->SendMessage(WM_COMMAND, ID_FILE_OPEN);
        ASSERT_TRUE(limit.Lift());
    });
    EXPECT_EQ(messages, std::vector{refusal(path("lines.txt"), "Not enough memory to open it")});
}

}  // namespace
