#pragma once
// CDMList<T>: an ordered list of copies, addressed by positions.
//
// A position names one node and stays valid until that node is removed, whatever else
// is added or removed. Nodes are allocated in blocks of the block size and kept until
// the list is destroyed: a removed node goes back to the list's own free nodes, so
// adding after a removal allocates nothing, and reading a position whose node was
// removed reads a default value for types without a destructor (null for pointers)
// instead of freed memory; RemoveAt and SetAt ignore such a position. Operations that name the head or the tail
// (GetHead, GetTail, RemoveHead, RemoveTail) require a non-empty list, except that RemoveHead and RemoveTail of an
// empty list give a default value. Not thread-safe.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "win32/types.h"

template <class T>
class CDMList
{
public:
    explicit CDMList(int nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CDMList(const CDMList& other) : m_nBlockSize(other.m_nBlockSize)
    {
        for (Node* n = other.m_pHead; n; n = n->pNext) AddTail(n->Value());
    }
    CDMList& operator=(const CDMList& other)
    {
        if (this != &other)
        {
            RemoveAll();
            for (Node* n = other.m_pHead; n; n = n->pNext) AddTail(n->Value());
        }
        return *this;
    }
    ~CDMList()
    {
        RemoveAll();
        for (Node* block : m_blocks) ::operator delete(block);
    }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    T& GetHead() { return m_pHead->Value(); }
    const T& GetHead() const { return m_pHead->Value(); }
    T& GetTail() { return m_pTail->Value(); }
    const T& GetTail() const { return m_pTail->Value(); }

    POSITION GetHeadPosition() const { return ToPos(m_pHead); }
    POSITION GetTailPosition() const { return ToPos(m_pTail); }

    // The value at pos; pos moves to the next (previous) node, null past the end.
    T& GetNext(POSITION& pos) { return Step(pos, true); }
    const T& GetNext(POSITION& pos) const { return const_cast<CDMList*>(this)->Step(pos, true); }
    T& GetPrev(POSITION& pos) { return Step(pos, false); }
    const T& GetPrev(POSITION& pos) const { return const_cast<CDMList*>(this)->Step(pos, false); }

    T& GetAt(POSITION pos) { return FromPos(pos)->Value(); }
    const T& GetAt(POSITION pos) const { return FromPos(pos)->Value(); }
    void SetAt(POSITION pos, const T& value)
    {
        Node* n = FromPos(pos);
        if (n && n->bLive) n->Value() = value;
    }

    // Each returns the new node's position, or null when no node can be had.
    POSITION AddHead(const T& value) { return Link(NewNode(value), nullptr, m_pHead); }
    POSITION AddTail(const T& value) { return Link(NewNode(value), m_pTail, nullptr); }
    POSITION InsertBefore(POSITION pos, const T& value)
    {
        if (!pos) return AddHead(value);
        Node* at = FromPos(pos);
        return Link(NewNode(value), at->pPrev, at);
    }
    POSITION InsertAfter(POSITION pos, const T& value)
    {
        if (!pos) return AddTail(value);
        Node* at = FromPos(pos);
        return Link(NewNode(value), at, at->pNext);
    }

    T RemoveHead()
    {
        if (!m_pHead) return T();
        T value = std::move(m_pHead->Value());
        RemoveAt(ToPos(m_pHead));
        return value;
    }
    T RemoveTail()
    {
        if (!m_pTail) return T();
        T value = std::move(m_pTail->Value());
        RemoveAt(ToPos(m_pTail));
        return value;
    }
    void RemoveAt(POSITION pos)
    {
        Node* n = FromPos(pos);
        if (!n || !n->bLive) return;
        (n->pPrev ? n->pPrev->pNext : m_pHead) = n->pNext;
        (n->pNext ? n->pNext->pPrev : m_pTail) = n->pPrev;
        FreeNode(n);
    }
    void RemoveAll()
    {
        Node* n = m_pHead;
        while (n)
        {
            Node* next = n->pNext;
            FreeNode(n);
            n = next;
        }
        m_pHead = m_pTail = nullptr;
    }

    // First node after `startAfter` (from the head when null) whose value equals `value`.
    POSITION Find(const T& value, POSITION startAfter = nullptr) const
    {
        for (Node* n = startAfter ? FromPos(startAfter)->pNext : m_pHead; n; n = n->pNext)
            if (n->Value() == value) return ToPos(n);
        return nullptr;
    }
    // Position of the index-th node; null outside the list.
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_nCount) return nullptr;
        Node* n = m_pHead;
        while (index-- > 0) n = n->pNext;
        return ToPos(n);
    }

private:
    struct Node
    {
        Node* pNext;
        Node* pPrev;
        bool bLive;
        alignas(T) unsigned char storage[sizeof(T)];
        T& Value() { return *std::launder(reinterpret_cast<T*>(storage)); }
    };

    static POSITION ToPos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* FromPos(POSITION p) { return reinterpret_cast<Node*>(p); }

    T& Step(POSITION& pos, bool forward)
    {
        Node* n = FromPos(pos);
        pos = ToPos(forward ? n->pNext : n->pPrev);
        return n->Value();
    }

    POSITION Link(Node* n, Node* prev, Node* next)
    {
        if (!n) return nullptr;
        n->pPrev = prev;
        n->pNext = next;
        (prev ? prev->pNext : m_pHead) = n;
        (next ? next->pPrev : m_pTail) = n;
        return ToPos(n);
    }

    Node* NewNode(const T& value)
    {
        if (!m_pFree)
        {
            void* raw = ::operator new(sizeof(Node) * static_cast<size_t>(m_nBlockSize), std::nothrow);
            if (!raw) return nullptr;
            Node* block = static_cast<Node*>(raw);
            try
            {
                m_blocks.push_back(block);
            }
            catch (const std::bad_alloc&)
            {
                ::operator delete(raw);
                return nullptr;
            }
            for (int i = 0; i < m_nBlockSize; ++i)
            {
                Node* n = ::new (static_cast<void*>(block + i)) Node;
                n->bLive = false;
                if constexpr (std::is_trivially_destructible_v<T>) ::new (static_cast<void*>(n->storage)) T();
                n->pNext = m_pFree;
                m_pFree = n;
            }
        }
        Node* n = m_pFree;
        if constexpr (std::is_trivially_destructible_v<T>)
            n->Value() = value;
        else
            ::new (static_cast<void*>(n->storage)) T(value);
        m_pFree = n->pNext;
        n->bLive = true;
        ++m_nCount;
        return n;
    }

    void FreeNode(Node* n)
    {
        if constexpr (std::is_trivially_destructible_v<T>)
            n->Value() = T();
        else
            n->Value().~T();
        n->bLive = false;
        n->pPrev = nullptr;
        n->pNext = m_pFree;
        m_pFree = n;
        --m_nCount;
    }

    int m_nBlockSize;
    int m_nCount = 0;
    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    Node* m_pFree = nullptr;
    std::vector<Node*> m_blocks;
};
