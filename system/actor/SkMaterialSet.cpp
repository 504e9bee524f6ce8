#include "system/actor/SkMaterialSet.h"

#include <memory>

#include "win32/carchive.h"

CSkMaterialSet& CSkMaterialSet::operator=(const CSkMaterialSet& o)
{
    if (this == &o) return *this;
    Cleanup();
    m_arrMaterials.reserve(o.m_arrMaterials.size());
    for (const CSkMaterialData* m : o.m_arrMaterials)
    {
        auto copy = std::make_unique<CSkMaterialData>();
        if (m) *copy = *m;
        m_arrMaterials.push_back(copy.release());
    }
    return *this;
}

CSkMaterialSet::~CSkMaterialSet()
{
    Cleanup();
}

void CSkMaterialSet::Cleanup()
{
    for (CSkMaterialData* m : m_arrMaterials) delete m;
    m_arrMaterials.clear();
    m_arrMaterials.shrink_to_fit();
}

HRESULT CSkMaterialSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << uint32_t{0} << static_cast<uint32_t>(m_arrMaterials.size());
        for (CSkMaterialData* m : m_arrMaterials)
        {
            ar << static_cast<int32_t>(m ? 0 : 1);
            if (m) m->Serialize(ar);
        }
        return S_OK;
    }
    Cleanup();
    uint32_t version = 0, count = 0;
    ar >> version >> count;
    for (uint32_t i = 0; i < count; ++i)
    {
        int32_t isNull = 0;
        ar >> isNull;
        if (isNull != 0)
        {
            m_arrMaterials.push_back(nullptr);
            continue;
        }
        auto material = std::make_unique<CSkMaterialData>();
        material->Serialize(ar);
        m_arrMaterials.push_back(material.release());
    }
    return S_OK;
}

CSkMaterialData* CSkMaterialSet::GetMaterialData(DWORD index) const
{
    return index < m_arrMaterials.size() ? m_arrMaterials[index] : nullptr;
}

int CSkMaterialSet::AddMaterial(const CSkMaterialData* material)
{
    if (!material) return 0;
    auto copy = std::make_unique<CSkMaterialData>();
    *copy = *material;
    m_arrMaterials.push_back(copy.release());
    return 1;
}

HRESULT CSkMaterialSet::Query(IDirect3DDevice8* device)
{
    HRESULT result = 0;
    for (CSkMaterialData* m : m_arrMaterials)
        if (m) result |= m->Query(device);
    return result;
}

HRESULT CSkMaterialSet::Release()
{
    HRESULT result = 0;
    for (CSkMaterialData* m : m_arrMaterials)
        if (m) result |= m->Release();
    return result;
}
