#include "system/actor/ActorFigure.h"

#include <algorithm>
#include <new>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/Attack.h"
#include "system/actor/SkeletonShape.h"
#include "system/actor/libs/ActionDataLib.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "system/actor/libs/IdxLibRecordFile.h"
#include "system/config/SystemConfig.h"

namespace
{
constexpr DWORD kFigureErrorCode = 0xE0010000u;
constexpr const char* kFigureSource = "ActorFigure";

// Reads `count` ids into the array (reallocated when the count differs).
void ReadFigureIDs(CBXArchive& ar, std::vector<DWORD>& ids, DWORD count)
{
    // Grown only by values that are there.
    ids.clear();
    ids.reserve(std::min<DWORD>(count, 1024));
    for (DWORD i = 0; i < count; ++i)
    {
        DWORD id = 0;
        ar >> id;
        ids.push_back(id);
    }
}

void WriteFigureIDs(CBXArchive& ar, const std::vector<DWORD>& ids)
{
    ar << static_cast<DWORD>(ids.size());
    if (!ids.empty()) ar.Write(ids.data(), static_cast<uint32_t>(ids.size() * 4));
}

// Dress positions: the first 17 kept, the rest read and dropped, the missing ones none.
void ReadDressPositions(CBXArchive& ar, DWORD* dst, DWORD count)
{
    for (DWORD i = 0; i < CActorFigure::kNumDressPos; ++i) dst[i] = 0xFFFFFFFFu;
    for (DWORD i = 0; i < count; ++i)
    {
        DWORD v = 0;
        ar >> v;
        if (i < CActorFigure::kNumDressPos) dst[i] = v;
    }
}
}  // namespace

CActorFigure::CActorFigure()
{
    Cleanup();
}

CActorFigure::~CActorFigure()
{
    Cleanup();
}

void CActorFigure::Cleanup()
{
    m_dwSkeletonID = 0xFFFFFFFFu;
    m_SkinSetIDs.clear();
    m_ActionIDs.clear();
    std::fill(std::begin(m_dwDefaultSkinSetID), std::end(m_dwDefaultSkinSetID), 0xFFFFFFFFu);
    std::fill(std::begin(m_dwViewSkinSetID), std::end(m_dwViewSkinSetID), 0xFFFFFFFFu);
    m_dwViewFaceID = 0;
    m_dwViewHairID = 0;
    m_dwViewTrailXmlID = 0xFFFFFFFFu;
    m_EquipmentSkinSetIDs.clear();
    m_NormalAttacks.clear();
    m_SkillAttacks.clear();
}

CActorFigure& CActorFigure::operator=(const CActorFigure& o)
{
    if (this == &o) return *this;
    m_dwSkeletonID = o.m_dwSkeletonID;
    m_SkinSetIDs = o.m_SkinSetIDs;
    m_ActionIDs = o.m_ActionIDs;
    std::copy(std::begin(o.m_dwDefaultSkinSetID), std::end(o.m_dwDefaultSkinSetID), std::begin(m_dwDefaultSkinSetID));
    std::copy(std::begin(o.m_dwViewSkinSetID), std::end(o.m_dwViewSkinSetID), std::begin(m_dwViewSkinSetID));
    m_dwViewFaceID = o.m_dwViewFaceID;
    m_dwViewHairID = o.m_dwViewHairID;
    m_dwViewTrailXmlID = o.m_dwViewTrailXmlID;
    m_EquipmentSkinSetIDs = o.m_EquipmentSkinSetIDs;
    auto copySlots = [](AttackSlots& dst, const AttackSlots& src)
    {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i)
        {
            if (!src[i])
                dst[i].reset();
            else if (dst[i])
                *dst[i] = *src[i];
            else
                dst[i] = std::make_unique<SAttack>(*src[i]);
        }
    };
    copySlots(m_NormalAttacks, o.m_NormalAttacks);
    copySlots(m_SkillAttacks, o.m_SkillAttacks);
    return *this;
}

HRESULT CActorFigure::InsertID(std::vector<DWORD>& ids, DWORD id)
{
    if (id == 0xFFFFFFFFu) return E_FAIL;
    ids.push_back(id);
    return S_OK;
}

HRESULT CActorFigure::RemoveID(std::vector<DWORD>& ids, DWORD index)
{
    if (index >= ids.size()) return E_FAIL;
    ids.erase(ids.begin() + index);
    return S_OK;
}

