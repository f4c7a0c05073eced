/*
 * Shows an Open or Save As dialog, or hands the request to an active FileDialogSeam, which records
 * the request and supplies the answer. The constructor splits the filter string into name and
 * pattern pairs, which DoModal turns into Qt name filters. Whatever the answer's source, DoModal
 * resolves it against the initial folder and adds the default extension. It asks the existence and
 * replace questions itself, going back to the dialog until the user gives an acceptable path or
 * cancels. The accepted path is kept in m_strPathName.
 */
#include "platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/message_box.h"
#include "platform/wnd.h"

namespace {

// "*.*" is every file on the platform the filters were written for; here "*" is.
QString qtPatterns(const std::string& patterns) {
    // "*.txt;*.text" becomes "*.txt *.text"; empty parts between separators are dropped.
    QStringList list = QString::fromStdString(patterns).split(';', Qt::SkipEmptyParts);
    for (QString& pattern : list)
        if (pattern == "*.*")
            pattern = "*";
    return list.join(' ');
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt),
      m_strFileName(lpszFileName),
      m_pParentWnd(pParentWnd) {
    m_ofn.Flags = dwFlags;
    const QStringList parts = QString::fromUtf8(lpszFilter ? lpszFilter : "").split('|');
    // "Text|*.txt|All Files (*.*)|*.*||" gives two pairs: the loop stops at the first empty name,
    // and also when a name has no patterns after it.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2)
        m_filters.emplace_back(parts[i].toStdString(), parts[i + 1].toStdString());
}

int CFileDialog::DoModal() {
    // An empty initial folder means the current directory when the answer is resolved below.
    const QString folder = QString::fromUtf8(m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "");
    for (;;) {
        std::optional<std::string> answer;
        if (FileDialogSeam* seam = FileDialogSeam::Active()) {
            FileDialogSeam::Request request{m_bOpenFileDialog != FALSE, folder.toStdString(), m_strFileName.str(), {}};
            for (const auto& filter : m_filters)
                request.filterNames.push_back(filter.first);
            seam->m_requests.push_back(request);
            // The seam's answer takes the place of the dialog; no answer or an empty one cancels.
            answer = seam->m_answer(request);
        } else {
            // Without a given parent, the dialog sits over the main window.
            CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
            QFileDialog dialog(parent ? parent->GetSafeHwnd() : nullptr,
                               QString::fromUtf8(m_ofn.lpstrTitle    ? m_ofn.lpstrTitle
                                                 : m_bOpenFileDialog ? "Open"
                                                                     : "Save As"));
            dialog.setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
            dialog.setFileMode(m_bOpenFileDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
            // The question before replacing a file is asked below, the same for every way of answering.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            dialog.setOption(QFileDialog::HideNameFilterDetails);
            QStringList filters;
            for (const auto& [name, patterns] : m_filters)
                filters << QString::fromStdString(name) + " (" + qtPatterns(patterns) + ")";
            if (!filters.isEmpty())
                dialog.setNameFilters(filters);
            if (!folder.isEmpty())
                dialog.setDirectory(folder);
            if (!m_strFileName.IsEmpty())
                dialog.selectFile(m_strFileName.ToQString());
            // A cancelled dialog, or one with nothing selected, leaves answer empty and so
            // cancels.
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
                answer = dialog.selectedFiles().first().toStdString();
        }
        if (!answer || answer->empty())
            return IDCANCEL;

        QString chosen = QString::fromStdString(*answer);
        // A relative answer is taken against the initial folder, or the current directory when
        // there is none.
        QFileInfo info(QDir(folder.isEmpty() ? QDir::currentPath() : folder), chosen);
        // With default extension "txt", "notes" becomes "notes.txt"; "notes." and "archive.tar"
        // stay as typed.
        if (info.suffix().isEmpty() && !m_strDefExt.IsEmpty() && !chosen.endsWith('.'))
            info = QFileInfo(info.filePath() + "." + m_strDefExt.ToQString());
        // cleanPath removes "." and ".." parts and doubled separators from the absolute path.
        const CString path = CString::FromQString(QDir::cleanPath(info.absoluteFilePath()));
        const CString name = CString::FromQString(info.fileName());
        // Whatever exists is the opener's to refuse (a folder, a pipe or a device): it knows why.
        if (m_bOpenFileDialog && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !info.exists()) {
            AfxMessageBox(name + "\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONEXCLAMATION);
            // Shows the dialog again, or asks the seam again, with the same settings.
            continue;
        }
        // Only existence is checked; answering No goes back to the dialog.
        if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && info.exists() &&
            AfxMessageBox(name + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION) !=
                IDYES)
            continue;
        m_strPathName = path;
        return IDOK;
    }
}
