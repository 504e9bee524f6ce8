#pragma once
// CKVString (8-bit, GBK) and CKVStringW (UTF-16) strings.

#include <cstdarg>
#include <string>
#include <string_view>

template <class CharT>
class TKVString
{
public:
    using string_type = std::basic_string<CharT>;

    TKVString() = default;
    TKVString(const CharT* text) { Assign(text); }
    TKVString(const CharT* text, size_t n) : m_str(text ? string_type(text, n) : string_type()) {}
    TKVString(const string_type& s) : m_str(s) {}
    TKVString(std::basic_string_view<CharT> s) : m_str(s) {}

    TKVString& operator=(const CharT* text)
    {
        Assign(text);
        return *this;
    }
    TKVString& operator=(const string_type& s)
    {
        m_str = s;
        return *this;
    }
    TKVString& operator+=(const TKVString& other)
    {
        m_str += other.m_str;
        return *this;
    }
    TKVString& operator+=(const CharT* text)
    {
        if (text) m_str += text;
        return *this;
    }
    TKVString& operator+=(CharT c)
    {
        m_str += c;
        return *this;
    }
    friend TKVString operator+(TKVString a, const TKVString& b) { return a += b; }
    friend TKVString operator+(TKVString a, const CharT* b) { return a += b; }

    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }

    // Read as a C string; never null.
    const CharT* c_str() const { return m_str.c_str(); }
    const CharT* GetString() const { return m_str.c_str(); }
    operator const CharT*() const { return m_str.c_str(); }
    const string_type& str() const { return m_str; }
    string_type& str() { return m_str; }

    // 0 when equal, negative or positive as the code units order.
    int Compare(const CharT* text) const { return m_str.compare(text ? text : Nul()); }
    // As Compare, folding ASCII letters only.
    int CompareNoCase(const CharT* text) const
    {
        const CharT* a = m_str.c_str();
        const CharT* b = text ? text : Nul();
        for (;; ++a, ++b)
        {
            CharT ca = Fold(*a), cb = Fold(*b);
            if (ca != cb || ca == 0) return static_cast<int>(ca) - static_cast<int>(cb);
        }
    }

    friend bool operator==(const TKVString& a, const TKVString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const TKVString& a, const CharT* b) { return a.Compare(b) == 0; }
    friend bool operator<(const TKVString& a, const TKVString& b) { return a.m_str < b.m_str; }

private:
    static const CharT* Nul()
    {
        static const CharT z = 0;
        return &z;
    }
    static CharT Fold(CharT c) { return (c >= 'A' && c <= 'Z') ? static_cast<CharT>(c - 'A' + 'a') : c; }
    void Assign(const CharT* text)
    {
        if (text)
            m_str = text;
        else
            m_str.clear();
    }

    string_type m_str;
};

class CKVString : public TKVString<char>
{
public:
    using TKVString<char>::TKVString;
    using TKVString<char>::operator=;
    CKVString() = default;
    CKVString(const TKVString<char>& s) : TKVString<char>(s) {}

    // printf-style formatting; replaces the contents.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* fmt, va_list args);
};

class CKVStringW : public TKVString<char16_t>
{
public:
    using TKVString<char16_t>::TKVString;
    using TKVString<char16_t>::operator=;
    CKVStringW() = default;
    CKVStringW(const TKVString<char16_t>& s) : TKVString<char16_t>(s) {}
};