void CActorFigure::SetEquipmentSkinSetID(DWORD slot, DWORD id)
{
    if (id == 0xFFFFFFFFu)
    {
        if (slot < m_EquipmentSkinSetIDs.size()) m_EquipmentSkinSetIDs[slot] = 0xFFFFFFFFu;
        return;
    }
    if (slot >= m_EquipmentSkinSetIDs.size()) m_EquipmentSkinSetIDs.resize(static_cast<size_t>(slot) + 1, 0xFFFFFFFFu);
    m_EquipmentSkinSetIDs[slot] = id;
}

void CActorFigure::SetSlot(AttackSlots& slots, DWORD index, const SAttack* attack)
{
    if (!attack)
    {
        if (index < slots.size()) slots[index].reset();
        return;
    }
    if (index >= slots.size()) slots.resize(static_cast<size_t>(index) + 1);
    if (slots[index])
        *slots[index] = *attack;
    else
        slots[index] = std::make_unique<SAttack>(*attack);
}

SAttack* CActorFigure::GetAttack(DWORD id) const
{
    return id < kSkillAttackBase ? Slot(m_NormalAttacks, id) : Slot(m_SkillAttacks, id - kSkillAttackBase);
}

void CActorFigure::SetAttack(DWORD id, const SAttack* attack)
{
    if (id < kSkillAttackBase)
        SetNormalAttackByIndex(id, attack);
    else
        SetSkillAttackByIndex(id - kSkillAttackBase, attack);
}

HRESULT CActorFigure::RemoveAllNormalAttack()
{
    m_NormalAttacks.clear();
    m_NormalAttacks.shrink_to_fit();
    return S_OK;
}

HRESULT CActorFigure::RemoveAllSkillAttack()
{
    m_SkillAttacks.clear();
    m_SkillAttacks.shrink_to_fit();
    return S_OK;
}

HRESULT CActorFigure::RemoveAllAttack()
{
    RemoveAllNormalAttack();
    return RemoveAllSkillAttack();
}

void CActorFigure::CopyActorShape(const CSkeletonShape* shape)
{
    m_SkinSetIDs.clear();
    m_ActionIDs.clear();
    if (!shape) return;
    for (DWORD i = 0; i < shape->GetSkinSetCount(); ++i) m_SkinSetIDs.push_back(shape->GetSkinSetID(i));
    for (DWORD i = 0; i < shape->GetActionCount(); ++i) m_ActionIDs.push_back(shape->GetActionID(i));
    m_dwSkeletonID = shape->GetSkeletonID();
    for (DWORD pos = 0; pos < kNumDressPos; ++pos)
    {
        m_dwDefaultSkinSetID[pos] = shape->GetDefaultSkinSetID(pos);
        m_dwViewSkinSetID[pos] = shape->GetDefaultSkinSetID(pos);
    }
}

void CActorFigure::InitAttackByActor(const SActorAttrib* actor)
{
    if (!actor) return;
    const int type = actor->m_nObjType;
    if (type != 1100 && type != 1101 && type != 1102 && type != 1150 && type != 1152 && type != 1153) return;
    CActionDataLib* lib = CActionDataLib::s_pActionDataLib;
    for (int slot = 0; slot < actor->m_byNumMeshs; ++slot)
    {
        if (actor->GetAniType(slot) != 1) continue;
        const DWORD actionID = actor->GetActionID(slot);
        CActionDataItem* item = lib ? lib->QueryAction(actionID, 0) : nullptr;
        SAttack attack;
        attack.CreateFromAction(item, 1);
        if (item) lib->ReleaseAction(actionID);
        SetNormalAttackByIndex(static_cast<DWORD>(slot), &attack);
    }
}

