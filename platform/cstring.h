#pragma once

#include <string>

#include "platform/types.h"

class QString;

// A byte string with the operations the programs use. Text is UTF-8 where it meets Qt.
class CString {
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const std::string& text) : m_text(text) {}
    CString(std::string&& text) : m_text(std::move(text)) {}

    static CString FromQString(const QString& text);
    QString ToQString() const;

    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    operator LPCTSTR() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    // Replaces the text with string resource `id` of the program; FALSE (text unchanged) when there is none.
    BOOL LoadString(UINT id);

    int ReverseFind(char ch) const;

    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const char* text) {
        m_text += text ? text : "";
        return *this;
    }

    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char* b) { return a += b; }
    friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }

private:
    std::string m_text;
};

// Replaces "%1" in the format with `arg`, as the library's own messages are built.
CString AfxFormatString1(const char* format, const char* arg);
