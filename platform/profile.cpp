/*
 * Reads and writes the application's profile values as registry strings and numbers, under a path
 * built from the application's registry key, profile name and section. It also keeps the
 * recent-file list there. Each call opens the section's key, reads or writes one value, and closes
 * the key again. When the application, its registry key or its profile name is missing, reads
 * return the default and writes return FALSE. CRecentFileList holds its names in memory, newest
 * first, and touches the store only through ReadList and WriteList.
 */
#include "platform/profile.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

#include "platform/registry.h"
#include "platform/win_app.h"

namespace ostrel::profile {

namespace {

// The section's key, created when asked to; nullptr when there is no profile or no such key.
HKEY openSection(LPCTSTR lpszSection, bool create) {
    CWinApp* app = AfxGetApp();
    // Without an application, a registry key or a profile name, there is no path to build.
    if (!app || !app->m_pszRegistryKey || !app->m_pszProfileName)
        return nullptr;
    // Registry key K, profile P and section S give Software\K\P\S.
    CString path = CString("Software\\") + app->m_pszRegistryKey + "\\" + app->m_pszProfileName + "\\" + lpszSection;
    HKEY key = nullptr;
    // Reading only opens an existing key, while writing creates any missing keys along the path.
    LONG rc = create ? RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                                       nullptr, &key, nullptr)
                     : RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

}  // namespace

CString getString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    CString value = lpszDefault ? lpszDefault : "";
    HKEY key = openSection(lpszSection, false);
    if (!key)
        return value;
    DWORD type = 0, size = 0;
    // The first query only finds the size, and any type other than a string keeps the default.
    if (RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // The buffer holds size bytes, terminator included, and the CString stops at the first
        // NUL.
        std::string data(size, '\0');
        if (RegQueryValueExA(key, lpszEntry, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
            ERROR_SUCCESS)
            value = CString(data.c_str());
    }
    RegCloseKey(key);
    return value;
}

BOOL writeString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    HKEY key = openSection(lpszSection, true);
    if (!key)
        return FALSE;
    const char* text = lpszValue ? lpszValue : "";
    LONG rc = RegSetValueExA(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

UINT getInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    HKEY key = openSection(lpszSection, false);
    if (!key)
        return static_cast<UINT>(nDefault);
    DWORD type = 0, value = 0, size = sizeof value;
    LONG rc = RegQueryValueExA(key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    // Only a 4-byte number counts; anything else gives the default, converted to UINT, so -1 comes
    // back as 0xFFFFFFFF.
    return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : static_cast<UINT>(nDefault);
}

BOOL writeInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    HKEY key = openSection(lpszSection, true);
    if (!key)
        return FALSE;
    // A negative value is stored as its unsigned bit pattern, and getInt returns it as a UINT.
    DWORD value = static_cast<DWORD>(nValue);
    LONG rc = RegSetValueExA(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

}  // namespace ostrel::profile

CRecentFileList::CRecentFileList(LPCTSTR lpszSection, LPCTSTR lpszEntryPrefix, int nSize)
    : m_strSectionName(lpszSection), m_strEntryPrefix(lpszEntryPrefix), m_nSize(nSize) {}

void CRecentFileList::Add(LPCTSTR lpszPathName) {
    // Names are made absolute before they are compared, so a file reached by a relative path is
    // not listed twice.
    const QString path = QFileInfo(QString::fromUtf8(lpszPathName)).absoluteFilePath();
    const CString name = CString::FromQString(path);
    // Removing the name first moves a reopened file to the front instead of listing it twice.
    std::erase(m_arrNames, name);
    m_arrNames.insert(m_arrNames.begin(), name);
    // Names beyond nSize are dropped from the end: adding a fifth file to a list of 4 pushes out
    // the oldest.
    if (static_cast<int>(m_arrNames.size()) > m_nSize)
        m_arrNames.resize(static_cast<size_t>(m_nSize));
}

// An index out of range is ignored.
void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < static_cast<int>(m_arrNames.size()))
        m_arrNames.erase(m_arrNames.begin() + nIndex);
}

void CRecentFileList::ReadList() {
    m_arrNames.clear();
    for (int i = 0; i < m_nSize; ++i) {
        // Entries are numbered from 1: the prefix File gives File1, File2, and so on.
        const CString entry = m_strEntryPrefix + std::to_string(i + 1).c_str();
        CString name = ostrel::profile::getString(m_strSectionName, entry, "");
        // Empty entries are skipped, so gaps in the store close up in memory.
        if (!name.IsEmpty())
            m_arrNames.push_back(name);
    }
}

void CRecentFileList::WriteList() const {
    for (int i = 0; i < m_nSize; ++i) {
        const CString entry = m_strEntryPrefix + std::to_string(i + 1).c_str();
        // Only what changed is written: every write replaces the whole store file.
        const CString name = i < static_cast<int>(m_arrNames.size()) ? m_arrNames[size_t(i)] : CString();
        if (!(ostrel::profile::getString(m_strSectionName, entry, "") == name))
            ostrel::profile::writeString(m_strSectionName, entry, name);
    }
}
