// CString: GBK text over std::string.

#include "win32/cstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "win32/crt.h"
#include "win32/text_parse.h"

namespace
{
void AppendFormatted(std::string& out, const char* format, va_list args)
{
    if (!format) return;
    va_list probe;
    va_copy(probe, args);
    const int n = std::vsnprintf(nullptr, 0, format, probe);
    va_end(probe);
    if (n <= 0) return;
    const size_t old = out.size();
    out.resize(old + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + old, static_cast<size_t>(n) + 1, format, args);
    out.resize(old + static_cast<size_t>(n));
}

size_t ClampIndex(int i, size_t size)
{
    return i < 0 ? 0 : std::min(static_cast<size_t>(i), size);
}
}  // namespace

CString::CString(const char* text, int length)
{
    if (text && length > 0) m_str.assign(text, static_cast<size_t>(length));
}

char CString::GetAt(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_str.size() ? m_str[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && static_cast<size_t>(index) < m_str.size()) m_str[static_cast<size_t>(index)] = ch;
}

int CString::Compare(const char* text) const
{
    return std::strcmp(m_str.c_str(), text ? text : "");
}

int CString::CompareNoCase(const char* text) const
{
    return _stricmp(m_str.c_str(), text ? text : "");
}

void CString::Format(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    AppendFormatted(out, format, args);
    va_end(args);
    m_str = std::move(out);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;  // an argument may point into m_str
    AppendFormatted(text, format, args);
    va_end(args);
    m_str += text;
}

CString CString::Left(int count) const
{
    return CString(std::string_view(m_str).substr(0, ClampIndex(count, m_str.size())));
}

CString CString::Mid(int first) const
{
    return CString(std::string_view(m_str).substr(ClampIndex(first, m_str.size())));
}

CString CString::Mid(int first, int count) const
{
    const size_t from = ClampIndex(first, m_str.size());
    return CString(std::string_view(m_str).substr(from, ClampIndex(count, m_str.size() - from)));
}

CString CString::Right(int count) const
{
    const size_t n = ClampIndex(count, m_str.size());
    return CString(std::string_view(m_str).substr(m_str.size() - n));
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || static_cast<size_t>(start) > m_str.size()) return -1;
    // Scan from the text's start so that the pairs are read as they are written.
    size_t i = 0;
    const std::string_view s(m_str);
    while (i < s.size())
    {
        if (plat::text::IsGbkPair(s, i))
        {
            i += 2;
            continue;
        }
        if (i >= static_cast<size_t>(start) && s[i] == ch) return static_cast<int>(i);
        ++i;
    }
    return -1;
}

int CString::Find(const char* text, int start) const
{
    if (!text || start < 0 || static_cast<size_t>(start) > m_str.size()) return -1;
    const size_t at = m_str.find(text, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeLower()
{
    _strlwr(m_str.data());
    return *this;
}

CString& CString::MakeUpper()
{
    _strupr(m_str.data());
    return *this;
}

CString& CString::Trim()
{
    constexpr const char* kCStringSpace = " \t\r\n";
    const size_t first = m_str.find_first_not_of(kCStringSpace);
    if (first == std::string::npos)
    {
        m_str.clear();
        return *this;
    }
    const size_t last = m_str.find_last_not_of(kCStringSpace);
    m_str = m_str.substr(first, last - first + 1);
    return *this;
}

char* CString::GetBuffer(int minLength)
{
    // The added bytes are zero, so ReleaseBuffer() without a length finds the old text's end.
    if (minLength > 0 && m_str.size() < static_cast<size_t>(minLength)) m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
}

void CString::ReleaseBuffer(int length)
{
    if (length < 0)
        m_str.resize(std::strlen(m_str.c_str()));
    else
        m_str.resize(std::min(static_cast<size_t>(length), m_str.size()));
}