void CActorFigure::Store(CBXArchive& ar) const
{
    ar << kVersion << m_dwSkeletonID;
    WriteFigureIDs(ar, m_SkinSetIDs);
    WriteFigureIDs(ar, m_ActionIDs);
    ar << kNumDressPos;
    for (DWORD id : m_dwDefaultSkinSetID) ar << id;
    for (DWORD id : m_dwViewSkinSetID) ar << id;
    ar << m_dwViewFaceID << m_dwViewHairID;
    WriteFigureIDs(ar, m_EquipmentSkinSetIDs);
    ar << static_cast<DWORD>(m_NormalAttacks.size());
    for (const auto& attack : m_NormalAttacks)
    {
        ar << static_cast<uint8_t>(attack ? 1 : 0);
        if (attack) attack->Serialize(ar);
    }
    ar << static_cast<DWORD>(m_SkillAttacks.size());
    if (!m_SkillAttacks.empty())
    {
        const auto filled = static_cast<DWORD>(
            std::count_if(m_SkillAttacks.begin(), m_SkillAttacks.end(), [](const auto& a) { return a != nullptr; }));
        ar << filled;
        for (DWORD i = 0; i < m_SkillAttacks.size(); ++i)
        {
            if (!m_SkillAttacks[i]) continue;
            ar << i;
            m_SkillAttacks[i]->Serialize(ar);
        }
    }
    ar << m_dwViewTrailXmlID;
}

bool CActorFigure::ReadCount(CBXArchive& ar, DWORD& count, DWORD limit, const char* name) const
{
    ar >> count;
    if (count <= limit) return true;
    OutputBadlyError(kFigureErrorCode, kFigureSource, __LINE__,
                     "CActorFigure::Serialize():角色加载出错 m_dwID = %u, m_szFileName = %s, %s = %d", m_dwID,
                     m_szFileName, name, static_cast<int>(count));
    return false;
}

HRESULT CActorFigure::ReadAttack(CBXArchive& ar, AttackSlots& slots, DWORD index, bool bSkill)
{
    if (!slots[index]) slots[index] = std::make_unique<SAttack>();
    if (slots[index]->Serialize(ar) != E_FAIL) return S_OK;
    if (bSkill)
        OutputBadlyError(kFigureErrorCode, kFigureSource, __LINE__,
                         "CActorFigure::Serialize():加载 SkillAttack ( i = %d )时失败.m_dwID = %u,m_szFileName = %s",
                         static_cast<int>(index), m_dwID, m_szFileName);
    else
        OutputBadlyError(kFigureErrorCode, kFigureSource, __LINE__,
                         "CActorFigure::Serialize():加载 QBNormalAttack ( i = %d )时失败.\t\t\t\t\t\t\t\t\tm_dwID = "
                         "%u,\t\t\t\t\t\t\t\t\tm_szFileName = %s",
                         static_cast<int>(index), m_dwID, m_szFileName);
    Cleanup();
    return E_FAIL;
}

HRESULT CActorFigure::Load(CBXArchive& ar)
{
    DWORD version = 0, count = 0;
    ar >> version >> m_dwSkeletonID;
    if (!ReadCount(ar, count, kMaxSkinSets, "dwSkinSetIDCount")) return E_FAIL;
    ReadFigureIDs(ar, m_SkinSetIDs, count);
    if (!ReadCount(ar, count, kMaxActions, "dwActionIDCount")) return E_FAIL;
    ReadFigureIDs(ar, m_ActionIDs, count);
    if (!ReadCount(ar, count, kMaxDressPos, "dwDressPosNumber")) return E_FAIL;
    ReadDressPositions(ar, m_dwDefaultSkinSetID, count);
    ReadDressPositions(ar, m_dwViewSkinSetID, count);
    ar >> m_dwViewFaceID >> m_dwViewHairID;
    if (!ReadCount(ar, count, kMaxEquipment, "dwEquipmentSkinSetIDCount")) return E_FAIL;
    ReadFigureIDs(ar, m_EquipmentSkinSetIDs, count);

    if (!ReadCount(ar, count, kMaxAttacks, "dwNormalAttackCount")) return E_FAIL;
    if (count != m_NormalAttacks.size()) m_NormalAttacks.clear();
    for (DWORD i = 0; i < count; ++i)
    {
        if (i == m_NormalAttacks.size()) m_NormalAttacks.emplace_back();
        uint8_t present = 0;
        ar >> present;
        if (!present)
            m_NormalAttacks[i].reset();
        else if (FAILED(ReadAttack(ar, m_NormalAttacks, i, false)))
            return E_FAIL;
    }

    if (!ReadCount(ar, count, kMaxAttacks, "dwSkillAttackCount")) return E_FAIL;
    if (count != m_SkillAttacks.size())
    {
        m_SkillAttacks.clear();
        m_SkillAttacks.resize(count);
    }
    if (version >= 2)
    {
        if (count > 0)
        {
            DWORD listed = 0;
            if (!ReadCount(ar, listed, kMaxSkillSlotsListed, "dwAttackCount")) return E_FAIL;
            for (DWORD n = 0; n < listed; ++n)
            {
                DWORD index = 0;
                ar >> index;
                if (index >= count)
                {
                    OutputBadlyError(kFigureErrorCode, kFigureSource, __LINE__,
                                     "CActorFigure::Serialize():加载 SkillAttack ( i = %d )时失败（索引错误：Count=%d,"
                                     "index=%d）.m_dwID = %u,m_szFileName = %s",
                                     static_cast<int>(n), static_cast<int>(count), static_cast<int>(index), m_dwID,
                                     m_szFileName);
                    Cleanup();
                    return E_FAIL;
                }
                if (FAILED(ReadAttack(ar, m_SkillAttacks, index, true))) return E_FAIL;
            }
        }
    }
    else
    {
        for (DWORD i = 0; i < count; ++i)
        {
            uint8_t present = 0;
            ar >> present;
            if (!present)
                m_SkillAttacks[i].reset();
            else if (FAILED(ReadAttack(ar, m_SkillAttacks, i, true)))
                return E_FAIL;
        }
    }
    if (version >= 1) ar >> m_dwViewTrailXmlID;
    return S_OK;
}

