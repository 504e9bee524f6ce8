#pragma once
// Actor figures: the complete look of an actor kind (its skeleton, the skin sets it may wear,
// its actions, the default and preview skin set of each of the 17 dress positions, the skin
// sets equipment puts on, preview face, hair and trail ids) and its attacks, split into
// normal attacks (ids below 10000) and skill attacks (10000 + index). Figures are the items
// of the figure library ("ActorFigure.idx").
//
// Figure file (version 2, little-endian): version, skeleton id, skin-set count n and n ids,
// action count n and n ids, dress-position count (17 written), the default ids and the view
// ids (that many each), view face id, view hair id, equipment count n and n ids, normal
// attack count n and n times a presence byte (1: the attack's record follows), skill attack
// count n and, when n > 0, the number m of filled slots and m times a slot index and the
// attack's record (versions 0 and 1: presence bytes as for normal attacks), then (from
// version 1) the view trail id. A default figure stores 180 bytes.

#include <cstdint>
#include <memory>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/sync.h"
#include "win32/types.h"

class CBXArchive;
class CSkeletonShape;
struct SActorAttrib;
struct SAttack;

class CActorFigure : public SIdxLibItem
{
public:
    static constexpr DWORD kVersion = 2;
    static constexpr DWORD kNumDressPos = 17;
    static constexpr DWORD kSkillAttackBase = 10000;
    // Count limits of the figure file.
    static constexpr DWORD kMaxSkinSets = 2048;
    static constexpr DWORD kMaxActions = 150000;
    static constexpr DWORD kMaxDressPos = 256;
    static constexpr DWORD kMaxEquipment = 10000;
    static constexpr DWORD kMaxAttacks = 150000;
    static constexpr DWORD kMaxSkillSlotsListed = 1024;

    CActorFigure();
    CActorFigure(const CActorFigure&) = delete;
    // Copies every member in depth; the item base is not copied.
    CActorFigure& operator=(const CActorFigure& other);
    ~CActorFigure() override;

    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // The reset state, everything freed.
    virtual void Cleanup();
    // Storing writes the figure (S_OK); loading needs a loading archive (else E_FAIL) and
    // answers E_FAIL for a count over its limit or a broken attack record.
    virtual HRESULT Serialize(CBXArchive& ar, int bStoring);

    DWORD GetSkeletonID() const { return m_dwSkeletonID; }
    void SetSkeletonID(DWORD id) { m_dwSkeletonID = id; }

    HRESULT InsertSkinSetID(DWORD id) { return InsertID(m_SkinSetIDs, id); }
    HRESULT RemoveSkinSetID(DWORD index) { return RemoveID(m_SkinSetIDs, index); }
    void RemoveAllSkinSetID() { m_SkinSetIDs.clear(); }
    DWORD GetSkinSetID(DWORD index) const { return index < m_SkinSetIDs.size() ? m_SkinSetIDs[index] : 0xFFFFFFFFu; }
    DWORD GetSkinSetIDCount() const { return static_cast<DWORD>(m_SkinSetIDs.size()); }
    const DWORD* GetSkinSetIDArray() const { return m_SkinSetIDs.empty() ? nullptr : m_SkinSetIDs.data(); }

    HRESULT InsertActionID(DWORD id) { return InsertID(m_ActionIDs, id); }
    HRESULT RemoveActionID(DWORD index) { return RemoveID(m_ActionIDs, index); }
    void RemoveAllActionID() { m_ActionIDs.clear(); }
    DWORD GetActionID(DWORD index) const { return index < m_ActionIDs.size() ? m_ActionIDs[index] : 0xFFFFFFFFu; }
    DWORD GetActionIDCount() const { return static_cast<DWORD>(m_ActionIDs.size()); }
    const DWORD* GetActionIDArray() const { return m_ActionIDs.empty() ? nullptr : m_ActionIDs.data(); }

    void SetDefaultSkinSetID(DWORD pos, DWORD id)
    {
        if (pos < kNumDressPos) m_dwDefaultSkinSetID[pos] = id;
    }
    DWORD GetDefaultSkinSetID(DWORD pos) const { return pos < kNumDressPos ? m_dwDefaultSkinSetID[pos] : 0xFFFFFFFFu; }
    void SetViewSkinSetID(DWORD pos, DWORD id)
    {
        if (pos < kNumDressPos) m_dwViewSkinSetID[pos] = id;
    }
    DWORD GetViewSkinSetID(DWORD pos) const { return pos < kNumDressPos ? m_dwViewSkinSetID[pos] : 0xFFFFFFFFu; }
    DWORD GetViewFaceID() const { return m_dwViewFaceID; }
    void SetViewFaceID(DWORD id) { m_dwViewFaceID = id; }
    DWORD GetViewHairID() const { return m_dwViewHairID; }
    void SetViewHairID(DWORD id) { m_dwViewHairID = id; }
    DWORD GetViewTrailXmlID() const { return m_dwViewTrailXmlID; }
    void SetViewTrailXmlID(DWORD id) { m_dwViewTrailXmlID = id; }

