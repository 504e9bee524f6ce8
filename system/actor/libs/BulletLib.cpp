#include "system/actor/libs/BulletLib.h"

#include <new>

#include "brelix/BXArchive.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/IdxLibRecordFile.h"

CBulletLib* CBulletLib::s_pBulletLib = nullptr;

SBulletEffectList& SBulletEffectList::operator=(const SBulletEffectList& other)
{
    if (this == &other) return *this;
    m_Effects.clear();
    for (const auto& e : other.m_Effects)
    {
        auto copy = std::make_unique<SGraphicEffect>();
        *copy = *e;
        m_Effects.push_back(std::move(copy));
    }
    m_nSplitCount = other.m_nSplitCount;
    return *this;
}

SBullet::~SBullet()
{
    SBullet::Cleanup();
}

SBullet& SBullet::operator=(const SBullet& other)
{
    if (this == &other) return *this;
    m_nFlyMode = other.m_nFlyMode;
    m_nPathMode = other.m_nPathMode;
    m_nStartMode = other.m_nStartMode;
    m_nSingPlace = other.m_nSingPlace;
    m_fLaunchOffsetX = other.m_fLaunchOffsetX;
    m_fLaunchOffsetY = other.m_fLaunchOffsetY;
    m_fLaunchOffsetZ = other.m_fLaunchOffsetZ;
    m_bTrack = other.m_bTrack;
    m_fLaunchAngle = other.m_fLaunchAngle;
    m_fRange = other.m_fRange;
    m_fArcHeight = other.m_fArcHeight;
    m_nRangeBonusTarget = other.m_nRangeBonusTarget;
    m_nSpeedBonus = other.m_nSpeedBonus;
    m_fSpeed = other.m_fSpeed;
    m_nHitShape = other.m_nHitShape;
    m_fHitSize = other.m_fHitSize;
    m_fHitHeight = other.m_fHitHeight;
    m_fLifeTime = other.m_fLifeTime;
    m_dwHitCount = other.m_dwHitCount;
    m_bRepeatHit = other.m_bRepeatHit;
    m_bCarryHitUnits = other.m_bCarryHitUnits;
    m_bShareHitList = other.m_bShareHitList;
    m_bUseFirerShape = other.m_bUseFirerShape;
    for (int k = 0; k < kBulletEffectKinds; ++k) m_EffectLists[k] = other.m_EffectLists[k];
    m_nSoundType = other.m_nSoundType;
    m_bHitSound2 = other.m_bHitSound2;
    m_bHitSound3 = other.m_bHitSound3;
    return *this;
}

void SBullet::Cleanup()
{
    for (SBulletEffectList& list : m_EffectLists) list.Clear();
    m_nFlyMode = 0;
    m_nPathMode = 0;
    m_nStartMode = 0;
    m_nSingPlace = 0;
    m_fLaunchOffsetX = 0.0f;
    m_fLaunchOffsetY = 0.0f;
    m_fLaunchOffsetZ = 0.0f;
    m_bTrack = 0;
    m_fLaunchAngle = 0.0f;
    m_fRange = 0.0f;
    m_fArcHeight = 0.0f;
    m_nRangeBonusTarget = 0;
    m_nSpeedBonus = 0;
    m_fSpeed = 1.0f;
    m_nHitShape = 0;
    m_fHitSize = 0.0f;
    m_fHitHeight = 0.0f;
    m_fLifeTime = 0.0f;
    m_dwHitCount = 0;
    m_bRepeatHit = 0;
    m_bCarryHitUnits = 0;
    m_bShareHitList = 1;
    m_bUseFirerShape = 0;
    m_nSoundType = -1;
    m_bHitSound2 = 0;
    m_bHitSound3 = 0;
}

