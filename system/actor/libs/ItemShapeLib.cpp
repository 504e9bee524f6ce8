#include "system/actor/libs/ItemShapeLib.h"

#include <new>

#include "brelix/BXArchive.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/IdxLibRecordFile.h"

CItemShapeLib* CItemShapeLib::m_pItemShapeLib = nullptr;

SItemShape& SItemShape::operator=(const SItemShape& other)
{
    if (this != &other)
    {
        SIdxLibItem::operator=(other);
        CopyFields(other);
    }
    return *this;
}

SItemShape::~SItemShape()
{
    Cleanup();
}

void SItemShape::CopyFields(const SItemShape& o)
{
    m_dwLevel = o.m_dwLevel;
    m_dwIconID = o.m_dwIconID;
    m_dwIconExID = o.m_dwIconExID;
    m_dwBackIconID = o.m_dwBackIconID;
    m_dwBackIconExID = o.m_dwBackIconExID;
    m_bGroundUseSkinSetMesh = o.m_bGroundUseSkinSetMesh;
    m_dwGroundMeshID = o.m_dwGroundMeshID;
    for (int i = 0; i < kNumSkinSets; ++i) m_dwSkinSetID[i] = o.m_dwSkinSetID[i];
    m_bBulletUseSkinSetMesh = o.m_bBulletUseSkinSetMesh;
    m_dwBulletMeshID = o.m_dwBulletMeshID;
    m_nShoesSoundType = o.m_nShoesSoundType;
    m_nWeaponSoundType = o.m_nWeaponSoundType;
    m_nArmorSoundType = o.m_nArmorSoundType;
    m_nShieldSoundType = o.m_nShieldSoundType;
    m_nMiscSoundType = o.m_nMiscSoundType;
    m_dwXmlID = o.m_dwXmlID;
    m_dwDropSoundIndex = o.m_dwDropSoundIndex;
    m_dwDropEffectID = o.m_dwDropEffectID;
    m_dwHairID = o.m_dwHairID;
}

void SItemShape::Cleanup()
{
    m_dwLevel = m_dwIconID = m_dwIconExID = m_dwBackIconID = m_dwBackIconExID = 0xFFFFFFFFu;
    m_bGroundUseSkinSetMesh = 0;
    m_dwGroundMeshID = 0xFFFFFFFFu;
    for (uint32_t& id : m_dwSkinSetID) id = 0xFFFFFFFFu;
    m_bBulletUseSkinSetMesh = 0;
    m_dwBulletMeshID = 0xFFFFFFFFu;
    m_nShoesSoundType = m_nWeaponSoundType = m_nArmorSoundType = m_nShieldSoundType = m_nMiscSoundType = -1;
    m_dwXmlID = m_dwDropSoundIndex = m_dwDropEffectID = 0xFFFFFFFFu;
}

DWORD SItemShape::GetSkinSetIDByIndex(DWORD index) const
{
    return index < kNumSkinSets ? m_dwSkinSetID[index] : 0xFFFFFFFFu;
}

void SItemShape::SetSkinSetIDByIndex(DWORD index, DWORD id)
{
    if (index < kNumSkinSets) m_dwSkinSetID[index] = id;
}

HRESULT SItemShape::Serialize(CBXArchive& ar, int bStoring)
{
    if (bStoring)
    {
        ar << kVersion << m_dwIconID << m_dwGroundMeshID << static_cast<uint32_t>(kNumSkinSets);
        for (uint32_t id : m_dwSkinSetID) ar << id;
        ar << m_bGroundUseSkinSetMesh << m_dwBackIconID << m_nShoesSoundType << m_nWeaponSoundType << m_nArmorSoundType
           << m_nShieldSoundType << m_nMiscSoundType << m_bBulletUseSkinSetMesh << m_dwBulletMeshID << m_dwBackIconExID
           << uint32_t{0} << m_dwXmlID << m_dwLevel << m_dwIconExID << m_dwDropSoundIndex << m_dwDropEffectID;
        return S_OK;
    }
    Cleanup();
    if (!ar.IsLoading()) return E_FAIL;
    uint32_t version = 0;
    uint32_t count = 0;
    ar >> version >> m_dwIconID >> m_dwGroundMeshID >> count;
    // Ids beyond the kept six are read and dropped; a count past the bytes ends in a short read.
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        ar >> id;
        if (i < kNumSkinSets) m_dwSkinSetID[i] = id;
    }
    if (version >= 1) ar >> m_bGroundUseSkinSetMesh;
    if (version >= 2) ar >> m_dwBackIconID;
    if (version >= 3)
        ar >> m_nShoesSoundType >> m_nWeaponSoundType >> m_nArmorSoundType >> m_nShieldSoundType >> m_nMiscSoundType;
    if (version >= 6) ar >> m_bBulletUseSkinSetMesh >> m_dwBulletMeshID;
    if (version >= 7) ar >> m_dwBackIconExID;
    if (version >= 8)
    {
        uint32_t reserved = 0;
        ar >> reserved;
    }
    if (version >= 9) ar >> m_dwXmlID;
    if (version >= 10) ar >> m_dwLevel >> m_dwIconExID;
    if (version >= 11) ar >> m_dwDropSoundIndex;
    if (version >= 12) ar >> m_dwDropEffectID;
    return S_OK;
}

void SItemShape::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibRecord(
        *this, data, size, [this](CBXArchive& ar) { return Serialize(ar, 0); }, [this] { Cleanup(); });
}

void SItemShape::OnUpdateToFile(const char* folder) const
{
    SItemShape copy(*this);
    WriteIdxLibRecord(folder, m_szFileName, [&copy](CBXArchive& ar) { copy.Serialize(ar, 1); });
}

CItemShapeLib::CItemShapeLib()
{
    if (!m_pItemShapeLib) m_pItemShapeLib = this;
}

CItemShapeLib::~CItemShapeLib()
{
    if (m_pItemShapeLib == this) m_pItemShapeLib = nullptr;
    CleanUp();
}

HRESULT CItemShapeLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SItemShape;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CItemShapeLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

SItemShape* CItemShapeLib::GetSafeItemShape(DWORD id)
{
    return IdxLibGetSafeItem<SItemShape>(*this, id, nullptr);
}

SItemShape* CItemShapeLib::GetSafeItemShapeByIndex(DWORD index)
{
    return IdxLibGetSafeItemByIndex<SItemShape>(*this, index, nullptr);
}

SItemShape* CItemShapeLib::GetItemShape(DWORD id) const
{
    return IdxLibGetItem<SItemShape>(*this, id, nullptr);
}

SItemShape* CItemShapeLib::GetItemShapeByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SItemShape>(*this, index, nullptr);
}
