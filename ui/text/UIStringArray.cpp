#include "ui/text/UIStringArray.h"

#include <cstdint>
#include <new>

#include "brelix/KVWideStr.h"
#include "kelmor/Kelmor.h"
#include "kelmor/TaggedAllocator.h"

KM_TAG_ALLOCATOR(UIStringArrayAlloc, "__ALLOC__UI_STRING_ARRAY__H__");

namespace
{
int StringNullOrder(const char16_t* a, const char16_t* b, int sign, int& decided)
{
    decided = 1;
    if (!a) return b ? -sign : 0;
    if (!b) return a[0] ? sign : 0;
    if (a == b) return 0;
    decided = 0;
    return 0;
}

CUIEditString* NewStringRecords(int n)
{
    if (static_cast<size_t>(n) > SIZE_MAX / sizeof(CUIEditString)) return nullptr;
    void* block =
        KM_Alloc(sizeof(CUIEditString) * static_cast<size_t>(n), UIStringArrayAlloc<CUIEditString>::TagText());
    if (!block) return nullptr;
    auto* records = static_cast<CUIEditString*>(block);
    for (int i = 0; i < n; ++i) new (&records[i]) CUIEditString();
    return records;
}

void FreeStringRecords(CUIEditString* records, int n)
{
    if (!records) return;
    for (int i = 0; i < n; ++i) records[i].~CUIEditString();
    KM_Free(records);
}
}  // namespace

int UIStrCompare(const char16_t* a, const char16_t* b)
{
    int decided = 0;
    const int r = StringNullOrder(a, b, 1, decided);
    return decided ? r : KV_wcscmp(a, b);
}

int UIStrCompareDesc(const char16_t* a, const char16_t* b)
{
    int decided = 0;
    const int r = StringNullOrder(a, b, -1, decided);
    return decided ? r : KV_wcscmp(b, a);
}

int UIStrCompareNoCase(const char16_t* a, const char16_t* b)
{
    int decided = 0;
    const int r = StringNullOrder(a, b, 1, decided);
    return decided ? r : KV_wcsicmp(a, b);
}

int UIStrCompareNoCaseDesc(const char16_t* a, const char16_t* b)
{
    int decided = 0;
    const int r = StringNullOrder(a, b, -1, decided);
    return decided ? r : KV_wcsicmp(b, a);
}

CUIStringArray::CUIStringArray() = default;

CUIStringArray::CUIStringArray(ENUM_UISTRINGARRAY_SORT_TYPE type, int noCase)
{
    if (type != UISTRINGARRAY_SORT_ASCEND && type != UISTRINGARRAY_SORT_DESCEND) type = UISTRINGARRAY_SORT_NONE;
    m_eSortType = type;
    m_bNoCase = noCase;
    m_pfnCompare = PickCompare(type, noCase);
}

CUIStringArray::CUIStringArray(const CUIStringArray& other)
{
    m_pStrings = other.m_nSizeMax > 0 ? NewStringRecords(other.m_nSizeMax) : nullptr;
    if (other.m_nSizeMax > 0 && !m_pStrings) return;
    m_nSizeMax = other.m_nSizeMax;
    CopyFrom(other);
}

CUIStringArray& CUIStringArray::operator=(const CUIStringArray& other)
{
    if (this == &other || !Resize(other.m_nSizeMax)) return *this;
    CopyFrom(other);
    return *this;
}

CUIStringArray::~CUIStringArray()
{
    FreeStringRecords(m_pStrings, m_nSizeMax);
}

void CUIStringArray::CopyFrom(const CUIStringArray& other)
{
    for (int i = 0; i < other.m_nSize; ++i) m_pStrings[i] = other.m_pStrings[i];
    m_nSize = other.m_nSize;
    m_eSortType = other.m_eSortType;
    m_bNoCase = other.m_bNoCase;
    m_pfnCompare = other.m_pfnCompare;
}

int CUIStringArray::Resize(int n)
{
    if (n == m_nSizeMax) return 1;
    if (n <= 0)
    {
        FreeStringRecords(m_pStrings, m_nSizeMax);
        m_pStrings = nullptr;
        m_nSize = 0;
        m_nSizeMax = 0;
        return 1;
    }
    CUIEditString* records = NewStringRecords(n);
    if (!records) return 0;
    const int keep = m_nSize < n ? m_nSize : n;
    for (int i = 0; i < keep; ++i) records[i].Swap(m_pStrings[i]);
    FreeStringRecords(m_pStrings, m_nSizeMax);
    m_pStrings = records;
    m_nSize = keep;
    m_nSizeMax = n;
    return 1;
}

CUIStringArray::CompareFn CUIStringArray::PickCompare(ENUM_UISTRINGARRAY_SORT_TYPE type, int noCase)
{
    if (type == UISTRINGARRAY_SORT_DESCEND) return noCase ? UIStrCompareNoCaseDesc : UIStrCompareDesc;
    return noCase ? UIStrCompareNoCase : UIStrCompare;
}

void CUIStringArray::SetStyle(ENUM_UISTRINGARRAY_SORT_TYPE type, int noCase)
{
    if (type != UISTRINGARRAY_SORT_ASCEND && type != UISTRINGARRAY_SORT_DESCEND) type = UISTRINGARRAY_SORT_NONE;
    m_eSortType = type;
    m_bNoCase = noCase;
    m_pfnCompare = PickCompare(type, noCase);
    Sort();
}

