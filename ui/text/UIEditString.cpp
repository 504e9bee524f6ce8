#include "ui/text/UIEditString.h"

#include <cstring>
#include <string>

#include "brelix/KVWideStr.h"
#include "kelmor/Kelmor.h"
#include "kelmor/TaggedAllocator.h"

KM_TAG_ALLOCATOR(UIEditStringAlloc, "__ALLOC__UI_EDIT_STRING__H__");

char16_t CUIEditString::s_wUIDefChar[4] = {0, 0, 0, 0};
char16_t* CUIEditString::s_pBakBuffer[CUIEditString::kPoolSlots] = {};
int CUIEditString::s_nBufferLeng[CUIEditString::kPoolSlots] = {};
int CUIEditString::s_nBufferNumb = 0;
int CUIEditString::s_nObjNumb = 0;
uint32_t CUIEditString::s_dwNewMemoryTotal = 0;
uint32_t CUIEditString::s_dwNewMemoryMaxInDebug = 0;

namespace
{
using EditStringText = std::basic_string<char16_t, std::char_traits<char16_t>, UIEditStringAlloc<char16_t>>;

// Largest character count a string accepts, far beyond any text of the interface.
constexpr int kEditStringMaxChars = 0x3FFFFFF0;

// Capacity class for n characters and a terminator.
int EditStringClass(int n)
{
    const int m = n + 1;
    if (m < 16) return 16;
    if (m < 32) return 32;
    if (m < 64) return 64;
    if (m < 128) return 128;
    if (m < 256) return 256;
    if (m < 512) return 512;
    return m + 4;
}

int EditStringFind(const char16_t* hay, int hayLen, int start, const char16_t* needle)
{
    const int n = static_cast<int>(KV_wcslen(needle));
    for (int i = start; i + n <= hayLen; ++i)
        if (std::memcmp(hay + i, needle, sizeof(char16_t) * static_cast<size_t>(n)) == 0) return i;
    return -1;
}

int EditStringSameNoCase(char16_t a, char16_t b)
{
    return a == b || a + 32 == b || b + 32 == a;
}
}  // namespace

CUIEditString::CUIEditString() : m_pBuffer(s_wUIDefChar), m_nLength(0), m_nBufferLeng(0), m_nStringWidth(0)
{
    ++s_nObjNumb;
}

CUIEditString::CUIEditString(const char16_t* text) : CUIEditString()
{
    if (text) *this = text;
}

CUIEditString::CUIEditString(const char16_t* text, int count) : CUIEditString()
{
    SetString(text, 0, count);
}

CUIEditString::CUIEditString(const CUIEditString& other) : CUIEditString()
{
    if (other.IsEmpty()) return;
    int capacity = other.m_nBufferLeng;
    char16_t* buffer = NewBuffer(capacity);
    if (!buffer) return;
    std::memcpy(buffer, other.m_pBuffer, sizeof(char16_t) * static_cast<size_t>(other.m_nLength));
    buffer[other.m_nLength] = 0;
    m_pBuffer = buffer;
    m_nBufferLeng = capacity;
    m_nLength = other.m_nLength;
    m_nStringWidth = other.m_nStringWidth;
}

CUIEditString::~CUIEditString()
{
    if (OwnsBuffer()) DelBuffer(m_pBuffer, m_nBufferLeng);
    m_pBuffer = s_wUIDefChar;
    m_nBufferLeng = 0;
    if (--s_nObjNumb == 0) ClearAllBuffer();
}

int CUIEditString::PointsIntoOwnBuffer(const char16_t* text) const
{
    if (!OwnsBuffer() || !text) return 0;
    const auto p = reinterpret_cast<uintptr_t>(text);
    const auto lo = reinterpret_cast<uintptr_t>(m_pBuffer);
    return p >= lo && p < lo + sizeof(char16_t) * static_cast<size_t>(m_nBufferLeng);
}

