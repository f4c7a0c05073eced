#pragma once
// A document: its title, its file, the modified mark, its views, saving and opening through Serialize,
// and, once it has enabled automation, the object an automation client is served.
#include <QByteArray>
#include <vector>

#include "platform/automation_server.h"
#include "platform/cmd_target.h"
#include "platform/cstring.h"

class CDocTemplate;
class CView;

// Iterates a document's views.
using POSITION = struct ViewPosition*;

// The bytes of a file being stored or loaded.
class CArchive {
public:
    enum Mode { store, load };
    explicit CArchive(Mode mode, QByteArray bytes = {}) : m_mode(mode), m_bytes(std::move(bytes)) {}
    BOOL IsStoring() const { return m_mode == store; }
    QByteArray& Bytes() { return m_bytes; }

    CString m_strFileName;  // the file being stored or loaded

private:
    Mode m_mode;
    QByteArray m_bytes;
};

class CDocument : public CCmdTarget, public CAutomationObject {
    DECLARE_MESSAGE_MAP()

public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Takes the file as the document's: its title becomes the file's name, and it joins the recent files.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    void SetDocTemplate(CDocTemplate* pTemplate) { m_pDocTemplate = pTemplate; }

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;

    // The largest file a document opens: more would take seconds to show and hundreds of megabytes to hold.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    virtual BOOL OnNewDocument();
    // Reads the file through Serialize. Anything but a regular file, a file larger than kMaxFileSize or
    // one that memory cannot hold is refused with a message naming it, unread, and the document stays as
    // it was.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // Writes the document through Serialize; reports a failure in a message box. The mark is cleared on success.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the document's frames and, unless told otherwise, the document.
    virtual void OnCloseDocument();
    virtual void Serialize(CArchive& ar);

    // Asks whether to save a modified document; FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified();
    // Saves to the path, or asks for one (with the title and the template's extension) when there is none.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);

    void OnFileSave();
    void OnFileSaveAs();

    // Automation: the object has no members until a derived class gives it a dispatch map.
    void EnableAutomation() { m_bAutomationEnabled = TRUE; }
    BOOL IsAutomationEnabled() const { return m_bAutomationEnabled; }
    const DispatchMap& GetDispatchMap() const override;
    // The client's last reference has gone: the document closes, with its window.
    void OnFinalRelease() override { OnCloseDocument(); }

    BOOL m_bAutoDelete = TRUE;

private:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bAutomationEnabled = FALSE;
    std::vector<CView*> m_viewList;
};
