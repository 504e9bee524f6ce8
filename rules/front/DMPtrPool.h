#pragma once
// CDMPtrPool<T>: a pool of T items on two pointer lists, the used list and the free list.
// Items are created in steps when the free list runs dry and are reused after they come
// back; the pool deletes what it holds when it ends. T keeps its node in the used list in
// a public `POSITION m_posPool`.

#include <new>

#include "brelix/DMPtrList.h"
#include "win32/system.h"

template <class T>
class CDMPtrPool
{
public:
    CDMPtrPool() : m_Used(10), m_Free(10) {}
    ~CDMPtrPool()
    {
        AllBack();
        Release();
    }
    CDMPtrPool(const CDMPtrPool&) = delete;
    CDMPtrPool& operator=(const CDMPtrPool&) = delete;

    // Hands out the head of the free list (not cleared), first creating `step` items when
    // the free list is empty. Null when memory runs out.
    T* NewPtr(int step)
    {
        if (m_Free.IsEmpty())
        {
            for (int i = 0; i < step; ++i)
            {
                T* item = new (std::nothrow) T;
                if (!item || !m_Free.AddTail(item))
                {
                    delete item;
                    OutputDebugStringA("CDMPtrPool::NewPtr() Error(0) : Not enough memory!");
                    return nullptr;
                }
            }
        }
        if (m_Free.IsEmpty()) return nullptr;
        T* item = static_cast<T*>(m_Free.GetHead());
        POSITION pos = m_Used.AddTail(item);
        if (!pos) return nullptr;
        m_Free.RemoveHead();
        item->m_posPool = pos;
        return item;
    }

    // Creates items until the free list holds at least n; false when memory runs short.
    bool Reserve(int n)
    {
        while (m_Free.GetCount() < n)
        {
            T* item = new (std::nothrow) T;
            if (!item) return false;
            if (!m_Free.AddTail(item))
            {
                delete item;
                return false;
            }
        }
        return true;
    }

    // Moves a handed-out item back to the free list; an item not handed out by this pool
    // (or already back) is ignored.
    void Return(T* item)
    {
        if (!item || !item->m_posPool || m_Used.GetAt(item->m_posPool) != item) return;
        m_Used.RemoveAt(item->m_posPool);
        item->m_posPool = nullptr;
        m_Free.AddTail(item);
    }

    // Every handed-out item back to the free list.
    void AllBack()
    {
        while (!m_Used.IsEmpty())
        {
            T* item = static_cast<T*>(m_Used.RemoveHead());
            item->m_posPool = nullptr;
            if (!m_Free.AddTail(item)) delete item;
        }
    }

    // Deletes up to n items from the head of the free list.
    void Trim(int n)
    {
        for (; n > 0 && !m_Free.IsEmpty(); --n) delete static_cast<T*>(m_Free.RemoveHead());
    }

    // Deletes every free item.
    void Release() { Trim(m_Free.GetCount()); }

    int GetUsedCount() const { return m_Used.GetCount(); }
    int GetFreeCount() const { return m_Free.GetCount(); }

private:
    CDMPtrList m_Used;
    CDMPtrList m_Free;
};
