#pragma once
// Actor skeletons: the 3D library's skeleton dressed with skin sets of the skin-set manager,
// with the actions of the action data library and one visible skin set per dress position;
// the skeleton manager whose items are template skeletons cloned for every actor; the library
// of the raw mesh files skin sets are built from; and the body places effects attach to.
//
// A template is loaded by its first clone (NewSkeleton) and unloaded with its last
// (DeleteSkeleton). Clones share the template's bones; the skin sets they wear are private
// copies sharing the template skin sets' meshes. Everything runs on the main thread, but
// RemoveSkinSetInMultiThread hands the release of a skin set to the scene-loading worker.

#include <cstdint>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/MeshDataMng.h"
#include "vantor/Skeleton.h"
#include "win32/types.h"

class CSkinSet;
class IShaderContext;

namespace Vantor
{
class CSkeletonAni;
}

// One skin set a skeleton wears: the private copy (one query of the skin-set manager), its
// identifier and how many inserts of that identifier the skeleton holds. The scene-loading
// worker fills one per skin set it queries (use count 1).
struct SSkinSetInfo
{
    CSkinSet* m_pSkinSet = nullptr;
    DWORD m_dwSkinSetID = 0xFFFFFFFFu;
    DWORD m_dwUseCount = 0;
};

class CActorSkeleton : public SIdxLibItem, public Vantor::CSkeleton
{
public:
    static constexpr DWORD kNone = 0xFFFFFFFFu;
    // Dress positions 0 to 16.
    static constexpr DWORD kNumDressPositions = 17;

    CActorSkeleton();
    ~CActorSkeleton() override;

    // Templates load through Query, not through the index library.
    void OnInitFromFile(const char*) override {}
    void OnInitFromFileInMemory(const void*, DWORD) override {}
    // One reference less; at 0 the skin sets and actions are removed, the bones released and
    // the item marked not loaded.
    void Release() override;

    DWORD AddRef() { return ++m_dwRefCount; }
    DWORD ReleaseRef() { return m_dwRefCount > 0 ? --m_dwRefCount : 0; }
    DWORD GetRefCount() const { return m_dwRefCount; }
    void SetRefCount(DWORD count) { m_dwRefCount = count; }

    // Loads the template from the skeleton file (a further query adds a reference). E_FAIL
    // for a null name or device or a file that does not import (reported).
    HRESULT Query(const char* fileName, Vantor::CMeshDataMng* meshMng, IDirect3DDevice8* device);

    // Dresses the skeleton with a copy of the skin set; a second insert of an identifier
    // adds a use. A skin the skeleton refuses is reported and left out.
    HRESULT InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID);
    // The same with a skin set the scene-loading worker queried. The record is the
    // skeleton's whatever the answer: one the table does not take (the identifier already
    // worn, or refused) gives its skin set back and is freed.
    HRESULT InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID, SSkinSetInfo* info);
    // One use less; the skin set goes at its last use (E_FAIL while uses remain).
    HRESULT RemoveSkinSet(DWORD skinSetID);
    // As RemoveSkinSet, the release of the skin set handed to the scene-loading worker as a
    // kind-7 task.
    HRESULT RemoveSkinSetInMultiThread(DWORD skinSetID);
    HRESULT RemoveAllSkinSet();
    CSkinSet* GetSkinSet(DWORD skinSetID) const;
    DWORD GetNumSkinSet() const { return static_cast<DWORD>(m_SkinSets.size()); }
    const SSkinSetInfo* GetSkinSetInfo(DWORD index) const
    {
        return index < m_SkinSets.size() ? m_SkinSets[index] : nullptr;
    }
    void EnableAllSkinSet(int bEnable);
    // Hides the skin sets of the position's current identifier and shows those of the new.
    void SetActiveSkinSetID(DWORD position, DWORD skinSetID);
    DWORD GetActiveSkinSetID(DWORD position) const
    {
        return position < kNumDressPositions ? m_dwActiveSkinSetIDs[position] : kNone;
    }

    // Binds the action of the action data library (queried; E_FAIL while its asynchronous
    // load is pending). A refused action is reported.
    HRESULT InsertAction(DWORD actionID, int bAsync);
    HRESULT RemoveAction(DWORD actionID);
    HRESULT RemoveAllAction();

    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderRough(IDirect3DDevice8* device, int flag) override;

    // The context of the draw in progress, set by the renderer.
    static void SetCurrentShaderLightCntx(IShaderContext* context) { m_pCurrentShaderContext = context; }
    static IShaderContext* GetCurrentShaderLightCntx() { return m_pCurrentShaderContext; }
    static void SetCurrentFaceID(DWORD id) { m_dwCurrentFaceID = id; }
    static DWORD GetCurrentFaceID() { return m_dwCurrentFaceID; }
    static void SetCurrentHairID(DWORD id) { m_dwCurrentHairID = id; }
    static DWORD GetCurrentHairID() { return m_dwCurrentHairID; }
    static void SetCurrentSkeletonAni(Vantor::CSkeletonAni* ani) { m_pCurrentAni = ani; }
    static Vantor::CSkeletonAni* GetCurrentSkeletonAni() { return m_pCurrentAni; }

    static IShaderContext* m_pCurrentShaderContext;
    static DWORD m_dwCurrentFaceID;
    static DWORD m_dwCurrentHairID;
    static Vantor::CSkeletonAni* m_pCurrentAni;

