#pragma once
// Skeleton shapes: a dressed figure as data (its template skeleton, actions, skin sets and
// the default skin set of each of the 17 dress positions), the items of the skeleton-shape
// library ("SkShape.idx"). A shape can take a clone of its skeleton from the skeleton
// manager and build a skeleton animation on it.
//
// Shape record (little-endian, unsigned 32-bit values): version (0 written, ignored), skeleton
// id, action count A and A ids, skin-set count S and S ids, default count D (17 written) and
// D ids; defaults beyond 17 are read and dropped, positions not in the record are none.

#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "win32/types.h"

class CActorSkeleton;
class CBXArchive;
class IDirect3DDevice8;
namespace Vantor
{
class CSkeletonAni;
}

class CSkeletonShape : public SIdxLibItem
{
public:
    static constexpr DWORD kNumDressPos = 17;

    CSkeletonShape();
    CSkeletonShape(const CSkeletonShape&) = delete;
    // Cleans the target up and copies every field, arrays included (not the clone).
    CSkeletonShape& operator=(const CSkeletonShape& other);
    ~CSkeletonShape() override;

    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // Skeleton none, the clone deleted, both arrays freed, the defaults none.
    void Release() override;
    virtual void Cleanup() { Release(); }
    // Loading cleans up first; E_FAIL when asked to load from a storing archive.
    virtual HRESULT Serialize(CBXArchive& ar, int bSave);

    DWORD GetSkeletonID() const { return m_dwSkeletonID; }
    void SetSkeletonID(DWORD id) { m_dwSkeletonID = id; }
    DWORD GetSkeletonUseCount() const { return m_dwSkeletonUse; }

    // 0 for none, else 1.
    int AddAction(DWORD actionID);
    int AddSkinSet(DWORD skinSetID);
    // By position; 0 when the position is not below the count.
    int RemoveAction(DWORD index);
    int RemoveSkinSet(DWORD index);
    void RemoveAllAction() { m_ActionIDs.clear(); }
    void RemoveAllSkinSet() { m_SkinSetIDs.clear(); }
    DWORD GetActionCount() const { return static_cast<DWORD>(m_ActionIDs.size()); }
    DWORD GetActionID(DWORD index) const { return index < m_ActionIDs.size() ? m_ActionIDs[index] : 0xFFFFFFFFu; }
    DWORD GetSkinSetCount() const { return static_cast<DWORD>(m_SkinSetIDs.size()); }
    DWORD GetSkinSetID(DWORD index) const { return index < m_SkinSetIDs.size() ? m_SkinSetIDs[index] : 0xFFFFFFFFu; }
    DWORD GetDefaultSkinSetID(DWORD pos) const { return pos < kNumDressPos ? m_dwDefaultSkinSetID[pos] : 0xFFFFFFFFu; }
    void SetDefaultSkinSetID(DWORD pos, DWORD id)
    {
        if (pos < kNumDressPos) m_dwDefaultSkinSetID[pos] = id;
    }

    // The clone, created by the first query; each query adds one use.
    HRESULT QuerySkeleton(IDirect3DDevice8* device, CActorSkeleton*& out);
    // One use less; the last deletes the clone.
    void ReleaseSkeleton();
    // A skeleton animation over the clone, at action 0, built and reset.
    HRESULT NewSkeletonAni(IDirect3DDevice8* device, Vantor::CSkeletonAni*& out);
    HRESULT DeleteSkeletonAni(Vantor::CSkeletonAni*& ani);

private:
    DWORD m_dwSkeletonID;
    DWORD m_dwSkeletonUse = 0;
    CActorSkeleton* m_pSkeleton = nullptr;
    std::vector<DWORD> m_ActionIDs;
    std::vector<DWORD> m_SkinSetIDs;
    DWORD m_dwDefaultSkinSetID[kNumDressPos];
};

class CSkeletonShapeLib : public CIndexLib
{
public:
    CSkeletonShapeLib();
    ~CSkeletonShapeLib() override;
    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CSkeletonShapeLib* GetSkeletonShapeLib() { return s_pSkeletonShapeLib; }
    static CSkeletonShapeLib* s_pSkeletonShapeLib;

    CSkeletonShape* GetSkeletonShape(DWORD id) const;
    CSkeletonShape* GetSafeSkeletonShape(DWORD id);
};
