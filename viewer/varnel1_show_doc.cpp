/*
 * Implements the automation document behind the viewer. A client's ShowCheat call puts the text
 * into the first view in a fixed-width font, looks up the save folder, and then runs the main
 * frame's modal loop, so the call returns only when that loop ends. The save folder comes from a
 * per-user registry value, or else the file-system root taken from the working directory. Save As
 * opens its dialog there and writes the chosen folder back to the registry. Saving and loading go
 * through Serialize, which hands the archive to the view, so files hold the view's possibly edited
 * text rather than m_strCheat.
 */
#include "viewer/varnel1_show_doc.h"

#include <unistd.h>

#include <cstring>

#include "platform/file_dialog.h"
#include "platform/frame_wnd.h"
#include "platform/registry.h"
#include "platform/win_app.h"
#include "viewer/varnel1_show_view.h"

namespace {

const char kOstrelKey[] = "SOFTWARE\\Morvane\\Ostrel";
const char kSaveDirValue[] = "SaveDir";
// The stored folder is read into room for this many bytes, its null included; a longer one is ignored.
constexpr DWORD kSaveDirReadSize = 127;

}  // namespace

IMPLEMENT_DYNCREATE(CVarnel1ShowDoc)

const CMessageMap& CVarnel1ShowDoc::ClassMessageMap() {
    static const CMessageMap map{&CDocument::ClassMessageMap(),
                                 {OnCommand(ID_FILE_SAVE_AS, &CVarnel1ShowDoc::OnFileSaveAs)}};
    return map;
}

const CAutomationObject::DispatchMap& CVarnel1ShowDoc::GetDispatchMap() const {
    static const DispatchMap map = {DispMethod("ShowCheat", &CVarnel1ShowDoc::ShowCheat)};
    return map;
}

// Locking here and unlocking in the destructor keeps the application alive while any document
// exists.
CVarnel1ShowDoc::CVarnel1ShowDoc() : m_szSaveDir{} {
    EnableAutomation();
    AfxOleLockApp();
}

CVarnel1ShowDoc::~CVarnel1ShowDoc() { AfxOleUnlockApp(); }

// Returns null when no view is attached; every caller then skips its work.
CVarnel1ShowView* CVarnel1ShowDoc::FirstView() const {
    POSITION position = GetFirstViewPosition();
    return position ? static_cast<CVarnel1ShowView*>(GetNextView(position)) : nullptr;
}

void CVarnel1ShowDoc::ShowCheat(LPCTSTR lpszCheat) {
    CVarnel1ShowView* view = FirstView();
    if (!view)
        return;
    // The size is in tenths of a point, so 90 gives 9 points.
    view->m_font.CreatePointFont(90, "Fixedsys");
    view->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(HFONT(view->m_font)), TRUE);
    m_strCheat = lpszCheat;
    view->SetWindowText(m_strCheat);
    // Filled here, before the modal loop, so Save As always has a starting folder.
    FindSaveFolder();
    // Without a frame as the main window there is no loop, and the call returns at once.
    if (auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        frame->RunModalLoop(MLF_SHOWONIDLE);
}

void CVarnel1ShowDoc::FindSaveFolder() {
    // Cleared first so a missing key or a failed query falls through to the default below.
    m_szSaveDir[0] = '\0';
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kOstrelKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        BYTE stored[1000];
        // In-out: it offers 127 bytes and receives the count actually stored.
        DWORD size = kSaveDirReadSize;
        if (RegQueryValueExA(key, kSaveDirValue, nullptr, nullptr, stored, &size) == ERROR_SUCCESS) {
            // Bounded by size because stored bytes need not end in a null, e.g. "/data/" stored
            // with its null gives size 7 and length 6.
            const size_t length = strnlen(reinterpret_cast<const char*>(stored), size);
            std::memcpy(m_szSaveDir, stored, length);
            m_szSaveDir[length] = '\0';
        }
        RegCloseKey(key);
    }
    // No folder stored: the root of the file system, the one root Linux has.
    if (m_szSaveDir[0] == '\0') {
        if (!getcwd(m_szSaveDir, sizeof m_szSaveDir)) {
            m_szSaveDir[0] = '\0';
            return;
        }
        // Cutting after the first '/', e.g. "/home/u/work" becomes "/".
        if (char* separator = std::strchr(m_szSaveDir, '/'))
            separator[1] = '\0';
    }
}

void CVarnel1ShowDoc::OnFileSaveAs() {
    CFileDialog dialog(FALSE, "txt", "VarnelCheat.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    dialog.m_ofn.lpstrInitialDir = m_szSaveDir;
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    CDocument::OnSaveDocument(path);

    // The chosen folder is remembered whether or not the save succeeded; one too long for the folder
    // buffer is not, rather than remembered cut short.
    const int separator = path.ReverseFind('/');
    // For "/home/u/a.txt", separator is 7 and the 8 bytes "/home/u/" are kept; a path with no '/'
    // is skipped.
    if (separator < 0 || separator + 1 >= int(sizeof m_szSaveDir))
        return;
    std::memcpy(m_szSaveDir, LPCTSTR(path), size_t(separator + 1));
    m_szSaveDir[separator + 1] = '\0';

    HKEY key = nullptr;
    char className[] = "REG_SZ";
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kOstrelKey, 0, className, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &key, nullptr) == ERROR_SUCCESS) {
        // The size counts the null, so "/home/u/" writes 9 bytes.
        RegSetValueExA(key, kSaveDirValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(m_szSaveDir),
                       DWORD(std::strlen(m_szSaveDir) + 1));
        RegCloseKey(key);
    }
}

BOOL CVarnel1ShowDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return FALSE;
    // A new document starts with an empty view.
    if (CVarnel1ShowView* view = FirstView())
        view->SetWindowText("");
    return TRUE;
}

void CVarnel1ShowDoc::Serialize(CArchive& ar) {
    if (CVarnel1ShowView* view = FirstView())
        view->SerializeRaw(ar);
}