int CUIEditString::Resize(int n)
{
    if (n > kEditStringMaxChars) return 0;
    int capacity = EditStringClass(n);
    if (capacity == m_nBufferLeng) return 1;
    char16_t* buffer = NewBuffer(capacity);
    if (!buffer) return 0;
    if (!OwnsBuffer())
    {
        std::memset(buffer, 0, sizeof(char16_t) * static_cast<size_t>(capacity));
        m_nLength = 0;
    }
    else
    {
        if (m_nLength + 1 > capacity) m_nLength = capacity - 1;
        std::memcpy(buffer, m_pBuffer, sizeof(char16_t) * static_cast<size_t>(m_nLength));
        buffer[m_nLength] = 0;
        DelBuffer(m_pBuffer, m_nBufferLeng);
    }
    m_pBuffer = buffer;
    m_nBufferLeng = capacity;
    return 1;
}

CUIEditString& CUIEditString::operator=(const char16_t* text)
{
    if (!text)
    {
        Empty();
        return *this;
    }
    if (text == m_pBuffer) return *this;
    if (PointsIntoOwnBuffer(text))
    {
        // A tail of the own text: keep those characters in place.
        const int start = static_cast<int>(text - m_pBuffer);
        const int count = static_cast<int>(KV_wcsnlen(text, static_cast<uint32_t>(m_nBufferLeng - start)));
        SetString(m_pBuffer, start, count);
        return *this;
    }
    const int len = static_cast<int>(KV_wcslen(text));
    if (!Resize(len)) return *this;
    std::memcpy(m_pBuffer, text, sizeof(char16_t) * static_cast<size_t>(len));
    m_pBuffer[len] = 0;
    m_nLength = len;
    return *this;
}

CUIEditString& CUIEditString::operator=(const CUIEditString& other)
{
    if (this == &other) return *this;
    if (!Resize(other.m_nLength)) return *this;
    std::memcpy(m_pBuffer, other.m_pBuffer, sizeof(char16_t) * static_cast<size_t>(other.m_nLength));
    m_pBuffer[other.m_nLength] = 0;
    m_nLength = other.m_nLength;
    m_nStringWidth = other.m_nStringWidth;
    return *this;
}

void CUIEditString::SetString(const char16_t* text, int start, int count)
{
    if (count < 0) return;
    if (count == 0 || !text)
    {
        Empty();
        return;
    }
    if (start < 0) start = 0;
    if (text == m_pBuffer)
    {
        Del(0, start);
        Del(count, m_nLength);
        return;
    }
    if (PointsIntoOwnBuffer(text))
    {
        // Characters of the own buffer further in: they are there already, move them down.
        const int offset = static_cast<int>(text - m_pBuffer) + start;
        if (offset >= m_nLength)
        {
            Empty();
            return;
        }
        if (count > m_nLength - offset) count = m_nLength - offset;
        std::memmove(m_pBuffer, m_pBuffer + offset, sizeof(char16_t) * static_cast<size_t>(count));
        m_pBuffer[count] = 0;
        m_nLength = count;
        return;
    }
    if (m_nBufferLeng < count + 1 && !Resize(count + 1)) return;
    std::memcpy(m_pBuffer, text + start, sizeof(char16_t) * static_cast<size_t>(count));
    m_pBuffer[count] = 0;
    m_nLength = count;
}

void CUIEditString::AppendDecimal(int64_t n)
{
    char16_t digits[24];
    int k = 0;
    uint64_t v = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    do
    {
        digits[k++] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v);
    if (n < 0) digits[k++] = u'-';
    char16_t text[24];
    for (int i = 0; i < k; ++i) text[i] = digits[k - 1 - i];
    text[k] = 0;
    Insert(m_nLength, text, k);
}

void CUIEditString::SetNumb(int n)
{
    if (m_nBufferLeng < 32 && !Resize(32)) return;
    m_nLength = 0;
    m_pBuffer[0] = 0;
    AppendDecimal(n);
}

void CUIEditString::SetNumb64(int64_t n)
{
    if (m_nBufferLeng < 64 && !Resize(64)) return;
    m_nLength = 0;
    m_pBuffer[0] = 0;
    AppendDecimal(n);
}

void CUIEditString::Empty()
{
    m_nLength = 0;
    m_nStringWidth = 0;
    m_pBuffer[0] = 0;
}

void CUIEditString::ClealStringAndMemory()
{
    if (OwnsBuffer()) DelBuffer(m_pBuffer, m_nBufferLeng);
    m_pBuffer = s_wUIDefChar;
    m_nBufferLeng = 0;
    m_nLength = 0;
    m_nStringWidth = 0;
}

