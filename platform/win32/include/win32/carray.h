#pragma once
// CArray: the class library's growable array of TYPE, passed in as ARG_TYPE.
//
// Indexes are INT_PTR as in the class library. Elements are value-initialised when the
// array grows; SetSize's growth step is kept for the class's shape (storage grows as the
// standard vector does). Out-of-range access is refused: GetAt, ElementAt and operator[]
// of a bad index answer a default element (a fresh one for each call of the writable
// forms, so writes through it are lost), SetAt, InsertAt and RemoveAt change nothing. Not
// copyable, like the class library's objects; Copy and Append copy elements. Not
// thread-safe.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "win32/types.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray
{
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    INT_PTR GetSize() const { return INT_PTR(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        if (growBy >= 0) m_growBy = growBy;
        m_data.resize(newSize > 0 ? size_t(newSize) : 0);
    }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return Valid(i) ? m_data[size_t(i)] : Default(); }
    TYPE& ElementAt(INT_PTR i) { return Valid(i) ? m_data[size_t(i)] : Scratch(); }
    void SetAt(INT_PTR i, ARG_TYPE element)
    {
        if (Valid(i)) m_data[size_t(i)] = element;
    }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return ElementAt(i); }
    const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    // Grows the array up to the index when needed; a negative index changes nothing.
    void SetAtGrow(INT_PTR i, ARG_TYPE element)
    {
        if (i < 0) return;
        if (size_t(i) >= m_data.size()) m_data.resize(size_t(i) + 1);
        m_data[size_t(i)] = element;
    }
    INT_PTR Add(ARG_TYPE element)
    {
        m_data.push_back(element);
        return GetUpperBound();
    }
    // The index of the first appended element.
    INT_PTR Append(const CArray& src)
    {
        const INT_PTR first = GetSize();
        if (&src == this)
        {
            const std::vector<TYPE> copy = m_data;
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        }
        else
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        return first;
    }
    void Copy(const CArray& src)
    {
        if (&src != this) m_data = src.m_data;
    }
    // Inserts `count` copies at the index; an index past the end grows the array up to it.
    void InsertAt(INT_PTR i, ARG_TYPE element, INT_PTR count = 1)
    {
        if (i < 0 || count <= 0) return;
        const TYPE value = element;  // the element may live in this array
        if (size_t(i) > m_data.size()) m_data.resize(size_t(i));
        m_data.insert(m_data.begin() + i, size_t(count), value);
    }
    // Removes up to `count` elements from the index (fewer at the end of the array).
    void RemoveAt(INT_PTR i, INT_PTR count = 1)
    {
        if (!Valid(i) || count <= 0) return;
        const size_t end = std::min(m_data.size(), size_t(i) + size_t(count));
        m_data.erase(m_data.begin() + i, m_data.begin() + ptrdiff_t(end));
    }

private:
    bool Valid(INT_PTR i) const { return i >= 0 && size_t(i) < m_data.size(); }
    static const TYPE& Default()
    {
        static const TYPE value{};
        return value;
    }
    TYPE& Scratch()
    {
        m_scratch = TYPE{};
        return m_scratch;
    }

    std::vector<TYPE> m_data;
    TYPE m_scratch{};
    INT_PTR m_growBy = -1;
};

// The class library's array of untyped pointers; the pointers are not owned.
class CPtrArray : public CArray<void*, void*>
{
};
