#include "system/actor/SkeletonShape.h"

#include <algorithm>
#include <new>

#include "brelix/BXArchive.h"
#include "system/actor/ActorSkeleton.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/IdxLibRecordFile.h"
#include "vantor/SkeletonAni.h"

namespace
{
void ReadShapeIDs(CBXArchive& ar, std::vector<DWORD>& ids)
{
    DWORD count = 0;
    ar >> count;
    // Grown only by values that are there: a huge count ends at the end of the data.
    ids.clear();
    for (DWORD i = 0; i < count; ++i)
    {
        DWORD id = 0;
        ar >> id;
        ids.push_back(id);
    }
}

void WriteShapeIDs(CBXArchive& ar, const std::vector<DWORD>& ids)
{
    ar << static_cast<DWORD>(ids.size());
    for (DWORD id : ids) ar << id;
}
}  // namespace

CSkeletonShape::CSkeletonShape()
{
    Release();
}

CSkeletonShape::~CSkeletonShape()
{
    Release();
}

void CSkeletonShape::Release()
{
    m_dwSkeletonID = 0xFFFFFFFFu;
    if (m_pSkeleton && CSkeletonMng::GetSkeletonMng())
        CSkeletonMng::GetSkeletonMng()->DeleteSkeleton(m_pSkeleton);
    else
        delete m_pSkeleton;
    m_pSkeleton = nullptr;
    m_ActionIDs.clear();
    m_SkinSetIDs.clear();
    std::fill(std::begin(m_dwDefaultSkinSetID), std::end(m_dwDefaultSkinSetID), 0xFFFFFFFFu);
}

CSkeletonShape& CSkeletonShape::operator=(const CSkeletonShape& o)
{
    if (this == &o) return *this;
    Cleanup();
    m_dwSkeletonID = o.m_dwSkeletonID;
    m_dwSkeletonUse = o.m_dwSkeletonUse;
    m_ActionIDs = o.m_ActionIDs;
    m_SkinSetIDs = o.m_SkinSetIDs;
    std::copy(std::begin(o.m_dwDefaultSkinSetID), std::end(o.m_dwDefaultSkinSetID), std::begin(m_dwDefaultSkinSetID));
    return *this;
}

int CSkeletonShape::AddAction(DWORD actionID)
{
    if (actionID == 0xFFFFFFFFu) return 0;
    m_ActionIDs.push_back(actionID);
    return 1;
}

int CSkeletonShape::AddSkinSet(DWORD skinSetID)
{
    if (skinSetID == 0xFFFFFFFFu) return 0;
    m_SkinSetIDs.push_back(skinSetID);
    return 1;
}

int CSkeletonShape::RemoveAction(DWORD index)
{
    if (index >= m_ActionIDs.size()) return 0;
    m_ActionIDs.erase(m_ActionIDs.begin() + index);
    if (m_ActionIDs.empty()) m_ActionIDs.shrink_to_fit();
    return 1;
}

int CSkeletonShape::RemoveSkinSet(DWORD index)
{
    if (index >= m_SkinSetIDs.size()) return 0;
    m_SkinSetIDs.erase(m_SkinSetIDs.begin() + index);
    if (m_SkinSetIDs.empty()) m_SkinSetIDs.shrink_to_fit();
    return 1;
}

HRESULT CSkeletonShape::QuerySkeleton(IDirect3DDevice8* device, CActorSkeleton*& out)
{
    if (!m_pSkeleton)
    {
        CSkeletonMng* mng = CSkeletonMng::GetSkeletonMng();
        if (!mng || FAILED(mng->NewSkeleton(device, m_dwSkeletonID, m_pSkeleton)) || !m_pSkeleton)
        {
            m_pSkeleton = nullptr;
            return E_FAIL;
        }
        m_dwSkeletonUse = 1;
    }
    else
    {
        ++m_dwSkeletonUse;
    }
    out = m_pSkeleton;
    return S_OK;
}

