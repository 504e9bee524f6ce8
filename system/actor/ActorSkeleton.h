#pragma once
// Actor skeletons. Only the attachment-point lookup is declared yet; the skeletons and their
// manager join with their own code.

#include "d3d8/D3DXMath.h"

namespace Vantor
{
class CSkeleton;
}

// The matrix of an attachment point on a skeleton, or null when it has none (for now every
// skeleton has none).
const D3DXMATRIX* GetSkeletonSingPlace(int singPlace, const Vantor::CSkeleton* skeleton);

#include "brelix/IndexLib.h"

// The library of the raw mesh files skin sets are built from: a plain index library whose
// items are files. Only its registration is here yet.
class CSkeletonMsdLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CSkeletonMsdLib();
    ~CSkeletonMsdLib() override;
    static CSkeletonMsdLib* GetSkeletonMsdLib() { return s_pSkeletonMsdLib; }
    static CSkeletonMsdLib* s_pSkeletonMsdLib;
};

// ---- Actor skeletons and the skeleton manager: the least the attack player and the
// skeleton shapes call (a skin-set table with use counts, clones of template skeletons).

#include <vector>

#include "brelix/IdxLibItem.h"
#include "vantor/Skeleton.h"
#include "win32/types.h"

class CSkinSet;
class IDirect3DDevice8;

// One skin set inserted into a skeleton (also prepared by the loading worker).
struct SSkinSetInfo
{
    CSkinSet* m_pSkinSet = nullptr;
    DWORD m_dwSkinSetID = 0xFFFFFFFFu;
    DWORD m_dwUseCount = 0;
};

class CActorSkeleton : public SIdxLibItem, public Vantor::CSkeleton
{
public:
    CActorSkeleton() = default;
    ~CActorSkeleton() override;

    // Dresses the skeleton with a skin set of the skin-set manager, or with the worker's
    // record (owned from then on); a second insert of an id adds a use.
    HRESULT InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID);
    HRESULT InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID, SSkinSetInfo* info);
    // One use less; the last releases the skin set (S_OK), else E_FAIL.
    HRESULT RemoveSkinSet(DWORD skinSetID);
    HRESULT RemoveSkinSetInMultiThread(DWORD skinSetID);
    HRESULT RemoveAllSkinSet();
    HRESULT RemoveAllAction();
    // The skin set of the first entry with the id, or null.
    CSkinSet* GetSkinSet(DWORD skinSetID) const;
    DWORD GetNumSkinSetInfo() const { return static_cast<DWORD>(m_SkinSets.size()); }

    DWORD AddRef() { return ++m_dwRef; }
    DWORD ReleaseRef() { return m_dwRef ? --m_dwRef : 0; }
    DWORD GetRef() const { return m_dwRef; }

private:
    DWORD m_dwRef = 0;
    std::vector<SSkinSetInfo*> m_SkinSets;
};

class CSkeletonMng : public CIndexLib
{
public:
    CSkeletonMng();
    ~CSkeletonMng() override;
    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // A clone of the template skeleton (loaded from its file on first use); E_FAIL (out null)
    // when the id has no template or it cannot be read.
    HRESULT NewSkeleton(IDirect3DDevice8* device, DWORD skeletonID, CActorSkeleton*& out);
    // Undresses and deletes a clone and nulls the pointer; E_FAIL for null.
    HRESULT DeleteSkeleton(CActorSkeleton*& skeleton);

    static CSkeletonMng* GetSkeletonMng() { return s_pSkeletonMng; }
    static CSkeletonMng* s_pSkeletonMng;
};
