// Files opened in the viewer and saved again keep every byte; an edit changes only what it touches.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>

#include "platform/file_dialog.h"
#include "platform/file_replace.h"
#include "platform/tests/file_bytes.h"
#include "viewer/tests/viewer_fixture.h"

namespace {

class FileBytesTest : public ViewerFixture {
protected:
    QString path(const char* name) const { return home_.path() + "/" + name; }

    // Opens the file with File > Open; `edit` runs on the text shown; then Save As writes it to `copy`.
    void openEditAndSaveAs(const QString& original, const QString& copy, const std::function<void()>& edit = {}) {
        // The first dialog (Open) gets the original and the second (Save As) gets the copy; any
        // further dialog is cancelled.
        std::vector<QString> answers{original, copy};
        FileDialogSeam dialogs([&](const FileDialogSeam::Request&) {
            if (answers.empty())
                return std::optional<std::string>();
            const QString answer = answers.front();
            answers.erase(answers.begin());
            return std::optional<std::string>(answer.toStdString());
        });
        // The cheat text is empty because File > Open replaces it at once.
        showCheat("", [&] {
            frame_->SendMessage(WM_COMMAND, ID_FILE_OPEN);
            if (edit)
                edit();
            frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
        });
        // An answer still left means a dialog never came up.
        EXPECT_TRUE(answers.empty()) << "both dialogs were answered";
    }

    // Puts the cursor after the first occurrence of `text` in the view.
    void placeCursorAfter(const QString& text) {
        QTextCursor cursor = edit()->document()->find(text);
        // An ASSERT in a helper returns only from the helper, so a missing text leaves the cursor
        // where it was.
        ASSERT_FALSE(cursor.isNull()) << text.toStdString();
        // find selects the match; clearing the selection leaves the cursor right after it.
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
        edit()->setFocus();
    }

    // "Save changes?" at the first opening: No; replacing the copy of an earlier case: Yes.
    MessageBoxRecorder questions_{
        [](const MessageBoxRecorder::Box& box) { return box.text.rfind("Save changes", 0) == 0 ? IDNO : IDYES; }};
};

TEST_F(FileBytesTest, AFileOpenedAndSavedWithoutAnEditKeepsEveryByte) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"CR LF", "Blank parts are read as zero.\r\n\r\n     1\r\n-------------\r\n     2\r\n"},
        {"LF only", "one\ntwo\n\nthree\n"},
        {"lone CR", "one\rtwo\r"},
        {"mixed", "crlf\r\nlf\ncr\rcrlf again\r\n\n\r\r\n"},
        {"invalid UTF-8", "bad \xFF\xFE, cut \xE2\x82, surrogate \xED\xA0\x80, overlong \xC0\xAF\r\n"},
        {"Latin-1",
         "caf\xE9 na\xEFve \xA3"
         "5\r\n"},
        {"byte-order mark", "\xEF\xBB\xBFmarked\r\n"},
        {"only a byte-order mark", "\xEF\xBB\xBF"},
        {"no-break space",
         "1\xC2\xA0/\xC2\xA0"
         "2\r\n"},
        {"line and paragraph separators",
         "a\xE2\x80\xA8"
         "b\xE2\x80\xA9"
         "c\r\n"},
        {"private use", "\xEF\x9C\x80\xEF\x9F\xBF\xEF\xB7\x90\xEF\xB7\x91\r\n"},
        {"tabs", "\tindented\t\ttext\t\r\n"},
        {"empty", ""},
        {"no final line end", "first\r\nlast"},
        {"blank lines at the end", "text\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same two names are reused in every case; the answer questions_ gives lets the next
        // case replace the old copy.
        WriteFileBytes(path("original.txt"), c.bytes);
        openEditAndSaveAs(path("original.txt"), path("copy.txt"));
        // Comparing as spaced hex shows which bytes differ when a case fails.
        EXPECT_EQ(ReadFileBytes(path("copy.txt")).toHex(' ').toStdString(), c.bytes.toHex(' ').toStdString());
        // Opening and saving elsewhere must not touch the original.
        EXPECT_EQ(ReadFileBytes(path("original.txt")), c.bytes);
    }
    for (const auto& box : questions_.Boxes())
        EXPECT_EQ(box.text.find("NUL"), std::string::npos) << box.text;
}

