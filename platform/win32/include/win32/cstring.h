#pragma once
// CString: the class library's 8-bit string. The text is GBK: lengths and positions count
// bytes, and case folds touch ASCII letters only, leaving double-byte characters whole.

#include <string>
#include <string_view>

#include "win32/types.h"

class CString
{
public:
    CString() = default;
    CString(const char* text) : m_str(text ? text : "") {}
    // The first `length` bytes of `text` (none for a null text or a negative length).
    CString(const char* text, int length);
    CString(char ch, int repeat = 1) : m_str(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
    CString(std::string_view text) : m_str(text) {}

    CString& operator=(const char* text)
    {
        m_str = text ? text : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        m_str.assign(1, ch);
        return *this;
    }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty() ? TRUE : FALSE; }
    void Empty() { m_str.clear(); }

    // Never null.
    const char* GetString() const { return m_str.c_str(); }
    operator const char*() const { return m_str.c_str(); }
    // The byte at `index` (0 to GetLength() - 1); 0 outside.
    char GetAt(int index) const;
    void SetAt(int index, char ch);

    CString& operator+=(const CString& other)
    {
        m_str += other.m_str;
        return *this;
    }
    CString& operator+=(const char* text)
    {
        if (text) m_str += text;
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_str += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const char* b) { return a += b; }
    friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, char b) { return a += b; }

    // 0 when equal, negative or positive as the bytes order (unsigned). A null text compares
    // as the empty text.
    int Compare(const char* text) const;
    // The same with ASCII letters folded to lower case.
    int CompareNoCase(const char* text) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.Compare(b.GetString()) < 0; }

    // printf with the C library's conversions: replaces the text, or appends to it.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Bytes from the left, from `first` (to the end, or `count` bytes) and from the right;
    // positions and counts are clamped into the text.
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Position of the first byte or text at or after `start`, or -1. A byte search skips the
    // trailing bytes of double-byte characters.
    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;

    CString& MakeLower();
    CString& MakeUpper();
    // Removes leading and trailing spaces, tabs, carriage returns and line feeds.
    CString& Trim();

    // A writable buffer of at least `minLength` bytes plus a terminator, holding the text.
    // ReleaseBuffer takes the text back: up to its terminator when `length` is -1, else
    // `length` bytes.
    char* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int length = -1);

    // The program's string resource `id` (win32/string_resource.h); FALSE and the text left
    // empty when there is none.
    BOOL LoadString(UINT id);

private:
    std::string m_str;
};
