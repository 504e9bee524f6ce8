#include "system/actor/libs/HeroMng.h"

#include <new>
#include <string>

#include "win32/carchive.h"

CHeroMng* CHeroMng::m_pHeroMng = nullptr;

namespace
{
constexpr uint32_t kRuntimeHeroBit = 0x80000000u;
constexpr float kHeroMaxHP[kNumHeroTypes] = {1600.0f, 1100.0f, 700.0f, 1000.0f};
constexpr float kHeroStrengthRef[kNumHeroTypes] = {1.3f, 0.9f, 0.7f, 1.0f};

int HeroTypeIndex(int type)
{
    return type >= 0 && type < kNumHeroTypes ? type : 3;
}
}  // namespace

float A_HERO_DEFAULT_MAX_HP(int type)
{
    return kHeroMaxHP[HeroTypeIndex(type)];
}

float A_HERO_DEFAULT_MAX_STRENGTH(int type)
{
    return STANDARD_MAX_STRENGTH_VALUE * kHeroStrengthRef[HeroTypeIndex(type)];
}

CHeroMng::CHeroMng()
{
    if (!m_pHeroMng) m_pHeroMng = this;
    m_pOriginalLib = new CHeroLib;
    m_pCustomLib = new CHeroLib;
}

CHeroMng::~CHeroMng()
{
    if (m_bBuilt) Release();
    ReleaseRuntimeCustomLib();
    delete m_pOriginalLib;
    delete m_pCustomLib;
    if (m_pHeroMng == this) m_pHeroMng = nullptr;
}

HRESULT CHeroMng::Build(const char* folder)
{
    if (m_bBuilt) Release();
    const std::string base = folder ? folder : "";
    m_pOriginalLib->Load((base + "Hero.idx").c_str(), 1, 1, 0, 1);
    const HRESULT hr = m_pCustomLib->Load((base + "CustomHero.idx").c_str(), 1, 1, 0, 1);
    m_bBuilt = 1;
    return hr;
}

void CHeroMng::Release()
{
    m_pOriginalLib->CleanUp();
    m_pCustomLib->CleanUp();
    ReleaseRuntimeCustomLib();
    m_bBuilt = 0;
}

HRESULT CHeroMng::BuildRuntimeCustomLib()
{
    ReleaseRuntimeCustomLib();
    return m_arrRuntimeCustomHeros.Build(128, 0, 128, 128, 0);
}

void CHeroMng::ReleaseRuntimeCustomLib()
{
    const DWORD slots = m_arrRuntimeCustomHeros.GetLength();
    for (DWORD i = 0; i < slots; ++i) delete static_cast<SHeroAttrib*>(m_arrRuntimeCustomHeros.GetPointer(i));
    m_arrRuntimeCustomHeros.Release();
}

HRESULT CHeroMng::PrepareCustomHero(DWORD id, const SHeroAttrib* attrib, DWORD* outID)
{
    if (!m_arrRuntimeCustomHeros.IsBuilt()) return E_FAIL;
    auto* record = new (std::nothrow) SHeroAttrib;
    if (!record) return E_OUTOFMEMORY;
    if (attrib) record->CopyAttribs(*attrib);
    const DWORD slot = m_arrRuntimeCustomHeros.InsertPointerGrow(record, 1);
    if (slot == CPointerArray::NONE)
    {
        delete record;
        return E_OUTOFMEMORY;
    }
    record->m_dwID = id != 0xFFFFFFFFu ? id : slot;
    if (outID) *outID = record->m_dwID;
    return S_OK;
}

SHeroAttrib* CHeroMng::GetHeroAttrib(DWORD id) const
{
    if (id == 0xFFFFFFFFu) return nullptr;
    if (id & kRuntimeHeroBit)
    {
        if (!m_arrRuntimeCustomHeros.IsBuilt()) return nullptr;
        const DWORD slots = m_arrRuntimeCustomHeros.GetLength();
        for (DWORD i = 0; i < slots; ++i)
        {
            auto* record = static_cast<SHeroAttrib*>(m_arrRuntimeCustomHeros.GetPointer(i));
            if (record && record->m_dwID == id) return record;
        }
        return nullptr;
    }
    return m_pOriginalLib ? m_pOriginalLib->GetHeroAttrib(id) : nullptr;
}

SHeroAttrib* CHeroMng::GetHeroAttribByIndexInOriginalLib(DWORD index) const
{
    return m_pOriginalLib ? m_pOriginalLib->GetHeroAttribByIndex(index) : nullptr;
}

SHeroAttrib* CHeroMng::GetHeroAttribByIndexInCustomLib(DWORD index) const
{
    return m_pCustomLib ? m_pCustomLib->GetHeroAttribByIndex(index) : nullptr;
}

DWORD CHeroMng::GetNumHerosInOriginalLib() const
{
    return m_pOriginalLib ? m_pOriginalLib->GetNumItems() : 0;
}

DWORD CHeroMng::GetNumHerosInCustomLib() const
{
    return m_pCustomLib ? m_pCustomLib->GetNumItems() : 0;
}

void SHeroGrowingInfo::RestoreToDefault(const SHeroAttrib& attrib)
{
    for (int i = 0; i < 3; ++i)
    {
        m_dwInventoryID[i] = 0xFFFFFFFFu;
        m_dwGrowValue[i] = 0;
    }
    m_fLeadership = attrib.m_fLeadership;
    m_fForce = attrib.m_fForce;
    m_fIntelligence = attrib.m_fIntelligence;
    m_fMaxHP = A_HERO_DEFAULT_MAX_HP(attrib.m_nType);
    m_fMaxStrength = A_HERO_DEFAULT_MAX_STRENGTH(attrib.m_nType);
    m_fDefenceRef = STANDARD_DEFENCE_REF;
}

void SHeroGrowingInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kVersion << m_dwHeroID;
        for (uint32_t v : m_dwInventoryID) ar << v;
        for (uint32_t v : m_dwGrowValue) ar << v;
        ar << m_fLeadership << m_fForce << m_fIntelligence << m_fMaxHP << m_fMaxStrength << m_fDefenceRef;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m_dwHeroID;
    for (uint32_t& v : m_dwInventoryID) ar >> v;
    for (uint32_t& v : m_dwGrowValue) ar >> v;
    ar >> m_fLeadership >> m_fForce >> m_fIntelligence >> m_fMaxHP >> m_fMaxStrength >> m_fDefenceRef;
}