HRESULT CActorFigure::Serialize(CBXArchive& ar, int bStoring)
{
    if (bStoring)
    {
        Store(ar);
        return S_OK;
    }
    if (!ar.IsLoading()) return E_FAIL;
    return Load(ar);
}

void CActorFigure::OnInitFromFileInMemory(const void* data, DWORD size)
{
    // Marked loaded whatever the reader gave: a broken figure stays as far as it was read
    // (a file that ends early included).
    ReadIdxLibItemFromMemory(*this, data, size,
                             [this](CBXArchive& ar)
                             {
                                 try
                                 {
                                     Serialize(ar, 0);
                                 }
                                 catch (const CBXArchiveException&)
                                 {
                                 }
                             });
}

void CActorFigure::OnUpdateToFile(const char* folder) const
{
    WriteIdxLibRecord(folder, m_szFileName, [this](CBXArchive& ar) { Store(ar); });
}

// ---- CActorFigureLib ----

CActorFigureLib* CActorFigureLib::s_pActorFigureLib = nullptr;

CActorFigureLib::CActorFigureLib()
{
    if (!s_pActorFigureLib) s_pActorFigureLib = this;
}

CActorFigureLib::~CActorFigureLib()
{
    if (s_pActorFigureLib == this) s_pActorFigureLib = nullptr;
    if (m_bMultiThreaded)
    {
        DeleteCriticalSection(&m_CritSec);
        m_bMultiThreaded = 0;
    }
    CleanUp();
}

HRESULT CActorFigureLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CActorFigure;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CActorFigureLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    if (!pItem) return;
    delete pItem;
    pItem = nullptr;
}

HRESULT CActorFigureLib::Load(const char* path, int a, int b, int c)
{
    const HRESULT hr = CIndexLib::Load(path, a, b, c, 0);
    if (g_CfgMirvane.m_Game.IsMultiThreadLoadAttackPlayer() && !m_bMultiThreaded)
    {
        InitializeCriticalSection(&m_CritSec);
        m_bMultiThreaded = 1;
    }
    return hr;
}

CActorFigure* CActorFigureLib::GetActorFigure(DWORD id) const
{
    return IdxLibGetItem<CActorFigure>(*this, id, nullptr);
}

CActorFigure* CActorFigureLib::GetActorFigureByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<CActorFigure>(*this, index, nullptr);
}

CActorFigure* CActorFigureLib::GetSafeActorFigure(DWORD id)
{
    if (m_bMultiThreaded) EnterCriticalSection(&m_CritSec);
    CActorFigure* figure = IdxLibGetSafeItem<CActorFigure>(*this, id, nullptr, EIdxLibRead::Checked);
    if (m_bMultiThreaded) LeaveCriticalSection(&m_CritSec);
    return figure;
}

CActorFigure* CActorFigureLib::GetSafeActorFigureByIndex(DWORD index)
{
    if (m_bMultiThreaded) EnterCriticalSection(&m_CritSec);
    CActorFigure* figure = IdxLibGetSafeItemByIndex<CActorFigure>(*this, index, nullptr, EIdxLibRead::Checked);
    if (m_bMultiThreaded) LeaveCriticalSection(&m_CritSec);
    return figure;
}
