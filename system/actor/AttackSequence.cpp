#include "system/actor/AttackSequence.h"

#include <algorithm>
#include <cfloat>
#include <new>
#include <string>

#include "system/actor/libs/IdxLibLookup.h"
#include "system/core/RunLog.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
constexpr DWORD kSequenceRecordVersion = 1001;
constexpr DWORD kSegmentInfoVersion = 1005;
constexpr DWORD kAttackSetVersion = 1002;
constexpr DWORD kBulletVersion = 1008;

template <class T>
DWORD FirstTimeRefAtOrAfter(const std::vector<T>& items, float time)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].m_fTimeRef >= time) return static_cast<DWORD>(i);
    return static_cast<DWORD>(items.size());
}

template <class T>
HRESULT InsertSequenceElement(std::vector<T>& items, DWORD index, const T* element)
{
    const size_t at = std::min<size_t>(index, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), element ? *element : T());
    return S_OK;
}

template <class T>
void RemoveSequenceElement(std::vector<T>& items, DWORD index)
{
    if (index < items.size()) items.erase(items.begin() + index);
}

DWORD ReadSequenceWord(CArchive& ar)
{
    DWORD v = 0;
    ar >> v;
    return v;
}
}  // namespace

// ---- SAttackBullet ----

void SAttackBullet::ResetRunValues()
{
    m_dwRunValue0 = 0xFFFFFFFFu;
    m_dwRunValue1 = 0xFFFFFFFFu;
    m_fRunValue2 = FLT_MAX;
    m_dwRunValue3 = 0;
}

void SAttackBullet::Cleanup()
{
    dwBulletValue1 = 1;
    m_nShape = 0;
    dwBulletValue3 = 0;
    for (SGraphicEffect& e : m_Effects) e.Reset();
    m_dwSkillElement = 0xFFFFFFFFu;
    m_fDistance = 0.0f;
    dwBulletValue7 = 0xFFFFFFFFu;
    dwBulletValue8 = 0;
    dwBulletValue9 = 0;
    dwBulletValue10 = 1;
    dwBulletValue11 = 0;
    dwBulletValue12 = 0;
    dwBulletValue13 = 0;
    m_nFlightMode = 0;
    m_fSize = 0.0f;
    m_fFlight = 0.0f;
    ResetRunValues();
}

SAttackBullet& SAttackBullet::operator=(const SAttackBullet& o)
{
    if (this == &o) return *this;
    dwBulletValue1 = o.dwBulletValue1;
    m_nShape = o.m_nShape;
    dwBulletValue3 = o.dwBulletValue3;
    for (int i = 0; i < kNumBulletEffects; ++i) m_Effects[i] = o.m_Effects[i];
    m_dwSkillElement = o.m_dwSkillElement;
    m_fDistance = o.m_fDistance;
    dwBulletValue7 = o.dwBulletValue7;
    dwBulletValue8 = o.dwBulletValue8;
    dwBulletValue9 = o.dwBulletValue9;
    dwBulletValue10 = o.dwBulletValue10;
    dwBulletValue11 = o.dwBulletValue11;
    dwBulletValue12 = o.dwBulletValue12;
    dwBulletValue13 = o.dwBulletValue13;
    m_nFlightMode = o.m_nFlightMode;
    m_fSize = o.m_fSize;
    m_fFlight = o.m_fFlight;
    ResetRunValues();
    return *this;
}

void SAttackBullet::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kBulletVersion << dwBulletValue1 << m_nShape << static_cast<DWORD>(kNumBulletEffects);
        for (SGraphicEffect& e : m_Effects) e.Serialize(ar, nullptr);
        ar << static_cast<DWORD>(1) << m_dwSkillElement;
        ar << m_fDistance << dwBulletValue12 << dwBulletValue13 << m_fSize << m_fFlight;
        ar << dwBulletValue10 << m_nFlightMode << static_cast<DWORD>(0) << static_cast<DWORD>(0);
        ar << m_dwRunValue0 << m_dwRunValue1 << m_fRunValue2 << m_dwRunValue3;
        ar << dwBulletValue11 << dwBulletValue7 << dwBulletValue8 << dwBulletValue9 << dwBulletValue3;
        return;
    }
    Cleanup();
    const DWORD version = ReadSequenceWord(ar);
    ar >> dwBulletValue1 >> m_nShape;
    const DWORD effects = ReadSequenceWord(ar);
    for (DWORD i = 0; i < effects; ++i)
    {
        SGraphicEffect dropped;
        SGraphicEffect& e = i < static_cast<DWORD>(kNumBulletEffects) ? m_Effects[i] : dropped;
        e.Serialize(ar, nullptr);
        e.m_fDelayTime = -1.0f;
    }
    const DWORD elements = ReadSequenceWord(ar);
    for (DWORD i = 0; i < elements; ++i)
    {
        const DWORD v = ReadSequenceWord(ar);
        if (i == 0) m_dwSkillElement = v;
    }
    ar >> m_fDistance >> dwBulletValue12 >> dwBulletValue13 >> m_fSize >> m_fFlight;
    if (version >= 1002) ar >> dwBulletValue10 >> m_nFlightMode;
    if (version >= 1003)
    {
        ReadSequenceWord(ar);
        ReadSequenceWord(ar);
        ar >> m_dwRunValue0 >> m_dwRunValue1 >> m_fRunValue2 >> m_dwRunValue3;
    }
    if (version >= 1004) ar >> dwBulletValue11;
    if (version >= 1005) ar >> dwBulletValue7;
    if (version >= 1006) ar >> dwBulletValue8;
    if (version >= 1007) ar >> dwBulletValue9;
    if (version >= 1008) ar >> dwBulletValue3;
}

