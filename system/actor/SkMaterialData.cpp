#include "system/actor/SkMaterialData.h"

#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "win32/carchive.h"

CSkMaterialData::~CSkMaterialData() = default;

CSkMaterialData& CSkMaterialData::operator=(const CSkMaterialData& o)
{
    if (this == &o) return *this;
    m_pTextureSet = o.m_pTextureSet;
    if (m_pTextureSet) m_pTextureSet->Query(nullptr);
    m_dwTextureSetID = o.m_dwTextureSetID;
    m_dwTextureID = o.m_dwTextureID;
    m_dwMaterialWord = o.m_dwMaterialWord;
    m_d3dMaterial = o.m_d3dMaterial;
    m_fUVScaleFactor = o.m_fUVScaleFactor;
    m_vUVOriginOffset = o.m_vUVOriginOffset;
    m_bUVOffsetEnable = o.m_bUVOffsetEnable;
    return *this;
}

void CSkMaterialData::Cleanup()
{
    m_dwTextureSetID = kNone;
    m_dwTextureID = kNone;
    m_pTextureSet = nullptr;
    Vantor::CMaterialData::Cleanup();
}

HRESULT CSkMaterialData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_dwTextureID << m_dwMaterialWord << m_fUVScaleFactor << m_vUVOriginOffset.x
           << m_vUVOriginOffset.y << m_vUVOriginOffset.z << m_vUVOriginOffset.w
           << static_cast<int32_t>(m_bUVOffsetEnable);
        ar.Write(&m_d3dMaterial, sizeof(m_d3dMaterial));
        ar << m_dwTextureSetID;
        return S_OK;
    }
    uint32_t version = 0;
    ar >> version >> m_dwTextureID >> m_dwMaterialWord;
    if (version >= 1)
    {
        int32_t enable = 0;
        ar >> m_fUVScaleFactor >> m_vUVOriginOffset.x >> m_vUVOriginOffset.y >> m_vUVOriginOffset.z >>
            m_vUVOriginOffset.w >> enable;
        m_bUVOffsetEnable = enable;
    }
    D3DMATERIAL8 material;
    if (ar.Read(&material, sizeof(material)) != sizeof(material)) throw CArchiveException(CArchiveException::endOfFile);
    m_d3dMaterial = material;
    if (version >= 2) ar >> m_dwTextureSetID;
    return S_OK;
}

HRESULT CSkMaterialData::Query(IDirect3DDevice8* device)
{
    CSkeletonTextureSetLib* lib = CSkeletonTextureSetLib::GetSkeletonTextureSetLib();
    if (lib && m_dwTextureSetID != kNone)
    {
        m_pTextureSet = lib->GetSafeTextureSet(m_dwTextureSetID);
        return m_pTextureSet ? m_pTextureSet->Query(device) : E_FAIL;
    }
    m_pTextureSet = nullptr;
    return E_FAIL;
}

HRESULT CSkMaterialData::Release()
{
    CSkeletonTextureSetLib* lib = CSkeletonTextureSetLib::GetSkeletonTextureSetLib();
    if (!lib || m_dwTextureSetID == kNone) return 0;
    CSkeletonTextureSet* set = lib->GetSafeTextureSet(m_dwTextureSetID);
    return set ? set->ReleaseEx() : 0;
}
