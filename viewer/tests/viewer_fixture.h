/*
 * Builds the objects a client's creation of the viewer's document makes, in the order start-up
 * uses: the application reads its settings, a single-document template is connected to the
 * automation server, and the server is asked for an object. The frame is then found as the main
 * window and the view as the document's first view, and tests drive them through doc_, frame_,
 * view_ and the helpers below. TearDown releases the document before destroying the application,
 * then delivers deferred deletes so no widget outlives the test.
 */
#pragma once
// The viewer's document, frame and view as a client's creation makes them, in a private config home,
// offscreen, with the message boxes, file dialogs and print dialogs answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "platform/doc_template.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/tests/qt_application.h"
#include "viewer/main_frame.h"
#include "viewer/resource_ids.h"
#include "viewer/varnel1_show_app.h"
#include "viewer/varnel1_show_doc.h"
#include "viewer/varnel1_show_view.h"

class ViewerFixture : public ::testing::Test {
protected:
    // One Qt application serves the whole suite.
    static void SetUpTestSuite() { EnsureQtApplication("Varnel1Show"); }

    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        app_ = std::make_unique<CVarnel1ShowApp>();
        char name[] = "Varnel1Show";
        char* argv[] = {name, nullptr};
        // Only the program name is passed, with no embedding or automation flag.
        app_->SetUpFromCommandLine(1, argv);
        // What start-up does before it serves, and then what a client's creation does.
        app_->SetRegistryKey("Local AppWizard-Generated Applications");
        app_->LoadStdProfileSettings(4);
        auto* docTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVarnel1ShowDoc),
                                                   RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CVarnel1ShowView));
        app_->AddDocTemplate(docTemplate);
        app_->m_server.ConnectTemplate(CLSID_Varnel1ShowDocument, docTemplate, TRUE);
        // Creates the document with its frame and view as an automation client's creation does;
        // the cast fails to null if the object is of another class.
        doc_ = dynamic_cast<CVarnel1ShowDoc*>(app_->m_server.OnCreateObject());
        ASSERT_NE(doc_, nullptr);
        frame_ = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame_, nullptr);
        POSITION position = doc_->GetFirstViewPosition();
        // The template pairs the document with CVarnel1ShowView, which is why the first view is
        // cast to it unchecked.
        view_ = static_cast<CVarnel1ShowView*>(doc_->GetNextView(position));
        ASSERT_NE(view_, nullptr);
    }

    void TearDown() override {
        // Released while the application still exists, before app_ is destroyed.
        if (doc_)
            doc_->OnFinalRelease();
        app_.reset();
        // Widgets queued for deleteLater are destroyed here rather than lingering into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMainWindow* window() const { return frame_->Widget(); }
    QPlainTextEdit* edit() const { return view_->GetEditCtrl(); }
    QString caption() const { return window()->windowTitle(); }

    // Runs ShowCheat; `whileShown` runs once the window is up, and the window is closed after it unless
    // it ended the call itself.
    void showCheat(const char* text, const std::function<void()>& whileShown = {}) {
        // Queued before ShowCheat runs, so it fires from the event processing that goes on while
        // the window is shown, and waits up to 5000 ms for it to become visible.
        QTimer::singleShot(0, [this, whileShown] {
            if (!QTest::qWaitFor([this] { return window()->isVisible(); }, 5000))
                ADD_FAILURE() << "never shown";
            if (whileShown)
                whileShown();
            // If the modal loop is still running, closing the window ends it and lets ShowCheat
            // return.
            if (frame_->ContinueModal())
                window()->close();
        });
        doc_->ShowCheat(text);
    }

    static void setSaveDir(const std::string& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The bytes are stored as given, with no NUL added.
        RegSetValueExA(key, "SaveDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()));
        RegCloseKey(key);
    }

    // The stored SaveDir's bytes, or nothing.
    static std::optional<std::string> storedSaveDir() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\Morvane\\Ostrel", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return std::nullopt;
        BYTE data[2000];
        DWORD size = sizeof data;
        LONG rc = RegQueryValueExA(key, "SaveDir", nullptr, nullptr, data, &size);
        RegCloseKey(key);
        if (rc != ERROR_SUCCESS)
            return std::nullopt;
        // The size after the query is the value's byte count, a trailing NUL included.
        return std::string(reinterpret_cast<char*>(data), size);
    }

    QTemporaryDir home_;
    MessageBoxRecorder boxes_;
    std::unique_ptr<CVarnel1ShowApp> app_;
    CVarnel1ShowDoc* doc_ = nullptr;
    CMainFrame* frame_ = nullptr;
    CVarnel1ShowView* view_ = nullptr;
};