void CUIEditString::Swap(CUIEditString& other)
{
    std::swap(m_pBuffer, other.m_pBuffer);
    std::swap(m_nLength, other.m_nLength);
    std::swap(m_nBufferLeng, other.m_nBufferLeng);
    std::swap(m_nStringWidth, other.m_nStringWidth);
}

void CUIEditString::Insert(int pos, char16_t ch)
{
    if (pos < 0) pos = 0;
    if (pos > m_nLength) pos = m_nLength;
    if (m_nLength + 1 >= m_nBufferLeng && !Resize(m_nBufferLeng + 1)) return;
    std::memmove(m_pBuffer + pos + 1, m_pBuffer + pos, sizeof(char16_t) * static_cast<size_t>(m_nLength - pos + 1));
    m_pBuffer[pos] = ch;
    ++m_nLength;
}

void CUIEditString::Insert(int pos, char16_t ch, int count)
{
    if (count <= 0 || count > kEditStringMaxChars - m_nLength) return;
    if (pos < 0) pos = 0;
    if (pos > m_nLength) pos = m_nLength;
    if (m_nLength + count >= m_nBufferLeng && !Resize(m_nLength + count)) return;
    std::memmove(m_pBuffer + pos + count, m_pBuffer + pos, sizeof(char16_t) * static_cast<size_t>(m_nLength - pos + 1));
    for (int i = 0; i < count; ++i) m_pBuffer[pos + i] = ch;
    m_nLength += count;
}

void CUIEditString::Insert(int pos, const char16_t* text, int count)
{
    if (!text || text == m_pBuffer || count <= 0 || count > kEditStringMaxChars - m_nLength) return;
    if (PointsIntoOwnBuffer(text))
    {
        // A stretch of the own text: copy it out first, the buffer may move.
        const EditStringText copy(text, static_cast<size_t>(count));
        Insert(pos, copy.c_str(), count);
        return;
    }
    if (pos < 0) pos = 0;
    if (pos > m_nLength) pos = m_nLength;
    if (m_nLength + count >= m_nBufferLeng && !Resize(m_nLength + count)) return;
    std::memmove(m_pBuffer + pos + count, m_pBuffer + pos, sizeof(char16_t) * static_cast<size_t>(m_nLength - pos + 1));
    std::memcpy(m_pBuffer + pos, text, sizeof(char16_t) * static_cast<size_t>(count));
    m_nLength += count;
}

void CUIEditString::Insert(int pos, const char16_t* text)
{
    if (!text) return;
    Insert(pos, text, static_cast<int>(KV_wcslen(text)));
}

CUIEditString& CUIEditString::operator+=(char16_t ch)
{
    Insert(m_nLength, ch);
    return *this;
}

CUIEditString& CUIEditString::operator+=(const char16_t* text)
{
    Insert(m_nLength, text);
    return *this;
}

CUIEditString& CUIEditString::operator+=(const CUIEditString& other)
{
    Insert(m_nLength, other.m_pBuffer, other.m_nLength);
    return *this;
}

CUIEditString& CUIEditString::operator+=(int n)
{
    AppendDecimal(n);
    return *this;
}

void CUIEditString::Del(int index, int count)
{
    if (!OwnsBuffer() || count <= 0) return;
    if (index < 0) index = 0;
    if (index >= m_nLength) return;
    if (static_cast<int64_t>(index) + count >= m_nLength)
    {
        m_nLength = index;
        m_pBuffer[index] = 0;
        return;
    }
    std::memmove(m_pBuffer + index, m_pBuffer + index + count,
                 sizeof(char16_t) * static_cast<size_t>(m_nLength - index - count + 1));
    m_nLength -= count;
}

void CUIEditString::DelMiddle(char16_t lo, char16_t hi, int from, int to)
{
    if (from < 0) from = 0;
    if (to > m_nLength) to = m_nLength;
    if (from > to || !OwnsBuffer()) return;
    int out = from;
    for (int i = from; i < to; ++i)
        if (m_pBuffer[i] < lo || m_pBuffer[i] > hi) m_pBuffer[out++] = m_pBuffer[i];
    const int removed = to - out;
    if (removed == 0) return;
    std::memmove(m_pBuffer + out, m_pBuffer + to, sizeof(char16_t) * static_cast<size_t>(m_nLength - to + 1));
    m_nLength -= removed;
}