void CUIStringArray::Sort()
{
    if (!IsSorted() || m_nSize < 2) return;
    int bound = m_nSize - 1;
    while (bound > 0)
    {
        int lastSwap = 0;
        for (int i = 0; i < bound; ++i)
        {
            if (m_pfnCompare(m_pStrings[i + 1].GetString(), m_pStrings[i].GetString()) < 0)
            {
                m_pStrings[i].Swap(m_pStrings[i + 1]);
                lastSwap = i;
            }
        }
        bound = lastSwap;
    }
}

void CUIStringArray::Rotate(int from, int to)
{
    if (from > to)
        for (int i = from; i > to; --i) m_pStrings[i].Swap(m_pStrings[i - 1]);
    else
        for (int i = from; i < to; ++i) m_pStrings[i].Swap(m_pStrings[i + 1]);
}

int CUIStringArray::Add(const char16_t* text)
{
    if (m_nSize >= m_nSizeMax) return -1;
    if (IsSorted()) return Insert(text);
    m_pStrings[m_nSize] = text;
    return m_nSize++;
}

int CUIStringArray::Insert(int index, const char16_t* text)
{
    if (index < 0 || index > m_nSize || m_nSize >= m_nSizeMax) return -1;
    if (IsSorted()) index = FindFirstOfAlike(text, 0, m_nSize);
    Rotate(m_nSize, index);
    m_pStrings[index] = text;
    ++m_nSize;
    return index;
}

int CUIStringArray::Insert(const char16_t* text)
{
    if (m_nSize >= m_nSizeMax) return -1;
    // An unsorted array appends.
    const int index = IsSorted() ? FindFirstOfAlike(text, 0, m_nSize) : m_nSize;
    Rotate(m_nSize, index);
    m_pStrings[index] = text;
    ++m_nSize;
    return index;
}

void CUIStringArray::Del(int index)
{
    if (index < 0 || index >= m_nSize) return;
    Rotate(index, m_nSize - 1);
    --m_nSize;
}

void CUIStringArray::Del(const char16_t* text)
{
    int out = 0;
    for (int i = 0; i < m_nSize; ++i)
    {
        if (Compare(i, text) == 0) continue;
        if (i != out) m_pStrings[out].Swap(m_pStrings[i]);
        ++out;
    }
    m_nSize = out;
}

int CUIStringArray::FindFirstOfAlike(const char16_t* text, int from, int to) const
{
    if (m_nSize <= 0) return 0;
    if (!IsSorted()) return m_nSize - 1;
    if (from < 0) from = 0;
    if (to >= m_nSize || to < 0) to = m_nSize - 1;
    if (from > to) from = to;
    if (m_nSize == 1) return m_pfnCompare(m_pStrings[0].GetString(), text) < 0 ? 1 : 0;
    if (m_pfnCompare(text, m_pStrings[to].GetString()) >= 0) return to + 1;
    if (m_pfnCompare(text, m_pStrings[from].GetString()) <= 0) return from;
    int mid = (from + to) / 2;
    while (mid > from)
    {
        const int c = Compare(mid, text);
        if (c == 0) return mid;
        if (c > 0)
            to = mid;
        else
            from = mid;
        mid = (from + to) / 2;
    }
    return mid + 1;
}

int CUIStringArray::FindFirstOf(const char16_t* text, int from, int to) const
{
    if (m_nSize <= 0) return -1;
    if (from < 0) from = 0;
    if (to >= m_nSize || to < 0) to = m_nSize - 1;
    if (!IsSorted())
    {
        for (int i = from; i <= to; ++i)
            if (m_pStrings[i].IsSame(text)) return i;
        return -1;
    }
    if (from > to) from = to;
    if (Compare(to, text) == 0) return to;
    if (Compare(from, text) == 0) return from;
    int mid = (from + to) / 2;
    while (mid > from)
    {
        const int c = Compare(mid, text);
        if (c == 0) return mid;
        if (c > 0)
            to = mid;
        else
            from = mid;
        mid = (from + to) / 2;
    }
    return -1;
}

int CUIStringArray::FindNextHeadStr(const char16_t* text, int from) const
{
    if (!text) return -1;
    if (from < 0) from = 0;
    if (IsSorted()) return FindFirstOfAlike(text, 0, m_nSize);
    for (int i = from; i < m_nSize; ++i)
        if (m_bNoCase ? m_pStrings[i].IsSameHeaderStrNoCase(text) : m_pStrings[i].IsSameHeaderStr(text)) return i;
    return -1;
}

int CUIStringArray::FindLastHeadStr(const char16_t* text, int from) const
{
    if (!text) return -1;
    if (from >= m_nSize) from = m_nSize - 1;
    if (IsSorted()) return FindFirstOfAlike(text, 0, from);
    for (int i = from; i >= 0; --i)
        if (m_bNoCase ? m_pStrings[i].IsSameHeaderStrNoCase(text) : m_pStrings[i].IsSameHeaderStr(text)) return i;
    return -1;
}

CUIEditString& CUIStringArray::GetAt(int i)
{
    if (i < 0 || i >= m_nSize) return m_strNull;
    return m_pStrings[i];
}

const CUIEditString& CUIStringArray::GetAt(int i) const
{
    if (i < 0 || i >= m_nSize) return m_strNull;
    return m_pStrings[i];
}

void CUIStringArray::SetAt(int i, const CUIEditString& str)
{
    if (i < 0 || i >= m_nSizeMax) return;
    m_pStrings[i] = str;
    if (m_nSize < i + 1) m_nSize = i + 1;
}