private:
    HRESULT AddSkinsOf(const SSkinSetInfo& info);
    // Removes the entry at the index: its skins off the skeleton, then its skin set released
    // here or by the worker.
    void DropSkinSet(size_t index, bool onWorker);
    HRESULT RemoveSkinSetUse(DWORD skinSetID, bool onWorker);
    HRESULT RenderSkins(IDirect3DDevice8* device, bool rough, int flag);

    DWORD m_dwRefCount = 0;
    std::vector<SSkinSetInfo*> m_SkinSets;
    DWORD m_dwActiveSkinSetIDs[kNumDressPositions];
};

class CSkeletonMng : public CIndexLib
{
public:
    // The first manager constructed is the registered one. The mesh cache starts off; the
    // material callback and the effect library's callback are registered as "test".
    CSkeletonMng();
    ~CSkeletonMng() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    // A clone of the template (loaded on its first clone). E_FAIL, out null when the
    // template does not load, for an unknown identifier.
    HRESULT NewSkeleton(IDirect3DDevice8* device, DWORD skeletonID, CActorSkeleton*& out);
    // Undresses and deletes the clone; the template unloads with its last clone.
    HRESULT DeleteSkeleton(CActorSkeleton*& skeleton);
    // The template when it is loaded.
    CActorSkeleton* GetSkeleton(DWORD skeletonID) const;
    // The template, loaded when needed (a failed load is not reported); null for an unknown
    // identifier.
    CActorSkeleton* GetSafeSkeleton(IDirect3DDevice8* device, DWORD skeletonID);

    // The render-state hook, called before the material callback with the same values.
    void SetRSCallBackFunc(Vantor::MeshRenderCallBack func) { m_pRSCallBack = func; }
    int IsHaveRSCallBackFunc() const { return m_pRSCallBack ? 1 : 0; }
    LONG RSCallBackFunc(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d) const
    {
        return m_pRSCallBack ? m_pRSCallBack(a, b, c, d) : 0;
    }
    Vantor::CMeshDataMng* GetMeshDataMng() { return &m_MeshDataMng; }

    static CSkeletonMng* GetSkeletonMng() { return s_pSkeletonMng; }
    static CSkeletonMng* s_pSkeletonMng;

private:
    // Loads the template from its file; E_FAIL when it does not.
    HRESULT LoadTemplate(IDirect3DDevice8* device, CActorSkeleton* tmpl);

    Vantor::CMeshDataMng m_MeshDataMng;
    Vantor::MeshRenderCallBack m_pRSCallBack = nullptr;
};

// The mesh-data manager's callback that sets a skin subset's texture-coordinate offset from
// its material's texture set before the skeleton shader draws it. Always 0.
LONG SkeletonMaterialCallBack(uintptr_t context, uintptr_t event, uintptr_t mesh, uintptr_t device);

// The world matrix of a body place (0 to 16) of a skeleton: a pure translation to the place's
// bone ("Bip01 ..." else "Bip02 ...") under the skeleton's local transform, place 16 raised
// by 0.5. Null for a null skeleton, a place outside 0 to 16 or a missing bone. One shared
// matrix, overwritten by the next call.
const D3DXMATRIX* GetSkeletonSingPlace(int singPlace, const Vantor::CSkeleton* skeleton);

// The library of the raw mesh files skin sets are built from: a plain index library whose
// items are files.
class CSkeletonMsdLib : public CIndexLib
{
public:
    // The first library constructed is the registered one.
    CSkeletonMsdLib();
    ~CSkeletonMsdLib() override;
    static CSkeletonMsdLib* GetSkeletonMsdLib() { return s_pSkeletonMsdLib; }
    static CSkeletonMsdLib* s_pSkeletonMsdLib;
};