void CUIEditString::Replace(const CUIEditString& what, const CUIEditString& with)
{
    if (what.IsEmpty()) return;
    const int pos = EditStringFind(m_pBuffer, m_nLength, 0, what.m_pBuffer);
    if (pos < 0) return;
    // The replacement may be this string: take its text before the edit.
    const EditStringText withText(with.m_pBuffer, static_cast<size_t>(with.m_nLength));
    Del(pos, what.m_nLength);
    Insert(pos, withText.c_str(), static_cast<int>(withText.size()));
}

void CUIEditString::Replace(const char16_t* whatText, int whatCount, const char16_t* withText, int withCount)
{
    if (!whatText || whatCount <= 0) return;
    const int pos = EditStringFind(m_pBuffer, m_nLength, 0, whatText);
    if (pos < 0) return;
    EditStringText copy;
    if (withText && withCount > 0) copy.assign(withText, static_cast<size_t>(withCount));
    Del(pos, whatCount);
    if (!copy.empty()) Insert(pos, copy.c_str(), static_cast<int>(copy.size()));
}

CUIEditString& CUIEditString::DistillString(CUIEditString& out, int& pos) const
{
    out.Empty();
    if (pos < 0) pos = 0;
    if (pos >= m_nLength) return out;
    int i = pos;
    while (i < m_nLength && m_pBuffer[i] == u' ') ++i;
    pos = i;
    int end = i;
    while (end < m_nLength && m_pBuffer[end] != u' ') ++end;
    if (end > i) out.Insert(0, m_pBuffer + i, end - i);
    return out;
}

int CUIEditString::FindNextChar(int start, char16_t ch) const
{
    if (start < 0) start = 0;
    for (int i = start; i <= m_nLength; ++i)
        if (m_pBuffer[i] == ch) return i;
    return -1;
}

int CUIEditString::FindLastChar(int start, char16_t ch) const
{
    if (start > m_nLength) start = m_nLength;
    for (int i = start; i >= 0; --i)
        if (m_pBuffer[i] == ch) return i;
    return -1;
}

int CUIEditString::FindFirstOf(int start, const char16_t* text) const
{
    if (!text) return -1;
    if (start < 0) start = 0;
    if (start > m_nLength) return -1;
    return EditStringFind(m_pBuffer, m_nLength, start, text);
}

const char16_t* CUIEditString::UISStrStr(int start, const char16_t* text) const
{
    if (!text || m_nLength == 0 || start >= m_nLength) return nullptr;
    if (start < 0) start = 0;
    const int pos = EditStringFind(m_pBuffer, m_nLength, start, text);
    return pos < 0 ? nullptr : m_pBuffer + pos;
}

int CUIEditString::IsSame(const char16_t* text) const
{
    if (!text) return m_nLength == 0;
    if (m_nLength == 0) return text[0] == 0;
    if (text == m_pBuffer) return 1;
    for (int i = 0; i < m_nLength; ++i)
        if (text[i] == 0 || text[i] != m_pBuffer[i]) return 0;
    return text[m_nLength] == 0;
}

int CUIEditString::IsSame(const CUIEditString& other) const
{
    if (m_nLength != other.m_nLength) return 0;
    return IsSame(other.m_pBuffer);
}

int CUIEditString::CompareWith(const char16_t* text, int noCase) const
{
    if (!text) return m_nLength ? 1 : 0;
    if (m_nLength == 0) return -1;
    return noCase ? KV_wcsicmp(m_pBuffer, text) : KV_wcscmp(m_pBuffer, text);
}

int CUIEditString::Compare(const char16_t* text) const
{
    return CompareWith(text, 0);
}

int CUIEditString::CompareNoCase(const char16_t* text) const
{
    return CompareWith(text, 1);
}

int CUIEditString::Compare(const CUIEditString& other) const
{
    if (other.IsEmpty()) return m_nLength ? 1 : 0;
    return CompareWith(other.m_pBuffer, 0);
}

