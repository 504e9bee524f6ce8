#pragma once
// CObjectPool<T, Alloc>: a recycling pool of T objects with a FIFO list of idle ones.
//
// QueryObject takes the first idle object, or creates one when none is idle;
// ReturnObject appends an object to the end of the idle list. Objects and the idle
// list's storage come from Alloc (rebound as needed): a kelmor::TaggedAllocator makes
// them tagged allocations, the default std::allocator plain ones. The idle list is a
// ring of pointers that keeps its storage, so once it has held as many objects as it
// will hold again, taking and returning allocate nothing.
//
// The pool counts the objects it creates (new count) and destroys (delete count) and
// the highest number alive at once (peak); the counts are never reset. Not thread-safe:
// a pool shared between threads is locked by its users.
//
// NewObject and DeleteObject may be replaced by a derived pool; such a pool must empty
// itself (CleanUp) in its own destructor, since the base destructor can only call the
// base versions.

#include <memory>
#include <new>
#include <utility>

#include "win32/types.h"

template <class T, class Alloc = std::allocator<void>>
class CObjectPool
{
public:
    CObjectPool() = default;
    // Only the third count has an effect: that many objects are created idle.
    CObjectPool(DWORD, DWORD, DWORD initialLength)
    {
        if (initialLength > 0) Increase(initialLength);
    }
    virtual ~CObjectPool()
    {
        CleanUp();
        FreeRing();
    }
    CObjectPool(const CObjectPool&) = delete;
    CObjectPool& operator=(const CObjectPool&) = delete;

    // The first idle object, or a new one when none is idle (null when that fails).
    virtual T* QueryObject(void* = nullptr) { return m_dwCount == 0 ? NewObject() : QueryFront(); }
    // Appends the object to the idle list; null is ignored. When the list cannot grow
    // the object is destroyed instead.
    virtual void ReturnObject(T* obj, void* = nullptr)
    {
        if (!obj) return;
        if (!Append(obj)) DeleteObject(obj);
    }
    // Allocates and default-constructs one object; null when that fails.
    virtual T* NewObject()
    {
        ObjAlloc a;
        T* p = nullptr;
        try
        {
            p = ObjTraits::allocate(a, 1);
        }
        catch (...)
        {
            return nullptr;
        }
        try
        {
            ::new (static_cast<void*>(p)) T;
        }
        catch (...)
        {
            ObjTraits::deallocate(a, p, 1);
            return nullptr;
        }
        CountCreated();
        return p;
    }
    // Destroys and frees an object of NewObject; null is ignored.
    virtual void DeleteObject(T* obj)
    {
        if (!obj) return;
        obj->~T();
        ObjAlloc a;
        ObjTraits::deallocate(a, obj, 1);
        CountDeleted();
    }

    // Creates n idle objects; 0 at the first one that cannot be had (those made so far
    // stay idle), else 1.
    int Increase(DWORD n)
    {
        for (DWORD i = 0; i < n; ++i)
        {
            T* obj = NewObject();
            if (!obj) return 0;
            if (!Append(obj))
            {
                DeleteObject(obj);
                return 0;
            }
        }
        return 1;
    }
    // Destroys up to n idle objects from the front of the list.
    void Decrease(DWORD n)
    {
        while (n > 0 && m_dwCount > 0)
        {
            DeleteObject(QueryFront());
            --n;
        }
    }
    // Brings the idle list to n objects; 1, or Increase's result when it grows.
    int ResetLength(DWORD n)
    {
        if (n <= m_dwCount)
        {
            Decrease(m_dwCount - n);
            return 1;
        }
        return Increase(n - m_dwCount);
    }
    // Destroys every idle object; the counts stay.
    void CleanUp() { Decrease(m_dwCount); }

    DWORD GetLength() const { return m_dwCount; }
    int IsEmpty() const { return m_dwCount == 0 ? 1 : 0; }
    int GetNewCount() const { return m_nNewCount; }
    int GetDeleteCount() const { return m_nDeleteCount; }
    int GetObjectCount() const { return m_nNewCount - m_nDeleteCount; }
    int GetPeakObjectCount() const { return m_nPeakCount; }

protected:
    // For a derived pool's own NewObject and DeleteObject: keep the counts.
    void CountCreated()
    {
        ++m_nNewCount;
        if (m_nNewCount - m_nDeleteCount > m_nPeakCount) m_nPeakCount = m_nNewCount - m_nDeleteCount;
    }
    void CountDeleted() { ++m_nDeleteCount; }

private:
    using ObjAlloc = typename std::allocator_traits<Alloc>::template rebind_alloc<T>;
    using ObjTraits = std::allocator_traits<ObjAlloc>;
    using RingAlloc = typename std::allocator_traits<Alloc>::template rebind_alloc<T*>;
    using RingTraits = std::allocator_traits<RingAlloc>;

    T* QueryFront()
    {
        T* obj = m_ppRing[m_dwHead];
        m_dwHead = (m_dwHead + 1) & (m_dwCapacity - 1);
        --m_dwCount;
        return obj;
    }

    bool Append(T* obj)
    {
        if (m_dwCount == m_dwCapacity && !GrowRing()) return false;
        m_ppRing[(m_dwHead + m_dwCount) & (m_dwCapacity - 1)] = obj;
        ++m_dwCount;
        return true;
    }

    // The capacity is a power of two (16, then doubled), so ring positions wrap with a mask.
    bool GrowRing()
    {
        DWORD capacity = m_dwCapacity ? m_dwCapacity * 2 : 16;
        if (capacity <= m_dwCapacity) return false;
        RingAlloc a;
        T** ring = nullptr;
        try
        {
            ring = RingTraits::allocate(a, capacity);
        }
        catch (...)
        {
            return false;
        }
        for (DWORD i = 0; i < m_dwCount; ++i) ring[i] = m_ppRing[(m_dwHead + i) % m_dwCapacity];
        FreeRing();
        m_ppRing = ring;
        m_dwCapacity = capacity;
        m_dwHead = 0;
        return true;
    }

    void FreeRing()
    {
        if (!m_ppRing) return;
        RingAlloc a;
        RingTraits::deallocate(a, m_ppRing, m_dwCapacity);
        m_ppRing = nullptr;
        m_dwCapacity = 0;
    }

    T** m_ppRing = nullptr;  // idle objects, m_dwCount of them from m_dwHead on
    DWORD m_dwCapacity = 0;
    DWORD m_dwHead = 0;
    DWORD m_dwCount = 0;
    int m_nNewCount = 0;
    int m_nDeleteCount = 0;
    int m_nPeakCount = 0;
};