// ---- SAttackSet ----

void SAttackSet::Cleanup()
{
    dwAttackSetValue = 0;
    m_fTimeRef = 0.0f;
    m_Bullets.clear();
}

HRESULT SAttackSet::InsertAttack(DWORD index, const SAttackBullet* bullet)
{
    return InsertSequenceElement(m_Bullets, index, bullet);
}

void SAttackSet::RemoveAttack(DWORD index)
{
    RemoveSequenceElement(m_Bullets, index);
}

void SAttackSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kAttackSetVersion << m_fTimeRef << GetAttackCount();
        for (SAttackBullet& b : m_Bullets) b.Serialize(ar);
        ar << dwAttackSetValue;
        return;
    }
    Cleanup();
    const DWORD version = ReadSequenceWord(ar);
    ar >> m_fTimeRef;
    const DWORD count = ReadSequenceWord(ar);
    for (DWORD i = 0; i < count; ++i)
    {
        m_Bullets.emplace_back();
        m_Bullets.back().Serialize(ar);
    }
    if (version >= 1002) ar >> dwAttackSetValue;
}

// ---- SActionSegmentInfo ----

void SActionSegmentInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kSegmentInfoVersion << m_fTimeRef << m_dwActionSegmentID << m_fLength << m_fStartRef << m_fEndRef;
        for (DWORD s : m_dwSwitch) ar << s;
        return;
    }
    *this = SActionSegmentInfo();
    const DWORD version = ReadSequenceWord(ar);
    ar >> m_fTimeRef >> m_dwActionSegmentID;
    if (version >= 1002) ar >> m_fLength;
    if (version >= 1003) ar >> m_fStartRef >> m_fEndRef;
    if (version == 1004)
        for (int i = 0; i < 17; ++i) ReadSequenceWord(ar);
    if (version >= 1005)
        for (DWORD& s : m_dwSwitch) ar >> s;
}

// ---- SAttackSequence_ActionInfo ----

DWORD SAttackSequence_ActionInfo::GetActionSegmentInfoIndexByTimeRef(float time) const
{
    return FirstTimeRefAtOrAfter(m_Infos, time);
}

float SAttackSequence_ActionInfo::GetActionSegmentInfoStartTime(DWORD index) const
{
    if (index >= m_Infos.size()) return FLT_MAX;
    float sum = 0.0f;
    for (DWORD i = 0; i < index; ++i) sum += m_Infos[i].m_fLength;
    return sum;
}

float SAttackSequence_ActionInfo::CalcDistance()
{
    float sum = 0.0f;
    for (const SActionSegmentInfo& info : m_Infos) sum += (info.m_fEndRef - info.m_fStartRef) * info.m_fLength;
    m_fDistance = sum;
    return sum;
}

HRESULT SAttackSequence_ActionInfo::OptimizeActionSegmentInfo()
{
    if (CalcDistance() == 0.0f) return E_FAIL;
    float running = 0.0f;
    for (SActionSegmentInfo& info : m_Infos)
    {
        running += (info.m_fEndRef - info.m_fStartRef) * info.m_fLength;
        info.m_fTimeRef = running / m_fDistance;
    }
    return S_OK;
}

HRESULT SAttackSequence_ActionInfo::InsertActionSegmentInfo(DWORD index, const SActionSegmentInfo* info)
{
    return InsertSequenceElement(m_Infos, index, info);
}

