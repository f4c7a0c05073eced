#include "platform/cstring.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/resources.h"

CString CString::FromQString(const QString& text) { return CString(text.toStdString()); }

QString CString::ToQString() const { return QString::fromStdString(m_text); }

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        m_text.clear();
        return;
    }
    std::string result(std::size_t(length) + 1, '\0');
    std::vsnprintf(result.data(), result.size(), format, again);
    va_end(again);
    result.resize(std::size_t(length));
    m_text = std::move(result);
}

BOOL CString::LoadString(UINT id) {
    const auto text = AfxResourceString(id);
    if (!text)
        return FALSE;
    m_text = *text;
    return TRUE;
}

namespace {
bool IsSpace(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }
}  // namespace

CString& CString::TrimLeft() {
    m_text.erase(m_text.begin(), std::find_if_not(m_text.begin(), m_text.end(), IsSpace));
    return *this;
}

CString& CString::TrimLeft(char target) {
    m_text.erase(0, m_text.find_first_not_of(target));
    return *this;
}

CString& CString::TrimLeft(const char* targets) {
    m_text.erase(0, m_text.find_first_not_of(targets));
    return *this;
}

CString& CString::TrimRight() {
    m_text.erase(std::find_if_not(m_text.rbegin(), m_text.rend(), IsSpace).base(), m_text.end());
    return *this;
}

CString& CString::TrimRight(char target) {
    const auto last = m_text.find_last_not_of(target);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::TrimRight(const char* targets) {
    const auto last = m_text.find_last_not_of(targets);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString CString::Left(int count) const {
    return CString(m_text.substr(0, std::size_t(std::max(count, 0))));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
    first = std::clamp(first, 0, GetLength());
    return CString(m_text.substr(std::size_t(first), std::size_t(std::max(count, 0))));
}

CString CString::Right(int count) const {
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - std::size_t(count)));
}

int CString::Find(char ch, int start) const {
    const auto at = m_text.find(ch, std::size_t(std::max(start, 0)));
    return at == std::string::npos ? -1 : int(at);
}

int CString::Find(const char* sub, int start) const {
    const auto at = m_text.find(sub, std::size_t(std::max(start, 0)));
    return at == std::string::npos ? -1 : int(at);
}

int CString::ReverseFind(char ch) const {
    const auto at = m_text.rfind(ch);
    return at == std::string::npos ? -1 : int(at);
}

int CString::Replace(const char* oldText, const char* newText) {
    const std::size_t oldLength = std::strlen(oldText);
    if (oldLength == 0)
        return 0;
    const std::size_t newLength = std::strlen(newText);
    int count = 0;
    for (std::size_t at = m_text.find(oldText); at != std::string::npos;
         at = m_text.find(oldText, at + newLength)) {
        m_text.replace(at, oldLength, newText);
        ++count;
    }
    return count;
}

void CString::MakeUpper() {
    for (char& ch : m_text)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
}

void CString::MakeLower() {
    for (char& ch : m_text)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
}

CString AfxFormatString1(const char* format, const char* arg) {
    CString result(format);
    result.Replace("%1", arg);
    return result;
}