    // A real id grows the array to slot + 1 (new slots 0xFFFFFFFF); 0xFFFFFFFF only clears
    // an existing slot.
    void SetEquipmentSkinSetID(DWORD slot, DWORD id);
    DWORD GetEquipmentSkinSetID(DWORD slot) const
    {
        return slot < m_EquipmentSkinSetIDs.size() ? m_EquipmentSkinSetIDs[slot] : 0xFFFFFFFFu;
    }
    DWORD GetEquipmentSkinSetIDCount() const { return static_cast<DWORD>(m_EquipmentSkinSetIDs.size()); }
    void RemoveAllEquipmentSkinSetID() { m_EquipmentSkinSetIDs.clear(); }

    // A non-null attack is copied into the slot (the array grows); null empties the slot.
    void SetNormalAttackByIndex(DWORD index, const SAttack* attack) { SetSlot(m_NormalAttacks, index, attack); }
    void SetSkillAttackByIndex(DWORD index, const SAttack* attack) { SetSlot(m_SkillAttacks, index, attack); }
    SAttack* GetNormalAttackByIndex(DWORD index) const { return Slot(m_NormalAttacks, index); }
    SAttack* GetSkillAttackByIndex(DWORD index) const { return Slot(m_SkillAttacks, index); }
    const SAttack* GetConstNormalAttackByIndex(DWORD index) const { return Slot(m_NormalAttacks, index); }
    const SAttack* GetConstSkillAttackByIndex(DWORD index) const { return Slot(m_SkillAttacks, index); }
    // By attack id: below 10000 a normal attack, else a skill attack.
    SAttack* GetAttack(DWORD id) const;
    const SAttack* GetConstAttack(DWORD id) const { return GetAttack(id); }
    void SetAttack(DWORD id, const SAttack* attack);
    DWORD GetNormalAttackCount() const { return static_cast<DWORD>(m_NormalAttacks.size()); }
    DWORD GetSkillAttackCount() const { return static_cast<DWORD>(m_SkillAttacks.size()); }
    DWORD GetAttackCount() const { return GetNormalAttackCount() + GetSkillAttackCount(); }
    HRESULT RemoveAllNormalAttack();
    HRESULT RemoveAllSkillAttack();
    HRESULT RemoveAllAttack();

    // The shape's skin sets, actions, skeleton and defaults (also as view ids); null only
    // empties the skin sets and actions.
    void CopyActorShape(const CSkeletonShape* shape);
    // Normal attacks from the actor's attack animations (dynamic object types only).
    void InitAttackByActor(const SActorAttrib* actor);

private:
    using AttackSlots = std::vector<std::unique_ptr<SAttack>>;
    static HRESULT InsertID(std::vector<DWORD>& ids, DWORD id);
    static HRESULT RemoveID(std::vector<DWORD>& ids, DWORD index);
    static void SetSlot(AttackSlots& slots, DWORD index, const SAttack* attack);
    static SAttack* Slot(const AttackSlots& slots, DWORD index)
    {
        return index < slots.size() ? slots[index].get() : nullptr;
    }
    HRESULT Load(CBXArchive& ar);
    void Store(CBXArchive& ar) const;
    // Reads a count; over its limit it is reported and false is answered.
    bool ReadCount(CBXArchive& ar, DWORD& count, DWORD limit, const char* name) const;
    HRESULT ReadAttack(CBXArchive& ar, AttackSlots& slots, DWORD index, bool bSkill);

    DWORD m_dwSkeletonID;
    std::vector<DWORD> m_SkinSetIDs;
    std::vector<DWORD> m_ActionIDs;
    DWORD m_dwDefaultSkinSetID[kNumDressPos];
    DWORD m_dwViewSkinSetID[kNumDressPos];
    DWORD m_dwViewFaceID;
    DWORD m_dwViewHairID;
    DWORD m_dwViewTrailXmlID;
    std::vector<DWORD> m_EquipmentSkinSetIDs;
    AttackSlots m_NormalAttacks;
    AttackSlots m_SkillAttacks;
};

class CActorFigureLib : public CIndexLib
{
public:
    // Registers itself when no library is registered.
    CActorFigureLib();
    // Clears the registration when it is the registered library.
    ~CActorFigureLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    using CIndexLib::Load;
    // The base load with the switches a, b, c and 0; in multi-threaded client loading the
    // lookups are serialised from now on.
    virtual HRESULT Load(const char* path, int a, int b, int c);

    static CActorFigureLib* GetActorFigureLib() { return s_pActorFigureLib; }

    // Null for a missing figure; the safe forms read its file on first use and answer null
    // when that fails.
    CActorFigure* GetActorFigure(DWORD id) const;
    CActorFigure* GetActorFigureByIndex(DWORD index) const;
    CActorFigure* GetSafeActorFigure(DWORD id);
    CActorFigure* GetSafeActorFigureByIndex(DWORD index);

    int IsMultiThreaded() const { return m_bMultiThreaded; }

private:
    static CActorFigureLib* s_pActorFigureLib;
    CRITICAL_SECTION m_CritSec;
    int m_bMultiThreaded = 0;
};