HRESULT SAttackSequence_ActionInfo::InsertActionSegmentInfoByTimeRef(float time, const SActionSegmentInfo* info)
{
    SActionSegmentInfo copy = info ? *info : SActionSegmentInfo();
    copy.m_fTimeRef = time;
    return InsertSequenceElement(m_Infos, GetActionSegmentInfoIndexByTimeRef(time), &copy);
}

void SAttackSequence_ActionInfo::RemoveActionSegmentInfo(DWORD index)
{
    RemoveSequenceElement(m_Infos, index);
}

void SAttackSequence_ActionInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kSequenceRecordVersion << GetActionSegmentInfoCount();
        for (SActionSegmentInfo& info : m_Infos) info.Serialize(ar);
        return;
    }
    RemoveAllActionSegmentInfo();
    ReadSequenceWord(ar);
    const DWORD count = ReadSequenceWord(ar);
    for (DWORD i = 0; i < count; ++i)
    {
        m_Infos.emplace_back();
        m_Infos.back().Serialize(ar);
    }
    OptimizeActionSegmentInfo();
}

// ---- SAttackSequence_AttackInfo ----

DWORD SAttackSequence_AttackInfo::GetAttackSetIndexByTimeRef(float time) const
{
    return FirstTimeRefAtOrAfter(m_Sets, time);
}

HRESULT SAttackSequence_AttackInfo::InsertAttackSet(DWORD index, const SAttackSet* set)
{
    return InsertSequenceElement(m_Sets, index, set);
}

HRESULT SAttackSequence_AttackInfo::InsertAttackSetByTimeRef(float time, const SAttackSet* set)
{
    SAttackSet copy = set ? *set : SAttackSet();
    copy.m_fTimeRef = time;
    return InsertSequenceElement(m_Sets, GetAttackSetIndexByTimeRef(time), &copy);
}

void SAttackSequence_AttackInfo::RemoveAttackSet(DWORD index)
{
    RemoveSequenceElement(m_Sets, index);
}

void SAttackSequence_AttackInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kSequenceRecordVersion << GetAttackSetCount();
        for (SAttackSet& set : m_Sets) set.Serialize(ar);
        return;
    }
    m_Sets.clear();
    ReadSequenceWord(ar);
    const DWORD count = ReadSequenceWord(ar);
    for (DWORD i = 0; i < count; ++i)
    {
        m_Sets.emplace_back();
        m_Sets.back().Serialize(ar);
    }
}

// ---- SAttackData ----

void SAttackData::Cleanup()
{
    dwAttackDataValue1 = 0xFFFFFFFFu;
    dwAttackDataValue2 = 0;
    for (auto& a : m_ActionInfo) a.RemoveAllActionSegmentInfo();
    for (auto& a : m_AttackInfo) a.RemoveAllAttackSet();
}

HRESULT SAttackData::OptimizeActionSegmentInfo()
{
    HRESULT hr = S_OK;
    for (auto& a : m_ActionInfo) hr |= a.OptimizeActionSegmentInfo();
    return hr;
}

void SAttackData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << kSequenceRecordVersion << dwAttackDataValue1 << dwAttackDataValue2
           << static_cast<DWORD>(kNumWeaponStates);
        for (int i = 0; i < kNumWeaponStates; ++i)
        {
            m_ActionInfo[i].Serialize(ar);
            m_AttackInfo[i].Serialize(ar);
        }
        return;
    }
    Cleanup();
    ReadSequenceWord(ar);
    ar >> dwAttackDataValue1 >> dwAttackDataValue2;
    const DWORD states = ReadSequenceWord(ar);
    for (DWORD i = 0; i < states; ++i)
    {
        if (i < static_cast<DWORD>(kNumWeaponStates))
        {
            m_ActionInfo[i].Serialize(ar);
            m_AttackInfo[i].Serialize(ar);
            continue;
        }
        SAttackSequence_ActionInfo action;
        SAttackSequence_AttackInfo attack;
        action.Serialize(ar);
        attack.Serialize(ar);
    }
}

// ---- CAttackSequence ----

CAttackSequence& CAttackSequence::operator=(const CAttackSequence& o)
{
    if (this == &o) return *this;
    m_bPlayerAttackSequence = o.m_bPlayerAttackSequence;
    m_bAssociateAttackSpeed = o.m_bAssociateAttackSpeed;
    for (int i = 0; i < kNumProfessions; ++i) m_AttackData[i] = o.m_AttackData[i];
    return *this;
}

void CAttackSequence::Release()
{
    m_bPlayerAttackSequence = 1;
    m_bAssociateAttackSpeed = 1;
    for (SAttackData& d : m_AttackData) d.Cleanup();
}

