#pragma once
// CSortArray: a growable array that can keep its elements in the order of a compare
// function. Storage grows in steps (32, 64, 128, 512, then by half) and never shrinks by
// itself; slots behind the count hold constructed elements that are reused. Elements move
// by the swap function when one is set, else by assignment.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "kelmor/Kelmor.h"
#include "kelmor/TaggedAllocator.h"

KM_TAG_ALLOCATOR(SortArrayAlloc, "__ALLOC__SORT_ARRAY__H__");

template <class T>
class CSortArray
{
public:
    using CompareFn = int (*)(const T*, const T*);
    using SwapFn = void (*)(T* a, T* b, T* temp);

    CSortArray() = default;
    CSortArray(const CSortArray& other) { Copy(other); }
    CSortArray& operator=(const CSortArray& other)
    {
        if (this != &other) Copy(other);
        return *this;
    }
    ~CSortArray() { SetCapacity(0); }

    // Reallocates to n slots; the first min(count, n) elements are kept. 0 on failure.
    int SetCapacity(int n)
    {
        if (n < 0) return 0;
        if (n == 0)
        {
            FreeStorage(m_pData, m_nMaxCount);
            m_pData = nullptr;
            m_nCount = 0;
            m_nMaxCount = 0;
            return 1;
        }
        if (n == m_nMaxCount) return 1;
        T* data = NewStorage(n);
        if (!data) return 0;
        if (m_pData)
        {
            if (m_nCount > n) m_nCount = n;
            for (int i = 0; i < m_nCount; ++i) data[i] = m_pData[i];
            FreeStorage(m_pData, m_nMaxCount);
        }
        m_pData = data;
        m_nMaxCount = n;
        return 1;
    }

    // Enlarges by at least n slots, to the next step.
    int Grow(int n)
    {
        const int64_t m = static_cast<int64_t>(m_nMaxCount) + (n > 0 ? n : 0);
        int64_t cap;
        if (m < 32)
            cap = 32;
        else if (m < 64)
            cap = 64;
        else if (m < 128)
            cap = 128;
        else if (m < 512)
            cap = 512;
        else
            cap = m + m / 2;
        if (cap > kMaxSlots) return 0;
        return SetCapacity(static_cast<int>(cap));
    }

    // Where e belongs between from and to: the index of an equal element met by the
    // bisection, else the index of the first element after e.
    int FindInsertPos(const T* e, int from, int to) const
    {
        if (m_nCount <= 0) return 0;
        if (!m_bSort || !m_pfnCmp) return m_nCount - 1;
        ClampRange(from, to);
        if (m_nCount == 1) return m_pfnCmp(&m_pData[0], e) < 0 ? 1 : 0;
        if (m_pfnCmp(e, &m_pData[to]) >= 0) return to + 1;
        if (m_pfnCmp(e, &m_pData[from]) <= 0) return from;
        int lo = from, hi = to;
        int mid = (lo + hi) / 2;
        while (mid > lo)
        {
            const int c = m_pfnCmp(&m_pData[mid], e);
            if (c == 0) return mid;
            if (c < 0)
                lo = mid;
            else
                hi = mid;
            mid = (lo + hi) / 2;
        }
        return lo + 1;
    }

    // Index of an element equal to e between from and to, -1 when none.
    int Find(const T* e, int from, int to) const
    {
        if (m_nCount <= 0 || !m_pfnCmp) return -1;
        ClampRange(from, to);
        if (!m_bSort)
        {
            for (int i = from; i <= to; ++i)
                if (m_pfnCmp(&m_pData[i], e) == 0) return i;
            return -1;
        }
        if (m_pfnCmp(&m_pData[to], e) == 0) return to;
        if (m_pfnCmp(&m_pData[from], e) == 0) return from;
        int lo = from, hi = to;
        int mid = (lo + hi) / 2;
        while (mid > lo)
        {
            const int c = m_pfnCmp(&m_pData[mid], e);
            if (c == 0) return mid;
            if (c < 0)
                lo = mid;
            else
                hi = mid;
            mid = (lo + hi) / 2;
        }
        return -1;
    }

