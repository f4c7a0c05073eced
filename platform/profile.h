#pragma once
// The application's profile in the registry store, under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>, and the recent-file list kept there.
#include <vector>

#include "platform/cstring.h"

namespace ostrel::profile {

// The profile's values; nothing is read or written when no registry key has been set.
CString getString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault);
BOOL writeString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
UINT getInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
BOOL writeInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

}  // namespace ostrel::profile

// The most recently opened or saved files, newest first, stored as <section>\<prefix>1, <prefix>2, ...
class CRecentFileList {
public:
    CRecentFileList(LPCTSTR lpszSection, LPCTSTR lpszEntryPrefix, int nSize);

    // The names held, newest first.
    const std::vector<CString>& Names() const { return m_arrNames; }

    void Add(LPCTSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList() const;

private:
    CString m_strSectionName;
    CString m_strEntryPrefix;
    int m_nSize;
    std::vector<CString> m_arrNames;
};
