#pragma once
// The record of the map blocks that list an object: per slot the block id (0xFFFFFFFF for
// none) and the link into that block's list (the list and the object's node there). Slots
// are linked by whoever attaches the object to a block; unlinking erases the node.

#include <cstdint>
#include <list>
#include <vector>

#include "kelmor/TaggedAllocator.h"

// The object lists of a map block.
template <class T>
using CMBObjList = std::list<T*, kelmor::TaggedAllocator<T*, "__ALLOC__SCENE_OBJ__H__SCENE_OBJ_LIST__">>;

template <class T>
class CPointerMBInfo
{
public:
    static constexpr uint32_t kNoBlock = 0xFFFFFFFFu;
    using List = CMBObjList<T>;

    CPointerMBInfo() = default;
    // Leaves every block list.
    virtual ~CPointerMBInfo() { Clear(); }
    // A copy takes the block ids; its slots are not linked (a node is erased once).
    CPointerMBInfo(const CPointerMBInfo& o) : m_arrSlots(o.m_arrSlots.size())
    {
        for (size_t i = 0; i < m_arrSlots.size(); ++i) m_arrSlots[i].dwMBID = o.m_arrSlots[i].dwMBID;
    }
    CPointerMBInfo& operator=(const CPointerMBInfo& o)
    {
        if (this == &o) return *this;
        Clear();
        m_arrSlots.assign(o.m_arrSlots.size(), Slot{});
        for (size_t i = 0; i < m_arrSlots.size(); ++i) m_arrSlots[i].dwMBID = o.m_arrSlots[i].dwMBID;
        return *this;
    }

    // Leaves every block list, then resizes to `count` slots, every id none.
    void ResetCount(uint16_t count)
    {
        Clear();
        m_arrSlots.assign(count, Slot{});
    }
    // Leaves every block list; the ids become none.
    void Clear()
    {
        for (uint16_t i = 0; i < m_arrSlots.size(); ++i) Unlink(i);
    }
    uint16_t GetCount() const { return static_cast<uint16_t>(m_arrSlots.size()); }
    uint32_t GetMBID(uint16_t slot = 0) const { return slot < m_arrSlots.size() ? m_arrSlots[slot].dwMBID : kNoBlock; }
    void SetMBID(uint16_t slot, uint32_t id)
    {
        if (slot < m_arrSlots.size()) m_arrSlots[slot].dwMBID = id;
    }
    // The list slot `slot` is linked into, or null.
    const List* GetList(uint16_t slot) const { return slot < m_arrSlots.size() ? m_arrSlots[slot].pList : nullptr; }

    // The slot leaves its list (its node erased) and its id becomes none.
    void Unlink(uint16_t slot)
    {
        if (slot >= m_arrSlots.size()) return;
        Slot& s = m_arrSlots[slot];
        if (s.pList) s.pList->erase(s.pos);
        s.pList = nullptr;
        s.dwMBID = kNoBlock;
    }
    // Appends `obj` to `list` as block `id` of the slot (leaving its old list first).
    void Link(uint16_t slot, uint32_t id, List& list, T* obj)
    {
        if (slot >= m_arrSlots.size()) return;
        Unlink(slot);
        Slot& s = m_arrSlots[slot];
        s.pos = list.insert(list.end(), obj);
        s.pList = &list;
        s.dwMBID = id;
    }
    // A list that goes away: every slot linked into it is dropped without touching it.
    void ForgetList(const List* list)
    {
        for (Slot& s : m_arrSlots)
        {
            if (s.pList != list) continue;
            s.pList = nullptr;
            s.dwMBID = kNoBlock;
        }
    }

private:
    struct Slot
    {
        uint32_t dwMBID = kNoBlock;
        List* pList = nullptr;
        typename List::iterator pos{};
    };
    std::vector<Slot> m_arrSlots;
};