int CUIEditString::CompareNoCase(const CUIEditString& other) const
{
    if (other.IsEmpty()) return m_nLength ? 1 : 0;
    return CompareWith(other.m_pBuffer, 1);
}

int CUIEditString::IsSameHeaderStr(const char16_t* text) const
{
    if (!text) return m_nLength == 0;
    if (m_nLength == 0) return text[0] == 0;
    if (text == m_pBuffer) return 1;
    for (int i = 0; text[i] != 0; ++i)
        if (i >= m_nLength || m_pBuffer[i] != text[i]) return 0;
    return 1;
}

int CUIEditString::IsSameHeaderStrNoCase(const char16_t* text) const
{
    if (!text) return m_nLength == 0;
    if (m_nLength == 0) return text[0] == 0;
    if (text == m_pBuffer) return 1;
    for (int i = 0; text[i] != 0; ++i)
        if (i >= m_nLength || !EditStringSameNoCase(m_pBuffer[i], text[i])) return 0;
    return 1;
}

char16_t* CUIEditString::NewBuffer(int& capacity)
{
    for (int i = 0; i < s_nBufferNumb; ++i)
    {
        if (s_nBufferLeng[i] < capacity) continue;
        char16_t* buffer = s_pBakBuffer[i];
        capacity = s_nBufferLeng[i];
        const int last = s_nBufferNumb - 1;
        s_pBakBuffer[i] = s_pBakBuffer[last];
        s_nBufferLeng[i] = s_nBufferLeng[last];
        s_pBakBuffer[last] = nullptr;
        s_nBufferLeng[last] = 0;
        s_nBufferNumb = last;
        return buffer;
    }
    if (capacity <= 0) return nullptr;
    void* block = KM_Alloc(sizeof(char16_t) * static_cast<size_t>(capacity), UIEditStringAlloc<char16_t>::TagText());
    if (!block) return nullptr;
    s_dwNewMemoryTotal += static_cast<uint32_t>(capacity) * 2u;
    return static_cast<char16_t*>(block);
}

void CUIEditString::DelBuffer(char16_t* buffer, int capacity)
{
    if (!buffer || buffer == s_wUIDefChar) return;
    if (s_nBufferNumb < kPoolSlots)
    {
        s_pBakBuffer[s_nBufferNumb] = buffer;
        s_nBufferLeng[s_nBufferNumb] = capacity;
        ++s_nBufferNumb;
        return;
    }
    if (capacity <= 32)
    {
        KM_Free(buffer);
        s_dwNewMemoryTotal -= static_cast<uint32_t>(capacity) * 2u;
        return;
    }
    KM_Free(s_pBakBuffer[0]);
    s_dwNewMemoryTotal -= static_cast<uint32_t>(s_nBufferLeng[0]) * 2u;
    for (int i = 1; i < kPoolSlots; ++i)
    {
        s_pBakBuffer[i - 1] = s_pBakBuffer[i];
        s_nBufferLeng[i - 1] = s_nBufferLeng[i];
    }
    s_pBakBuffer[kPoolSlots - 1] = buffer;
    s_nBufferLeng[kPoolSlots - 1] = capacity;
}

void CUIEditString::ClearAllBuffer()
{
    for (int i = 0; i < s_nBufferNumb; ++i)
    {
        KM_Free(s_pBakBuffer[i]);
        s_dwNewMemoryTotal -= static_cast<uint32_t>(s_nBufferLeng[i]) * 2u;
    }
    for (int i = 0; i < kPoolSlots; ++i)
    {
        s_pBakBuffer[i] = nullptr;
        s_nBufferLeng[i] = 0;
    }
    s_nBufferNumb = 0;
}

uint32_t CUIEditString::GetUIStringMemoryTotal()
{
    return static_cast<uint32_t>(s_nObjNumb) * 16u + s_dwNewMemoryTotal;
}

uint32_t CUIEditString::GetUIStringNewMemorySize()
{
    return s_dwNewMemoryTotal;
}

uint32_t CUIEditString::GetUIStringNewMemroyMaxInDebug()
{
    return s_dwNewMemoryMaxInDebug;
}
