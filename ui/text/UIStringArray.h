#pragma once
// CUIStringArray: a fixed-capacity array of UI strings that can keep its strings in
// ascending or descending order, with or without letter case.

#include "ui/text/UIEditString.h"

enum ENUM_UISTRINGARRAY_SORT_TYPE : int
{
    UISTRINGARRAY_SORT_NONE = 0,
    UISTRINGARRAY_SORT_ASCEND = 1,
    UISTRINGARRAY_SORT_DESCEND = 2,
};

// The comparisons an array picks from its settings; a null text orders before any text.
int UIStrCompare(const char16_t* a, const char16_t* b);
int UIStrCompareDesc(const char16_t* a, const char16_t* b);
int UIStrCompareNoCase(const char16_t* a, const char16_t* b);
int UIStrCompareNoCaseDesc(const char16_t* a, const char16_t* b);

class CUIStringArray
{
public:
    using CompareFn = int (*)(const char16_t*, const char16_t*);

    CUIStringArray();
    CUIStringArray(ENUM_UISTRINGARRAY_SORT_TYPE type, int noCase);
    CUIStringArray(const CUIStringArray& other);
    CUIStringArray& operator=(const CUIStringArray& other);
    ~CUIStringArray();

    int Resize(int n);
    void SetStyle(ENUM_UISTRINGARRAY_SORT_TYPE type, int noCase);
    ENUM_UISTRINGARRAY_SORT_TYPE GetSortType() const { return m_eSortType; }
    int IsNoCase() const { return m_bNoCase; }

    int Add(const char16_t* text);
    int Add(const CUIEditString& str) { return Add(str.GetString()); }
    int Insert(int index, const char16_t* text);
    int Insert(int index, const CUIEditString& str) { return Insert(index, str.GetString()); }
    int Insert(const char16_t* text);
    int Insert(const CUIEditString& str) { return Insert(str.GetString()); }
    void Del(int index);
    void Del(const char16_t* text);
    void Del(const CUIEditString& str) { Del(str.GetString()); }

    int FindFirstOf(const char16_t* text, int from, int to) const;
    int FindFirstOf(const CUIEditString& str, int from, int to) const { return FindFirstOf(str.GetString(), from, to); }
    int FindFirstOfAlike(const char16_t* text, int from, int to) const;
    int FindFirstOfAlike(const CUIEditString& str, int from, int to) const
    {
        return FindFirstOfAlike(str.GetString(), from, to);
    }
    int FindNextHeadStr(const char16_t* text, int from) const;
    int FindNextHeadStr(const CUIEditString& str, int from) const { return FindNextHeadStr(str.GetString(), from); }
    int FindLastHeadStr(const char16_t* text, int from) const;
    int FindLastHeadStr(const CUIEditString& str, int from) const { return FindLastHeadStr(str.GetString(), from); }

    CUIEditString& GetAt(int i);
    const CUIEditString& GetAt(int i) const;
    CUIEditString& operator[](int i) { return GetAt(i); }
    const CUIEditString& operator[](int i) const { return GetAt(i); }
    CUIEditString& Last() { return GetAt(m_nSize - 1); }
    void SetAt(int i, const CUIEditString& str);

    void Empty() { m_nSize = 0; }
    int IsEmpty() const { return m_nSize == 0; }
    int IsFull() const { return m_nSize == m_nSizeMax; }
    int GetSize() const { return m_nSize; }
    int GetSizeMax() const { return m_nSizeMax; }

protected:
    void Sort();

private:
    static CompareFn PickCompare(ENUM_UISTRINGARRAY_SORT_TYPE type, int noCase);
    int IsSorted() const { return m_eSortType != UISTRINGARRAY_SORT_NONE; }
    int Compare(int i, const char16_t* text) const { return m_pfnCompare(m_pStrings[i].GetString(), text); }
    // Moves record `from` to `to`, the records between shifting by one; no text is copied.
    void Rotate(int from, int to);
    void CopyFrom(const CUIStringArray& other);

    CUIEditString* m_pStrings = nullptr;
    int m_nSize = 0;
    int m_nSizeMax = 0;
    ENUM_UISTRINGARRAY_SORT_TYPE m_eSortType = UISTRINGARRAY_SORT_NONE;
    int m_bNoCase = 0;
    CUIEditString m_strNull;
    CompareFn m_pfnCompare = UIStrCompare;
};