HRESULT SBullet::Serialize(CBXArchive& ar, int bStoring)
{
    if (bStoring)
    {
        ar << kVersion << m_nFlyMode << m_nPathMode << m_nStartMode << m_nSingPlace << m_fLaunchOffsetX
           << m_fLaunchOffsetY << m_fLaunchOffsetZ << m_bTrack << m_fLaunchAngle << m_fRange << m_fArcHeight
           << m_nRangeBonusTarget << m_nSpeedBonus << m_fSpeed << m_nHitShape << m_fHitSize << m_fHitHeight
           << m_fLifeTime << m_dwHitCount << m_bRepeatHit << m_bCarryHitUnits << m_bUseFirerShape;
        for (const SBulletEffectList& list : m_EffectLists)
        {
            ar << static_cast<uint32_t>(list.m_Effects.size());
            for (const auto& e : list.m_Effects) e->Serialize(ar);
        }
        ar << m_nSoundType << m_bHitSound2 << m_bHitSound3 << m_bShareHitList;
        for (const SBulletEffectList& list : m_EffectLists) ar << list.m_nSplitCount;
        return 0;
    }
    Cleanup();
    if (!ar.IsLoading()) return E_FAIL;
    uint32_t version = 0;
    ar >> version >> m_nFlyMode >> m_nPathMode >> m_nStartMode >> m_nSingPlace >> m_fLaunchOffsetX >>
        m_fLaunchOffsetY >> m_fLaunchOffsetZ >> m_bTrack >> m_fLaunchAngle >> m_fRange >> m_fArcHeight >>
        m_nRangeBonusTarget >> m_nSpeedBonus >> m_fSpeed >> m_nHitShape >> m_fHitSize >> m_fHitHeight >> m_fLifeTime >>
        m_dwHitCount >> m_bRepeatHit;
    if (version >= 2) ar >> m_bCarryHitUnits;
    ar >> m_bUseFirerShape;
    for (SBulletEffectList& list : m_EffectLists)
    {
        // Each effect is read before the next is made, so a count larger than the data ends
        // at the archive's end-of-data.
        uint32_t count = 0;
        ar >> count;
        for (uint32_t i = 0; i < count; ++i)
        {
            auto effect = std::make_unique<SGraphicEffect>();
            effect->Serialize(ar);
            list.m_Effects.push_back(std::move(effect));
        }
    }
    ar >> m_nSoundType >> m_bHitSound2 >> m_bHitSound3;
    if (version >= 1) ar >> m_bShareHitList;
    for (SBulletEffectList& list : m_EffectLists)
    {
        if (version >= 3)
        {
            ar >> list.m_nSplitCount;
            if (list.m_nSplitCount > list.GetCount()) list.m_nSplitCount = list.GetCount();
        }
        else
            list.m_nSplitCount = list.GetCount();
    }
    return 0;
}

void SBullet::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibRecord(
        *this, data, size, [this](CBXArchive& ar) { return Serialize(ar, 0); }, [this] { Cleanup(); });
}

void SBullet::OnUpdateToFile(const char* folder) const
{
    SBullet copy(*this);
    WriteIdxLibRecord(folder, m_szFileName, [&copy](CBXArchive& ar) { copy.Serialize(ar, 1); });
}

SBulletEffectList* SBullet::GetBulletEffectList(int kind)
{
    return kind >= 0 && kind < kBulletEffectKinds ? &m_EffectLists[kind] : nullptr;
}

const SBulletEffectList* SBullet::GetBulletEffectList(int kind) const
{
    return kind >= 0 && kind < kBulletEffectKinds ? &m_EffectLists[kind] : nullptr;
}

int SBullet::GetGraphicEffectCount(int kind) const
{
    const SBulletEffectList* list = GetBulletEffectList(kind);
    return list ? list->GetCount() : 0;
}

SGraphicEffect* SBullet::GetGraphicEffect(int kind, int index)
{
    SBulletEffectList* list = GetBulletEffectList(kind);
    if (list == nullptr || index < 0 || index >= list->GetCount()) return nullptr;
    return list->m_Effects[static_cast<size_t>(index)].get();
}

const SGraphicEffect* SBullet::GetConstGraphicEffect(int kind, int index) const
{
    const SBulletEffectList* list = GetBulletEffectList(kind);
    if (list == nullptr || index < 0 || index >= list->GetCount()) return nullptr;
    return list->m_Effects[static_cast<size_t>(index)].get();
}

int SBullet::InsertGraphicEffect(int kind, const SGraphicEffect* effect, int position)
{
    SBulletEffectList* list = GetBulletEffectList(kind);
    if (list == nullptr || effect == nullptr) return -1;
    auto copy = std::make_unique<SGraphicEffect>();
    *copy = *effect;
    if (position < 0 || position >= list->GetCount())
        list->m_Effects.push_back(std::move(copy));
    else
        list->m_Effects.insert(list->m_Effects.begin() + position, std::move(copy));
    return list->GetCount() - 1;
}

int SBullet::DeleteGraphicEffect(int kind, int index)
{
    SBulletEffectList* list = GetBulletEffectList(kind);
    if (list == nullptr || index < 0 || index >= list->GetCount()) return 0;
    list->m_Effects.erase(list->m_Effects.begin() + index);
    return 1;
}

CBulletLib::CBulletLib()
{
    if (s_pBulletLib == nullptr) s_pBulletLib = this;
}

CBulletLib::~CBulletLib()
{
    if (s_pBulletLib == this) s_pBulletLib = nullptr;
    CleanUp();
}

HRESULT CBulletLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SBullet;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CBulletLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

SBullet* CBulletLib::GetSafeBullet(DWORD id)
{
    return IdxLibGetSafeItem<SBullet>(*this, id, nullptr, EIdxLibRead::Checked);
}

SBullet* CBulletLib::GetSafeBulletByIndex(DWORD index)
{
    return IdxLibGetSafeItemByIndex<SBullet>(*this, index, nullptr, EIdxLibRead::Checked);
}

SBullet* CBulletLib::GetBullet(DWORD id) const
{
    return IdxLibGetItem<SBullet>(*this, id, nullptr);
}

SBullet* CBulletLib::GetBulletByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SBullet>(*this, index, nullptr);
}