TEST_F(FileBytesTest, AnEditChangesOnlyWhatItTouches) {
    struct Case {
        const char* name;
        QByteArray before, after;
    };
    // In the middle of the second line: "X", Enter, "Y".
    const Case cases[] = {
        {"CR LF", "caf\xE9\r\n\xC2\xA0middle\t\r\nlast\xFF", "caf\xE9\r\n\xC2\xA0midX\r\nYdle\t\r\nlast\xFF"},
        {"LF", "caf\xE9\n\xC2\xA0middle\t\nlast\xFF", "caf\xE9\n\xC2\xA0midX\nYdle\t\nlast\xFF"},
        {"a lone CR after a CR LF", "top\r\n\xC2\xA0middle\rlast", "top\r\n\xC2\xA0midX\r\nYdle\rlast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path("original.txt"), c.before);
        // The Enter key splits "middle" between "mid"+"X" and "Y"+"dle"; the rest of the file must
        // come back byte for byte.
        openEditAndSaveAs(path("original.txt"), path("copy.txt"), [&] {
            placeCursorAfter("mid");
            QTest::keyClicks(edit(), "X");
            QTest::keyClick(edit(), Qt::Key_Return);
            QTest::keyClicks(edit(), "Y");
        });
        EXPECT_EQ(ReadFileBytes(path("copy.txt")).toHex(' ').toStdString(), c.after.toHex(' ').toStdString());
    }
}

TEST_F(FileBytesTest, JoiningLinesAndUndoingItKeepTheOtherLinesEnds) {
    const QByteArray before = "one\ntwo\r\nthree\rfour";
    WriteFileBytes(path("original.txt"), before);
    // Deleting after "one" removes only its LF; the CR LF and the lone CR stay as they were.
    openEditAndSaveAs(path("original.txt"), path("joined.txt"), [&] {
        placeCursorAfter("one");
        QTest::keyClick(edit(), Qt::Key_Delete);  // the LF goes
    });
    EXPECT_EQ(ReadFileBytes(path("joined.txt")), "onetwo\r\nthree\rfour");
    // Opened again from the original, so the second run starts from the same bytes as the first.
    openEditAndSaveAs(path("original.txt"), path("undone.txt"), [&] {
        placeCursorAfter("two");
        QTest::keyClick(edit(), Qt::Key_Delete);  // the CR LF goes
        frame_->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    });
    // After undo, the CR LF comes back as CR LF, so the whole file matches the original.
    EXPECT_EQ(ReadFileBytes(path("undone.txt")), before);
}

TEST_F(FileBytesTest, TheCheatTextShowsAndSavesWithItsCrLfAndNewLinesTakeThem) {
    FileDialogSeam dialogs(
        [&](const FileDialogSeam::Request&) { return std::optional<std::string>(path("cheat.txt").toStdString()); });
    showCheat("Blank parts are read as zero.\r\n\r\n     1\r\n", [&] {
        // The text is shown with plain line breaks.
        EXPECT_EQ(edit()->toPlainText(), "Blank parts are read as zero.\n\n     1\n");
        edit()->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit(), "more");
        QTest::keyClick(edit(), Qt::Key_Return);
        frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    });
    // The break typed with Return is also written as CR LF.
    EXPECT_EQ(ReadFileBytes(path("cheat.txt")), "Blank parts are read as zero.\r\n\r\n     1\r\nmore\r\n");
}

TEST_F(FileBytesTest, AFileWithNulBytesIsToldAboutLeftUntouchedAndSavedWhole) {
    // 15 bytes, given as a length because the literal holds NULs that would end it early.
    const QByteArray bytes("head\r\n\0\0tail\0\r\n", 15);
    WriteFileBytes(path("binary.dat"), bytes);
    const QDateTime written = QFileInfo(path("binary.dat")).lastModified();
    MessageBoxRecorder boxes(
        [](const MessageBoxRecorder::Box& box) { return box.text.rfind("Save changes", 0) == 0 ? IDNO : IDOK; });
    openEditAndSaveAs(path("binary.dat"), path("copy.dat"), [&] {
        EXPECT_EQ(edit()->toPlainText(),
                  QString("head\n") + QChar(0xF700) + QChar(0xF700) + "tail" + QChar(0xF700) + "\n");
        // Opening does not mark the document modified, and it neither rewrites the file nor
        // changes its time.
        EXPECT_FALSE(doc_->IsModified());
        EXPECT_EQ(ReadFileBytes(path("binary.dat")), bytes);
        EXPECT_EQ(QFileInfo(path("binary.dat")).lastModified(), written);
    });
    // The first box is the Save-changes question (No); the second is the notice about NUL bytes.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text,
              path("binary.dat").toStdString() +
                  "\nThis file holds NUL bytes and cannot be shown faithfully as text: each is shown as a box. The "
                  "file is left untouched unless you save it, and saving writes those bytes back unchanged.");
    EXPECT_EQ(ReadFileBytes(path("copy.dat")), bytes) << "nothing cut at the NUL";
}