float CAttackSequence::GetDistance(int profession, int state) const
{
    const SAttackData* data = GetAttackData(profession);
    const SAttackSequence_ActionInfo* info = data ? data->GetActionInfo(state) : nullptr;
    return info ? info->GetDistance() : 0.0f;
}

float CAttackSequence::GetFlight(int profession, int state, float time) const
{
    const SAttackData* data = GetAttackData(profession);
    const SAttackSequence_AttackInfo* info = data ? data->GetAttackInfo(state) : nullptr;
    const SAttackSet* set = info ? info->GetAttackSet(0) : nullptr;
    const SAttackBullet* bullet = set ? set->GetAttack(0) : nullptr;
    if (!bullet) return 0.0f;
    return bullet->m_nFlightMode == 2 ? bullet->m_fFlight + time : bullet->m_fFlight;
}

HRESULT CAttackSequence::OptimizeActionSegmentInfo()
{
    HRESULT hr = S_OK;
    for (SAttackData& d : m_AttackData) hr |= d.OptimizeActionSegmentInfo();
    return hr;
}

HRESULT CAttackSequence::Serialize(const char* path, int bSave)
{
    if (!path) return E_FAIL;
    if (!bSave) Cleanup();
    CFile file;
    const UINT flags =
        bSave ? (CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) : (CFile::modeRead | CFile::typeBinary);
    if (!file.Open(path, flags))
    {
        if (bSave)
            MirvaneSaveLog("error: cannot write to file <%s>!", path);
        else
            MirvaneSaveLog("error: cannot read to file <%s>!", path);
        return E_FAIL;
    }
    try
    {
        CArchive ar(&file, bSave ? CArchive::store : CArchive::load, 4096);
        if (bSave)
        {
            ar << kVersion << m_bPlayerAttackSequence << static_cast<DWORD>(0) << static_cast<DWORD>(kNumProfessions);
            for (SAttackData& d : m_AttackData) d.Serialize(ar);
            ar << m_bAssociateAttackSpeed;
            ar.Close();
            return S_OK;
        }
        const DWORD version = ReadSequenceWord(ar);
        ar >> m_bPlayerAttackSequence;
        ReadSequenceWord(ar);
        const DWORD count = ReadSequenceWord(ar);
        for (DWORD i = 0; i < count; ++i)
        {
            if (i < static_cast<DWORD>(kNumProfessions))
            {
                m_AttackData[i].Serialize(ar);
                continue;
            }
            SAttackData dropped;
            dropped.Serialize(ar);
        }
        if (version >= 1002) ar >> m_bAssociateAttackSpeed;
    }
    catch (const CArchiveException&)
    {
        // A file that ends early: the sequence is unusable, so it stays cleaned.
        if (!bSave) Cleanup();
        return E_FAIL;
    }
    return S_OK;
}

void CAttackSequence::OnInitFromFile(const char* folder)
{
    if (!folder) return;
    const std::string path = std::string(folder) + m_szFileName;
    Serialize(path.c_str(), 0);
    SetLoaded(1);
}

void CAttackSequence::OnUpdateToFile(const char* folder) const
{
    const std::string path = std::string(folder ? folder : "") + m_szFileName;
    const_cast<CAttackSequence*>(this)->Serialize(path.c_str(), 1);
}

// ---- CAttackSequenceLib ----

CAttackSequenceLib* CAttackSequenceLib::s_pAttackSequenceLib = nullptr;

CAttackSequenceLib::CAttackSequenceLib()
{
    if (!s_pAttackSequenceLib) s_pAttackSequenceLib = this;
}

CAttackSequenceLib::~CAttackSequenceLib()
{
    if (s_pAttackSequenceLib == this) s_pAttackSequenceLib = nullptr;
    CleanUp();
}

HRESULT CAttackSequenceLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CAttackSequence;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CAttackSequenceLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    if (!pItem) return;
    delete pItem;
    pItem = nullptr;
}

CAttackSequence* CAttackSequenceLib::GetAttackSequence(DWORD id) const
{
    return IdxLibGetItem<CAttackSequence>(*this, id, nullptr);
}

CAttackSequence* CAttackSequenceLib::GetAttackSequenceByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<CAttackSequence>(*this, index, nullptr);
}

CAttackSequence* CAttackSequenceLib::GetSafeAttackSequence(DWORD id)
{
    return IdxLibGetSafeItem<CAttackSequence>(*this, id, nullptr);
}

CAttackSequence* CAttackSequenceLib::GetSafeAttackSequenceByIndex(DWORD index)
{
    return IdxLibGetSafeItemByIndex<CAttackSequence>(*this, index, nullptr);
}
