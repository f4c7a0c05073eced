/*
 * Implements the CString members that need Qt, string resources or searching, and the "%1"
 * formatter.
 */
#include "platform/cstring.h"

#include <QString>
#include <cstring>

#include "platform/resources.h"

CString CString::FromQString(const QString& text) { return CString(text.toStdString()); }

QString CString::ToQString() const { return QString::fromStdString(m_text); }

BOOL CString::LoadString(UINT id) {
    const auto text = AfxResourceString(id);
    if (!text)
        return FALSE;
    m_text = *text;
    return TRUE;
}

int CString::ReverseFind(char ch) const {
    const auto at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : int(at);
}

CString AfxFormatString1(const char* format, const char* arg) {
    std::string text(format);
    const std::size_t argLength = std::strlen(arg);
    // Each search resumes past the inserted argument, so an argument that itself contains "%1" is
    // not replaced again; "%1 of %1" with "7" becomes "7 of 7".
    for (std::size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + argLength))
        text.replace(at, 2, arg);
    return CString(std::move(text));
}
