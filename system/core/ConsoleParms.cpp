#include "system/core/ConsoleParms.h"

#include <cstring>

#include "brelix/KVWideStr.h"
#include "quillet/Convert.h"
#include "win32/crt.h"

namespace
{
// The one buffer behind the Unsafe... token calls, IntTok and FloatTok (wide view, or 1024
// narrow bytes for UnsafeStringTokA).
char16_t g_ConsoleTokenBuffer[CConsoleParms::SHARED_TOKEN_SIZE];
}  // namespace

CConsoleParms::CConsoleParms(int capacity)
{
    Reserve(capacity > 0 ? capacity : 1);
}

CConsoleParms::CConsoleParms(const char16_t* text)
{
    Set(text);
}

CConsoleParms::CConsoleParms(const CConsoleParms& other)
{
    Set(other.m_pText);
}

CConsoleParms& CConsoleParms::operator=(const CConsoleParms& other)
{
    if (this != &other) Set(other.m_pText);
    return *this;
}

CConsoleParms::~CConsoleParms()
{
    delete[] m_pText;
}

void CConsoleParms::Reserve(int capacity)
{
    if (capacity <= m_nCapacity) return;
    auto* text = new char16_t[capacity]();
    if (m_pText != nullptr) KV_wcscpy(text, m_pText);
    delete[] m_pText;
    m_pText = text;
    m_nCapacity = capacity;
}

void CConsoleParms::Set(const char16_t* text)
{
    const int length = static_cast<int>(KV_wcslen(text));
    Reserve(length + 1);
    if (length > 0) std::memcpy(m_pText, text, sizeof(char16_t) * length);
    m_pText[length] = 0;
    m_nTokens = 0;
}

int CConsoleParms::NumTokens(char16_t sep)
{
    if (m_nTokens != 0) return m_nTokens;
    int count = 0;
    bool inToken = false;
    for (const char16_t* p = m_pText; p != nullptr && *p != 0; ++p)
    {
        if (*p == sep)
            inToken = false;
        else if (!inToken)
        {
            inToken = true;
            ++count;
        }
    }
    m_nTokens = count > 0 ? count : 1;
    return m_nTokens;
}

int CConsoleParms::FindToken(int index, char16_t sep) const
{
    if (m_pText == nullptr || index < 0) return -1;
    int count = -1;
    bool inToken = false;
    for (int i = 0; m_pText[i] != 0; ++i)
    {
        if (m_pText[i] == sep)
            inToken = false;
        else if (!inToken)
        {
            inToken = true;
            if (++count == index) return i;
        }
    }
    return -1;
}

char16_t* CConsoleParms::StringTok(int index, char16_t* buffer, int capacity, char16_t sep) const
{
    if (buffer == nullptr || capacity < 1) return nullptr;
    buffer[0] = 0;
    const int start = FindToken(index, sep);
    if (start < 0) return buffer;
    const char16_t* p = m_pText + start;
    int n = 0;
    if (*p == u'"')
    {
        for (++p; *p != 0 && *p != u'"' && n < capacity - 1; ++p) buffer[n++] = *p;
    }
    else
    {
        for (; *p != 0 && *p != sep && n < capacity - 1; ++p) buffer[n++] = *p;
    }
    buffer[n] = 0;
    return buffer;
}

char* CConsoleParms::StringTokA(int index, char* buffer, int capacity, char16_t sep) const
{
    if (buffer == nullptr || capacity < 1) return nullptr;
    auto wide = std::make_unique<char16_t[]>(capacity);
    StringTok(index, wide.get(), capacity, sep);
    Quillet_WcsToMbcs(wide.get(), buffer, static_cast<uint32_t>(capacity));
    return buffer;
}

const char16_t* CConsoleParms::UnsafeStringTok(int index, char16_t sep) const
{
    return StringTok(index, g_ConsoleTokenBuffer, SHARED_TOKEN_SIZE, sep);
}

const char* CConsoleParms::UnsafeStringTokA(int index, char16_t sep) const
{
    char16_t wide[SHARED_TOKEN_SIZE];
    StringTok(index, wide, SHARED_TOKEN_SIZE, sep);
    char* narrow = reinterpret_cast<char*>(g_ConsoleTokenBuffer);
    Quillet_WcsToMbcs(wide, narrow, static_cast<uint32_t>(SHARED_TOKEN_SIZE));
    return narrow;
}

int CConsoleParms::IntTok(int index, char16_t sep) const
{
    return _wtoi(UnsafeStringTok(index, sep));
}

float CConsoleParms::FloatTok(int index, char16_t sep) const
{
    return static_cast<float>(wcstod(UnsafeStringTok(index, sep), nullptr));
}