// The temporary file of a save and the copy of the old text, both named after the file, must fit in its
// folder; a save that wrote only one of the file's names would leave the others with the old text.
TEST_F(FileBytesTest, SavingWritesEveryNameOfTheFileWhateverItsLength) {
    struct Case {
        QString file, otherName;
    };
    const Case cases[] = {
        {path("") + QString(250, 'n') + ".txt", {}},
        {path("") + QString(251, 'n') + ".txt", {}},
        {path("cheat.txt"), path("other name.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        WriteFileBytes(c.file, "caf\xE9\r\n");
        if (!c.otherName.isEmpty()) {
            // A hard link gives the same file a second name; the save must change the file that
            // both names share.
            ASSERT_EQ(::link(c.file.toUtf8(), c.otherName.toUtf8()), 0);
        }
        FileDialogSeam dialogs(
            [&](const FileDialogSeam::Request&) { return std::optional<std::string>(c.file.toStdString()); });
        showCheat("", [&] {
            frame_->SendMessage(WM_COMMAND, ID_FILE_OPEN);
            edit()->moveCursor(QTextCursor::Start);
            QTest::keyClicks(edit(), "x");
            frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        });
        EXPECT_EQ(ReadFileBytes(c.file), "xcaf\xE9\r\n");
        if (!c.otherName.isEmpty()) {
            EXPECT_EQ(ReadFileBytes(c.otherName), "xcaf\xE9\r\n");
        }
        // Hidden entries count too, so a temporary or backup file left behind would raise the
        // count.
        EXPECT_EQ(QDir(home_.path()).entryList(QDir::Files | QDir::Hidden).size(), c.otherName.isEmpty() ? 1 : 2);
        // Removed so that each case's count starts again from an empty folder.
        ASSERT_TRUE(QFile::remove(c.file));
    }
    for (const auto& box : questions_.Boxes())
        EXPECT_EQ(box.text.rfind("Save changes", 0), 0u) << box.text;
}

TEST_F(FileBytesTest, OpeningAndSavingShowTheBusyCursorUntilTheyEnd) {
    // The NUL byte makes opening show its notice, so a box comes up during the opening.
    WriteFileBytes(path("binary.dat"), QByteArray("a\0b", 3));
    std::vector<std::optional<Qt::CursorShape>> cursorAtBoxes;
    MessageBoxRecorder boxes([&](const MessageBoxRecorder::Box& box) {
        if (box.text.rfind("Save changes", 0) == 0)
            return IDNO;
        const QCursor* cursor = QApplication::overrideCursor();
        // The cursor is taken while the box is up, that is, while the opening or saving is still
        // running.
        cursorAtBoxes.push_back(cursor ? std::optional(cursor->shape()) : std::nullopt);
        return IDOK;
    });
    std::optional<Qt::CursorShape> afterOpening;
    // Made with the write step and ENOSPC while in scope, so that the Save As ends in a box
    // reporting the failure.
    ostrel::files::FileReplaceFailure fullDisk(ostrel::files::FileReplaceFailure::Step::Write, ENOSPC);
    openEditAndSaveAs(path("binary.dat"), path("copy.dat"), [&] {
        QTest::keyClicks(edit(), "x");
        // Read inside the edit step, after File > Open has returned.
        if (const QCursor* cursor = QApplication::overrideCursor())
            afterOpening = cursor->shape();
    });
    // The NUL bytes are told while opening, the failure while saving.
    EXPECT_EQ(cursorAtBoxes, (std::vector<std::optional<Qt::CursorShape>>{Qt::WaitCursor, Qt::WaitCursor}));
    // Once opening has ended, its busy cursor has been removed.
    EXPECT_EQ(afterOpening, std::nullopt);
    // Saving, even when it fails, also removes its busy cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
