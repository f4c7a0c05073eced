// The automation document: ShowCheat, the save folder and Save As, driven as a user would.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/file_dialog.h"
#include "platform/tests/file_bytes.h"
#include "viewer/tests/viewer_fixture.h"

namespace {

using DocumentTest = ViewerFixture;

TEST_F(DocumentTest, ShowCheatShowsTheTextInTheFixedPitchFaceUnderTheDefaultTitle) {
    bool shown = false;
    showCheat("Line one\r\nLine two\r\n", [&] {
        shown = true;
        // The CR LF ends of the cheat show as plain line breaks in the view.
        EXPECT_EQ(edit()->toPlainText(), "Line one\nLine two\n");
        EXPECT_EQ(edit()->font().family(), "DejaVu Sans Mono");
        EXPECT_EQ(caption(), "Varnel1Cheat - This is how it was done!");
    });
    EXPECT_TRUE(shown);
    // The document keeps the text with its CR LF ends as it was given.
    EXPECT_EQ(doc_->m_strCheat, "Line one\r\nLine two\r\n");
    // The document starts out modified, and setting the text leaves that state as it was.
    EXPECT_TRUE(doc_->IsModified()) << "setting the text leaves the creation's mark";
}

TEST_F(DocumentTest, TypingNeverMarksTheDocumentModifiedAndClearsTheCreationMark) {
    // The fixture's document starts out modified; this is the creation mark.
    ASSERT_TRUE(doc_->IsModified());
    showCheat("text", [&] {
        edit()->setFocus();
        QTest::keyClicks(edit(), "more");
        // The first keystroke clears the mark, and no later edit sets it again.
        EXPECT_FALSE(doc_->IsModified());
        QTest::keyClick(edit(), Qt::Key_Backspace);
        EXPECT_FALSE(doc_->IsModified());
    });
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DocumentTest, ClosingOrExitEndsTheCallWithoutAQuestionAndTheWindowStays) {
    const std::function<void()> closers[] = {
        [&] { window()->close(); },
        [&] { frame_->SendMessage(WM_COMMAND, ID_APP_EXIT); },
        [&] { frame_->SendMessage(WM_CLOSE); },
    };
    // Each of the three ways must end the pending call (ContinueModal false) without asking about
    // the unsaved edit.
    for (const auto& close : closers) {
        showCheat("text", [&] {
            QTest::keyClicks(edit(), "edited");
            close();
            EXPECT_FALSE(frame_->ContinueModal());
        });
        // The window stays visible after each round, so the next showCheat reuses the same window.
        EXPECT_TRUE(window()->isVisible()) << "the window stays until the client releases the object";
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DocumentTest, ClosingWhenNoCallWaitsChangesNothing) {
    window()->show();
    window()->close();
    // With no call waiting, closing is ignored and the window stays shown.
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DocumentTest, TheSaveFolderIsReadBackUpTo126CharactersElseTheRootIsOffered) {
    // 1 + 124 + 1 = 126 characters, at the limit; folder127 is one character over it.
    const std::string folder126 = "/" + std::string(124, 'a') + "/";
    const std::string folder127 = "/" + std::string(125, 'a') + "/";
    struct Case {
        std::optional<std::string> stored;
        std::string offered;
    };
    // The stored value is read up to its first NUL: "/work/\0/junk" (12 bytes) gives "/work/", a
    // value with no NUL is taken whole, 127 characters fall back to "/", and nothing stored also
    // gives "/".
    const Case cases[] = {
        {std::nullopt, "/"},
        {folder126 + '\0', folder126},
        {folder127 + '\0', "/"},
        {std::string("/work/\0/junk", 12), "/work/"},
        {std::string("/work/nonull"), "/work/nonull"},
    };
    for (const Case& c : cases) {
        // The first case stores nothing; every later case stores its own value, so no case depends
        // on the one before it.
        if (c.stored)
            setSaveDir(*c.stored);
        // The dialog is cancelled, so nothing is saved; only the offered folder is checked, both
        // in the document and in the dialog request.
        FileDialogSeam dialogs([](const FileDialogSeam::Request&) { return std::nullopt; });
        showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
        EXPECT_EQ(std::string(doc_->m_szSaveDir), c.offered);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        EXPECT_EQ(dialogs.Requests()[0].initialDir, c.offered);
    }
}

TEST_F(DocumentTest, SaveAsProposesTheNameAppendsTheExtensionAndRemembersTheFolder) {
    const QString folder = home_.path() + "/Maths";
    QDir().mkpath(folder);
    struct Case {
        std::string typed;
        QString file;
    };
    // A name without an extension gets ".txt"; a name with one keeps it; the proposed name is
    // taken as it is.
    const Case cases[] = {{"notes", "notes.txt"}, {"notes.md", "notes.md"}, {"VarnelCheat.txt", "VarnelCheat.txt"}};
    for (const Case& c : cases) {
        std::vector<FileDialogSeam::Request> requests;
        FileDialogSeam dialogs([&](const FileDialogSeam::Request& request) {
            requests.push_back(request);
            return std::optional<std::string>((folder + "/").toStdString() + c.typed);
        });
        showCheat("First\r\nSecond\r\n", [&] {
            edit()->moveCursor(QTextCursor::End);
            QTest::keyClicks(edit(), "Third");
            frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
        });
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].fileName, "VarnelCheat.txt");
        EXPECT_FALSE(requests[0].open);
        EXPECT_EQ(requests[0].filterNames, (std::vector<std::string>{"Text Files (*.txt)", "All Files (*.*)"}));
        // The cheat's CR LF ends are written as given, and "Third" is appended with no line end
        // after it.
        EXPECT_EQ(ReadFileBytes(folder + "/" + c.file), "First\r\nSecond\r\nThird") << c.typed;
        // The folder is stored with its trailing slash and a closing NUL.
        EXPECT_EQ(storedSaveDir(), (folder + "/").toStdString() + '\0');
        EXPECT_EQ(caption(), "Varnel1Cheat - This is how it was done!");
        // Save As writes a copy: the document stays unnamed, the caption stays the same and no
        // recent file is added.
        EXPECT_TRUE(doc_->GetPathName().IsEmpty());
        EXPECT_TRUE(app_->m_pRecentFileList->Names().empty());
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DocumentTest, CancellingSaveAsSavesAndRemembersNothing) {
    FileDialogSeam dialogs([](const FileDialogSeam::Request&) { return std::nullopt; });
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
    EXPECT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_FALSE(storedSaveDir());
    // No file was written into the home folder.
    EXPECT_TRUE(QDir(home_.path()).entryList({"*.txt"}, QDir::Files).isEmpty());
}

TEST_F(DocumentTest, AFailedSaveIsReportedAndItsFolderStillRemembered) {
    const QString folder = home_.path() + "/gone";  // a folder that does not exist: nothing can be written there
    FileDialogSeam dialogs(
        [&](const FileDialogSeam::Request&) { return std::optional<std::string>((folder + "/x.txt").toStdString()); });
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    // The rfind at 0 is a prefix test: the message starts with the path and a colon, and the
    // system's error text follows.
    EXPECT_EQ(boxes_.Boxes()[0].text.rfind("Failed to save document.\n" + folder.toStdString() + "/x.txt: ", 0), 0u)
        << boxes_.Boxes()[0].text;
    // The folder is remembered even though nothing could be written there.
    EXPECT_EQ(storedSaveDir(), (folder + "/").toStdString() + '\0');
    FileDialogSeam next([](const FileDialogSeam::Request&) { return std::nullopt; });
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
    // The next Save As opens in the folder that failed.
    EXPECT_EQ(next.Requests().at(0).initialDir, (folder + "/").toStdString());
}

TEST_F(DocumentTest, ReplacingAFileIsAskedFirst) {
    const QString path = home_.path() + "/VarnelCheat.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    int asked = 0;
    FileDialogSeam dialogs([&](const FileDialogSeam::Request&) {
        // The first dialog returns the existing file and any later one cancels, so after No the
        // loop ends on the second dialog.
        return ++asked == 1 ? std::optional<std::string>(path.toStdString()) : std::nullopt;
    });
    MessageBoxRecorder no([](const MessageBoxRecorder::Box&) { return IDNO; });
    showCheat("new", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
    ASSERT_EQ(no.Boxes().size(), 1u);
    EXPECT_EQ(no.Boxes()[0].text, "VarnelCheat.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(asked, 2) << "after No the dialog comes back";
    EXPECT_EQ(ReadFileBytes(path), "old");

    // Reset, so that the first dialog again returns the path in the Yes round.
    asked = 0;
    MessageBoxRecorder yes([](const MessageBoxRecorder::Box&) { return IDYES; });
    showCheat("new", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS); });
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST_F(DocumentTest, TheViewWrapsLinesAndHasNoHorizontalScrollBar) {
    showCheat(std::string(400, 'x').c_str(), [&] {
        EXPECT_EQ(edit()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(edit()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_FALSE(edit()->horizontalScrollBar()->isVisible());
        // 400 characters with no line end must break into more than one visual line.
        EXPECT_GT(edit()->document()->firstBlock().layout()->lineCount(), 1);
    });
}

TEST_F(DocumentTest, F6AndShiftF6DoNothing) {
    showCheat("text", [&] {
        window()->activateWindow();
        edit()->setFocus();
        QTest::keyClick(edit(), Qt::Key_F6);
        QTest::keyClick(edit(), Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(edit()->toPlainText(), "text");
        // The keys neither edit the text nor end the pending call.
        EXPECT_TRUE(frame_->ContinueModal());
        // The pane commands are not handled at all.
        EXPECT_FALSE(frame_->OnCmdMsg(ID_NEXT_PANE, CN_COMMAND));
        EXPECT_FALSE(frame_->OnCmdMsg(ID_PREV_PANE, CN_COMMAND));
    });
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(DocumentTest, NewAsksToSaveOnlyWhileTheCreationMarkStands) {
    MessageBoxRecorder cancel([](const MessageBoxRecorder::Box&) { return IDCANCEL; });
    showCheat("text", [&] {
        // The creation mark still stands, so New asks first; Cancel keeps the text.
        frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
        ASSERT_EQ(cancel.Boxes().size(), 1u);
        EXPECT_EQ(cancel.Boxes()[0].text, "Save changes to Varnel1Cheat?");
        EXPECT_EQ(edit()->toPlainText(), "text") << "cancelled";
        QTest::keyClicks(edit(), "!");
        // The edit cleared the mark, so New now clears the text without asking.
        frame_->SendMessage(WM_COMMAND, ID_FILE_NEW);
        EXPECT_EQ(cancel.Boxes().size(), 1u) << "no question after an edit";
        EXPECT_EQ(edit()->toPlainText(), "");
    });
}

TEST_F(DocumentTest, SaveAsksForANameOnceAndThenSavesToIt) {
    const QString path = home_.path() + "/Varnel1Cheat.txt";
    std::vector<FileDialogSeam::Request> requests;
    FileDialogSeam dialogs([&](const FileDialogSeam::Request& request) {
        requests.push_back(request);
        return std::optional<std::string>(path.toStdString());
    });
    showCheat("abc", [&] {
        // The first Save has no file name, so it asks for one; the second Save writes to that name
        // with no dialog.
        frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        QTest::keyClicks(edit(), "d");
        frame_->SendMessage(WM_COMMAND, ID_FILE_SAVE);
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].fileName, "Varnel1Cheat.txt");
    // The cursor sits at the start, so "d" goes in front of "abc".
    EXPECT_EQ(ReadFileBytes(path), "dabc");
    EXPECT_EQ(caption(), "Varnel1Cheat.txt - This is how it was done!");
    ASSERT_EQ(app_->m_pRecentFileList->Names().size(), 1u);
    EXPECT_EQ(app_->m_pRecentFileList->Names()[0], CString::FromQString(path));
    // Save, unlike Save As, names the document and adds it to the recent list, but stores no
    // folder.
    EXPECT_FALSE(storedSaveDir()) << "the library's own save leaves the save folder alone";
}

TEST_F(DocumentTest, OpenReplacesTheTextAndNamesTheDocument) {
    const QString path = home_.path() + "/earlier.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Saved\r\nbefore\r\n");
    }
    std::vector<FileDialogSeam::Request> requests;
    FileDialogSeam dialogs([&](const FileDialogSeam::Request& request) {
        requests.push_back(request);
        return std::optional<std::string>(path.toStdString());
    });
    MessageBoxRecorder no([](const MessageBoxRecorder::Box&) { return IDNO; });
    // The open dialog comes up only after the creation mark's question, which is answered No.
    showCheat("text", [&] { frame_->SendMessage(WM_COMMAND, ID_FILE_OPEN); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].open);
    EXPECT_EQ(requests[0].filterNames.at(0), "Varnel1 Files (*.txt)");
    EXPECT_EQ(no.Boxes().size(), 1u) << "the creation mark asks first";
    // The file's CR LF ends show as plain line breaks in the view.
    EXPECT_EQ(edit()->toPlainText(), "Saved\nbefore\n");
    EXPECT_EQ(caption(), "earlier.txt - This is how it was done!");
}

}  // namespace

namespace {

// What the end of the desktop session asks (the platform's shutting down).
TEST_F(DocumentTest, EndingTheSessionAsksToSaveOnlyWhileTheCreationMarkStands) {
    MessageBoxRecorder cancel([](const MessageBoxRecorder::Box&) { return IDCANCEL; });
    // The mark stands from creation, so ending the session asks once; Cancel makes it return
    // false, which refuses the end.
    EXPECT_FALSE(app_->SaveAllModified());
    ASSERT_EQ(cancel.Boxes().size(), 1u);
    EXPECT_EQ(cancel.Boxes()[0].text, "Save changes to Varnel1Cheat?");
    showCheat("text", [&] { QTest::keyClicks(edit(), "x"); });
    // After an edit clears the mark, no question is asked and the session may end.
    EXPECT_TRUE(app_->SaveAllModified());
    EXPECT_EQ(cancel.Boxes().size(), 1u);
}

}  // namespace
