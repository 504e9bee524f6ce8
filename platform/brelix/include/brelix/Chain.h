#pragma once
// CHAINITEM and CHAINHEADER: an ordered, doubly linked chain with a current position.
//
// The header keeps the count, the first, last and current item. Add appends, Insert puts an
// item in front, InsertBeforeCurrent before the current one (at the end when there is none);
// none of them moves the current position. The chain owns its items: Remove and RemoveAll
// delete them, and so does the header's destructor. Detach takes an item out without
// deleting it.

#include <cstdint>

class CHAINHEADER;

class CHAINITEM
{
public:
    CHAINITEM() = default;
    // An item destroyed while in a chain leaves it first.
    virtual ~CHAINITEM();
    CHAINITEM(const CHAINITEM&) = delete;
    CHAINITEM& operator=(const CHAINITEM&) = delete;

    CHAINITEM* GetNext() const { return m_pNext; }
    CHAINITEM* GetPrev() const { return m_pPrev; }

private:
    friend class CHAINHEADER;
    CHAINITEM* m_pNext = nullptr;
    CHAINITEM* m_pPrev = nullptr;
    CHAINHEADER* m_pChain = nullptr;  // the chain holding the item
};

class CHAINHEADER
{
public:
    CHAINHEADER() = default;
    virtual ~CHAINHEADER();
    CHAINHEADER(const CHAINHEADER&) = delete;
    CHAINHEADER& operator=(const CHAINHEADER&) = delete;

    // Each returns the item, or null (nothing done) for a null item or one already in a chain.
    CHAINITEM* Add(CHAINITEM* item);
    CHAINITEM* Insert(CHAINITEM* item);
    CHAINITEM* InsertBeforeCurrent(CHAINITEM* item);

    // Makes the item at `index` (0 = first) current and returns it; null (and no current
    // item) when there is none.
    CHAINITEM* MoveTo(int32_t index);
    // Index of the item in this chain, -1 when it is not in it.
    int32_t Get(const CHAINITEM* item) const;

    // Deletes the current item; the item after it becomes current. False without one.
    bool Remove();
    // Deletes every item.
    void RemoveAll();
    // Takes the item out of the chain without deleting it (the item after it becomes current
    // when it was current). False when it is not in this chain.
    bool Detach(CHAINITEM* item);

    int32_t GetCount() const { return m_nCount; }
    CHAINITEM* GetFirst() const { return m_pFirst; }
    CHAINITEM* GetLast() const { return m_pLast; }
    CHAINITEM* GetCurrent() const { return m_pCurrent; }

private:
    void Link(CHAINITEM* item, CHAINITEM* before);

    int32_t m_nCount = 0;
    CHAINITEM* m_pFirst = nullptr;
    CHAINITEM* m_pLast = nullptr;
    CHAINITEM* m_pCurrent = nullptr;
};
