#include "system/actor/ActorSkeleton.h"

const D3DXMATRIX* GetSkeletonSingPlace(int, const Vantor::CSkeleton*)
{
    return nullptr;
}

CSkeletonMsdLib* CSkeletonMsdLib::s_pSkeletonMsdLib = nullptr;

CSkeletonMsdLib::CSkeletonMsdLib()
{
    if (!s_pSkeletonMsdLib) s_pSkeletonMsdLib = this;
}

CSkeletonMsdLib::~CSkeletonMsdLib()
{
    if (s_pSkeletonMsdLib == this) s_pSkeletonMsdLib = nullptr;
    CleanUp();
}

// ---- Actor skeletons and the skeleton manager (least forms).

#include <algorithm>
#include <new>
#include <string>

#include "system/actor/SkinSet.h"

CActorSkeleton::~CActorSkeleton()
{
    RemoveAllSkinSet();
}

HRESULT CActorSkeleton::InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID)
{
    CSkinSetMng* mng = CSkinSetMng::GetSkinSetMng();
    if (!mng || !device || skinSetID == 0xFFFFFFFFu) return E_FAIL;
    for (SSkinSetInfo* info : m_SkinSets)
        if (info->m_dwSkinSetID == skinSetID)
        {
            ++info->m_dwUseCount;
            return S_OK;
        }
    CSkinSet* set = nullptr;
    if (FAILED(mng->QuerySkinSet(device, skinSetID, set)) || !set) return E_FAIL;
    m_SkinSets.push_back(new SSkinSetInfo{set, skinSetID, 1});
    return S_OK;
}

HRESULT CActorSkeleton::InsertSkinSet(IDirect3DDevice8* device, DWORD skinSetID, SSkinSetInfo* info)
{
    if (!CSkinSetMng::GetSkinSetMng() || !device || skinSetID == 0xFFFFFFFFu || !info) return E_FAIL;
    for (SSkinSetInfo* entry : m_SkinSets)
        if (entry->m_dwSkinSetID == skinSetID)
        {
            ++entry->m_dwUseCount;
            return S_OK;
        }
    if (!info->m_pSkinSet) return E_FAIL;
    m_SkinSets.push_back(info);
    return S_OK;
}

HRESULT CActorSkeleton::RemoveSkinSet(DWORD skinSetID)
{
    if (skinSetID == 0xFFFFFFFFu || m_SkinSets.empty()) return E_FAIL;
    for (auto it = m_SkinSets.begin(); it != m_SkinSets.end(); ++it)
    {
        SSkinSetInfo* info = *it;
        if (info->m_dwSkinSetID != skinSetID) continue;
        if (info->m_dwUseCount) --info->m_dwUseCount;
        if (info->m_dwUseCount) continue;
        if (info->m_pSkinSet && CSkinSetMng::GetSkinSetMng())
            CSkinSetMng::GetSkinSetMng()->ReleaseSkinSet(info->m_pSkinSet);
        delete info;
        m_SkinSets.erase(it);
        return S_OK;
    }
    return E_FAIL;
}

HRESULT CActorSkeleton::RemoveSkinSetInMultiThread(DWORD skinSetID)
{
    return RemoveSkinSet(skinSetID);
}

HRESULT CActorSkeleton::RemoveAllSkinSet()
{
    while (!m_SkinSets.empty())
    {
        SSkinSetInfo* info = m_SkinSets.back();
        m_SkinSets.pop_back();
        if (info->m_pSkinSet && CSkinSetMng::GetSkinSetMng())
            CSkinSetMng::GetSkinSetMng()->ReleaseSkinSet(info->m_pSkinSet);
        delete info;
    }
    return S_OK;
}

HRESULT CActorSkeleton::RemoveAllAction()
{
    return S_OK;
}

CSkinSet* CActorSkeleton::GetSkinSet(DWORD skinSetID) const
{
    if (skinSetID == 0xFFFFFFFFu) return nullptr;
    for (const SSkinSetInfo* info : m_SkinSets)
        if (info->m_dwSkinSetID == skinSetID) return info->m_pSkinSet;
    return nullptr;
}

CSkeletonMng* CSkeletonMng::s_pSkeletonMng = nullptr;

CSkeletonMng::CSkeletonMng()
{
    if (!s_pSkeletonMng) s_pSkeletonMng = this;
}

CSkeletonMng::~CSkeletonMng()
{
    if (s_pSkeletonMng == this) s_pSkeletonMng = nullptr;
    CleanUp();
}

HRESULT CSkeletonMng::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CActorSkeleton;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CSkeletonMng::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

HRESULT CSkeletonMng::NewSkeleton(IDirect3DDevice8* device, DWORD skeletonID, CActorSkeleton*& out)
{
    out = nullptr;
    auto* item = static_cast<CActorSkeleton*>(GetItem(skeletonID));
    if (!item) return E_FAIL;
    if (!item->IsLoaded())
    {
        const std::string path = std::string(GetItemPath()) + item->m_szFileName;
        if (FAILED(item->Import(path.c_str(), 0, 128))) return E_FAIL;
        if (device) item->Build(device);
        item->SetLoaded(1);
        item->AddRef();
    }
    auto* clone = new CActorSkeleton;
    clone->m_dwID = item->m_dwID;
    if (FAILED(clone->Clone(item)))
    {
        delete clone;
        return E_FAIL;
    }
    clone->AddRef();
    item->AddRef();
    out = clone;
    return S_OK;
}

HRESULT CSkeletonMng::DeleteSkeleton(CActorSkeleton*& skeleton)
{
    if (!skeleton) return E_FAIL;
    const DWORD id = skeleton->m_dwID;
    skeleton->RemoveAllSkinSet();
    skeleton->RemoveAllAction();
    delete skeleton;
    skeleton = nullptr;
    auto* item = static_cast<CActorSkeleton*>(GetItem(id));
    if (item && item->ReleaseRef() <= 1)
    {
        item->ReleaseRef();
        item->Vantor::CSkeleton::Release();
        item->SetLoaded(0);
    }
    return S_OK;
}