void CSkeletonShape::ReleaseSkeleton()
{
    if (!m_pSkeleton) return;
    if (m_dwSkeletonUse) --m_dwSkeletonUse;
    if (m_dwSkeletonUse) return;
    m_pSkeleton->RemoveAllAction();
    m_pSkeleton->RemoveAllSkinSet();
    if (CSkeletonMng::GetSkeletonMng())
        CSkeletonMng::GetSkeletonMng()->DeleteSkeleton(m_pSkeleton);
    else
        delete m_pSkeleton;
    m_pSkeleton = nullptr;
}

HRESULT CSkeletonShape::NewSkeletonAni(IDirect3DDevice8* device, Vantor::CSkeletonAni*& out)
{
    CActorSkeleton* skeleton = nullptr;
    if (!device || !CSkeletonMng::GetSkeletonMng() || FAILED(QuerySkeleton(device, skeleton)) || !skeleton)
        return E_FAIL;
    out = new Vantor::CSkeletonAni(skeleton);
    out->SetCurrentAction(0);
    out->Build();
    out->Reset();
    return S_OK;
}

HRESULT CSkeletonShape::DeleteSkeletonAni(Vantor::CSkeletonAni*& ani)
{
    if (!ani) return S_OK;
    if (m_pSkeleton && ani->GetSkeleton() == m_pSkeleton) ReleaseSkeleton();
    delete ani;
    ani = nullptr;
    return S_OK;
}

HRESULT CSkeletonShape::Serialize(CBXArchive& ar, int bSave)
{
    if (bSave)
    {
        ar << static_cast<DWORD>(0) << m_dwSkeletonID;
        WriteShapeIDs(ar, m_ActionIDs);
        WriteShapeIDs(ar, m_SkinSetIDs);
        ar << kNumDressPos;
        for (DWORD id : m_dwDefaultSkinSetID) ar << id;
        return S_OK;
    }
    Cleanup();
    if (!ar.IsLoading()) return E_FAIL;
    DWORD version = 0, defaults = 0;
    ar >> version >> m_dwSkeletonID;
    ReadShapeIDs(ar, m_ActionIDs);
    ReadShapeIDs(ar, m_SkinSetIDs);
    ar >> defaults;
    for (DWORD i = 0; i < defaults; ++i)
    {
        DWORD id = 0;
        ar >> id;
        if (i < kNumDressPos) m_dwDefaultSkinSetID[i] = id;
    }
    return S_OK;
}

void CSkeletonShape::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibRecord(
        *this, data, size, [this](CBXArchive& ar) { return Serialize(ar, 0); }, [this] { Cleanup(); });
}

void CSkeletonShape::OnUpdateToFile(const char* folder) const
{
    if (!folder) return;
    WriteIdxLibRecord(folder, m_szFileName,
                      [this](CBXArchive& ar) { const_cast<CSkeletonShape*>(this)->Serialize(ar, 1); });
}

// ---- CSkeletonShapeLib ----

CSkeletonShapeLib* CSkeletonShapeLib::s_pSkeletonShapeLib = nullptr;

CSkeletonShapeLib::CSkeletonShapeLib()
{
    if (!s_pSkeletonShapeLib) s_pSkeletonShapeLib = this;
}

CSkeletonShapeLib::~CSkeletonShapeLib()
{
    if (s_pSkeletonShapeLib == this) s_pSkeletonShapeLib = nullptr;
    CleanUp();
}

HRESULT CSkeletonShapeLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CSkeletonShape;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CSkeletonShapeLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    if (!pItem) return;
    delete pItem;
    pItem = nullptr;
}

CSkeletonShape* CSkeletonShapeLib::GetSkeletonShape(DWORD id) const
{
    return IdxLibGetItem<CSkeletonShape>(*this, id, nullptr);
}

CSkeletonShape* CSkeletonShapeLib::GetSafeSkeletonShape(DWORD id)
{
    return IdxLibGetSafeItem<CSkeletonShape>(*this, id, nullptr);
}
