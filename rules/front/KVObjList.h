#pragma once
// CKVObjList: the one list of rules objects, an array of object pointers whose index is the
// object's ID. It hands out IDs, counts objects by type and those to save, links parents
// and children by ID and finds objects by index, name or alias. It never deletes objects.

#include <cstddef>
#include <memory>
#include <vector>

#include "win32/types.h"

class CKVObject;

// Description of the move in progress (CKVObjList::Move), empty otherwise.
extern char g_szKVObjListTrace[1024];

// The alias rule of CKVObjList::FindByAliasEx for candidates offered one at a time: while no
// exact match has been seen, every candidate whose alias agrees with the text over the
// shorter of the two lengths is collected; the first exact match empties the collection and
// from then on only exact matches are collected. An ID is collected once.
class CAliasMatches
{
public:
    CAliasMatches(std::vector<int>& ids, const char* text, int ignoreCase);
    void Offer(const CKVObject* object);

private:
    std::vector<int>& m_Ids;
    const char* m_pText;
    size_t m_nTextLength;
    int m_bIgnoreCase;
    bool m_bExactSeen = false;
};

class CKVObjList
{
public:
    explicit CKVObjList(unsigned capacity);
    ~CKVObjList();
    CKVObjList(const CKVObjList&) = delete;
    CKVObjList& operator=(const CKVObjList&) = delete;

    // Name "KORVATH", all slots empty, counters 0, create mode 1, wrap count 0, last ID 0.
    void Clear();
    // At most 7 characters.
    void SetName(const char* name);
    const char* Name() const { return m_szName; }

    // Lists the object under `id`, or under the next free ID after the last one handed out
    // when `id` is -1 (a host, when set, is asked whether the ID is free on its side).
    // Returns the ID, or -1 for a full list, an exhausted search, an occupied slot or an ID
    // outside the slots.
    int Add(CKVObject* object, int id);
    // Unlists the object of that ID (nothing when the ID names no listed object).
    void Remove(int id);

    // The listed object of that ID, else null.
    CKVObject* GetByID(int id) const;
    // The slot's pointer; null outside the slots.
    CKVObject* GetByIndex(int slot) const;
    // The slot that holds the pointer, else -1.
    int Find(const CKVObject* object) const;

    // Searches among a parent's listed children in child order, or over all slots in slot
    // order when `parent` is null. Empty texts and misses give -1.
    int FindByIndex(const char* text, const CKVObject* parent) const;
    int FindByName(const char16_t* text, const CKVObject* parent) const;
    // Exact alias first; failing that the first alias equal without regard to ASCII case.
    int FindByAlias(const char* text, const CKVObject* parent) const;
    // Fills `ids` with the objects whose alias agrees with the text over the shorter of the
    // two lengths, until the first exact match; from then on only the exact matches.
    // Returns the number of IDs.
    int FindByAliasEx(std::vector<int>& ids, const char* text, int ignoreCase, const CKVObject* parent) const;

    // 1, or 0 when the child cannot be appended. Children of a player are not saved alone.
    int AddAsChild(CKVObject* parent, CKVObject* child);
    void RemoveFromParent(CKVObject* object);
    int Move(CKVObject* parent, CKVObject* child);

    // Sets the object's should-save flag and corrects the save count by the change.
    void ShouldSave(CKVObject* object, int flag);
    // Init(null) on every listed room.
    void Refresh();

    void CreateMode(int mode) { m_nCreateMode = mode; }
    int GetCreateMode() const { return m_nCreateMode; }
    int GetSaveCount() const { return m_nSaveCount; }
    int GetUpperBound() const { return m_nLastID; }
    unsigned GetMaxMaxErObjs() const { return m_nCapacity; }
    unsigned GetMaxMaxKvObjs() const { return m_nCapacity; }
    int Count() const { return m_nCount; }
    int GetWrapCount() const { return m_nWrapCount; }

private:
    // The counter of a type, null for types not counted.
    int* TypeCounter(int type);
    // Walks the candidates of a search: the parent's listed children or all slots.
    template <class Pred>
    int FindFirst(const CKVObject* parent, Pred pred) const;

    char m_szName[8];
    int m_nCount;

public:
    int RoomCount;
    int ItemCount;
    int EPlayerCount;
    int PersonCount;
    int MonsterCount;
    int EqestCount;
    int SkillCount;
    int SkillUnitCount;
    int SkillAttackCount;
    int SkillBullteCount;
    int SkillDamageCount;

private:
    std::unique_ptr<CKVObject*[]> m_ppSlots;
    unsigned m_nCapacity;
    int m_nSaveCount;
    int m_nCreateMode;
    int m_nWrapCount;
    int m_nLastID;
};

extern CKVObjList* gpKVObjList;
