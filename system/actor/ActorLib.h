#pragma once
// CActorLib: the index library of actor descriptions ("Actor.idx"), reached through its
// singleton: lookups by id and index (the default description for a missing actor), the
// object-type classes of an actor id, lookups by name and the actor's profile path.

#include "brelix/IndexLib.h"
#include "system/actor/ActorAttrib.h"
#include "win32/sync.h"
#include "win32/types.h"

class CActorLib : public CIndexLib
{
public:
    // Registers itself when no library is registered; the first also fills the default
    // description's animation types with 255 entries of -1.
    CActorLib();
    // Clears the registration, whichever library was registered.
    ~CActorLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // Loads the index file with the switches a, b, 0 and 1; a nonzero last argument makes
    // the library multi-threaded (its lock works). The load's status.
    virtual HRESULT Build(const char* path, int a, int b, int bMultiThreaded);

    static CActorLib* GetActorLib() { return m_pActorLib; }
    static SActorAttrib* GetDefaultAttib() { return &m_DefaultAttrib; }

    // The description's object type; -1 for an unknown id or an empty slot. A description
    // whose file has not been read yet is read first (the index holds no object types).
    int GetObjType(DWORD dwActorID);
    // Object-type classes of an actor id; 0 for an unknown id or an empty slot.
    int IsGridObj(DWORD dwActorID);
    int IsColumnObj(DWORD dwActorID);
    int IsStaticObj(DWORD dwActorID);
    int IsDynamicObj(DWORD dwActorID);
    int IsMonster(DWORD dwActorID);
    int IsSoldier(DWORD dwActorID);
    int IsHero(DWORD dwActorID);
    int IsTank(DWORD dwActorID);
    int IsMachine(DWORD dwActorID);
    int IsAirObj(DWORD dwActorID);
    int IsSkillBullet(DWORD dwActorID);

    // Never null: the default description stands in for a missing actor. Only the safe
    // forms read a description's file, on first use.
    SActorAttrib* GetActorAttrib(DWORD dwActorID) const;
    SActorAttrib* GetActorAttribByIndex(DWORD dwIndex) const;
    SActorAttrib* GetSafeActorAttrib(DWORD dwActorID);
    SActorAttrib* GetSafeActorAttribByIndex(DWORD dwIndex);

    // The actor whose item file name is the name followed by ".INI", letter case ignored.
    // Index: 0xFFFFFFFF when none. Id: 0xFFFFFFFF when none, not loaded or an empty slot.
    // Description: the default one when none; null when not loaded; else the slot's content.
    DWORD FindActorIndex(const char* name);
    DWORD FindActorID(const char* name);
    SActorAttrib* FindActorAttrib(const char* name);
    // Folder, sub-folder, a backslash and the item file name of the named actor, or
    // "ERROR: NO FOUND"; valid until the next name lookup.
    const char* GetProfile(const char* name);

    int IsMultiThreaded() const { return m_bMultiThreaded; }

protected:
    // The lock of a multi-threaded library; no-ops (TryActorLib: 1) otherwise.
    void LockActorLib();
    void UnlockActorLib();
    int TryActorLib();

private:
    // The description an actor id maps to, read; null for an unknown id or an empty slot.
    const SActorAttrib* FindAttribOf(DWORD dwActorID);
    template <class Test>
    int TestObjType(DWORD dwActorID, Test test);

    static CActorLib* m_pActorLib;
    static SActorAttrib m_DefaultAttrib;

    char m_szName[520] = {};
    CRITICAL_SECTION m_CritSec;
    int m_bMultiThreaded = 0;
};

// The default portrait of (group 0-5, index, variant 0-2), the index clamped to 0-16;
// 0xFFFFFFFF outside the groups or variants.
DWORD GetDefaultPortraitID(int nGroup, int nIndex, int nVariant);