    // Index of the element whose first 32-bit word is key, between from and to; -1 when
    // none. A sorted array is searched by bisection in the order of its compare function.
    int FindByKey(uint32_t key, int from, int to) const
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) >= sizeof(uint32_t),
                      "the key is the element's first 32-bit word");
        if (m_nCount <= 0) return -1;
        ClampRange(from, to);
        if (!m_bSort || !m_pfnCmp)
        {
            for (int i = from; i <= to; ++i)
                if (KeyOf(m_pData[i]) == key) return i;
            return -1;
        }
        T probe = m_tTemp;
        std::memcpy(static_cast<void*>(&probe), &key, sizeof key);
        if (KeyOf(m_pData[to]) == key) return to;
        if (KeyOf(m_pData[from]) == key) return from;
        int lo = from, hi = to;
        int mid = (lo + hi) / 2;
        while (mid > lo)
        {
            if (KeyOf(m_pData[mid]) == key) return mid;
            if (m_pfnCmp(&m_pData[mid], &probe) < 0)
                lo = mid;
            else
                hi = mid;
            mid = (lo + hi) / 2;
        }
        return -1;
    }

    // Inserts e at index (at its sorted place in a sorted array); its index or -1.
    int Insert(int index, const T* e)
    {
        if (index < 0 || index > m_nCount) return -1;
        if (m_nMaxCount - m_nCount < 2 && !Grow(m_nCount / 2)) return -1;
        if (m_bSort) index = FindInsertPos(e, 0, m_nCount);
        MoveUp(index, 1);
        m_pData[index] = *e;
        ++m_nCount;
        return index;
    }

    // Moves the elements from index to the end n places up; the count is not changed.
    // A move that would pass the storage does nothing.
    void MoveUp(int index, int n)
    {
        if (index < 0 || n <= 0 || static_cast<int64_t>(m_nCount) + n > m_nMaxCount) return;
        T temp{};
        for (int i = m_nCount - 1; i >= index; --i) MoveOne(&m_pData[i + n], &m_pData[i], &temp);
    }

    // Moves the elements from index + n to the end n places down, closing a gap at index.
    void MoveDown(int index, int n)
    {
        if (index < 0 || n <= 0 || static_cast<int64_t>(index) + n > m_nCount) return;
        T temp{};
        for (int i = index; i < m_nCount - n; ++i) MoveOne(&m_pData[i], &m_pData[i + n], &temp);
    }

    T* GetAt(int index) { return &m_pData[index]; }
    const T* GetAt(int index) const { return &m_pData[index]; }
    T* GetSafeAt(int index)
    {
        if (index < 0 || index >= m_nCount) return &m_tTemp;
        return &m_pData[index];
    }

    // Makes this array a copy of other (not its spare element). 0 on failure.
    int Copy(const CSortArray& other)
    {
        if (!SetCapacity(other.m_nMaxCount)) return 0;
        for (int i = 0; i < other.m_nCount; ++i) m_pData[i] = other.m_pData[i];
        m_nCount = other.m_nCount;
        m_bSort = other.m_bSort;
        m_pfnCmp = other.m_pfnCmp;
        m_pfnSwap = other.m_pfnSwap;
        return 1;
    }

    T* m_pData = nullptr;
    int m_nCount = 0;
    int m_nMaxCount = 0;
    T m_tTemp{};
    int m_bSort = 0;
    CompareFn m_pfnCmp = nullptr;
    SwapFn m_pfnSwap = nullptr;

private:
    static constexpr int64_t kMaxSlots = 0x7FFFFFFF;

    void ClampRange(int& from, int& to) const
    {
        if (to >= m_nCount || to < 0) to = m_nCount - 1;
        if (from < 0) from = 0;
        if (from > to) from = to;
    }

    static uint32_t KeyOf(const T& e)
    {
        uint32_t key;
        std::memcpy(&key, static_cast<const void*>(&e), sizeof key);
        return key;
    }

    // Puts src's element into dst: exchanged through temp, or assigned.
    void MoveOne(T* dst, T* src, T* temp)
    {
        if (m_pfnSwap)
            m_pfnSwap(dst, src, temp);
        else
            *dst = *src;
    }

    static T* NewStorage(int n)
    {
        if (static_cast<size_t>(n) > SIZE_MAX / sizeof(T)) return nullptr;
        void* block = KM_Alloc(static_cast<size_t>(n) * sizeof(T), SortArrayAlloc<T>::TagText());
        if (!block) return nullptr;
        T* data = static_cast<T*>(block);
        for (int i = 0; i < n; ++i) new (&data[i]) T();
        return data;
    }
    static void FreeStorage(T* data, int n)
    {
        if (!data) return;
        for (int i = 0; i < n; ++i) data[i].~T();
        KM_Free(data);
    }
};
