// The room's monster master: its travel areas, special masters, macros and the need-recruit
// queue.

#include <new>

#include "base/log/ErrorReport.h"
#include "base/time/GameClock.h"
#include "rules/records/KVMonsterMaster.h"

namespace
{
constexpr DWORD kRoomMasterErrorCode = 0xE0010000u;

bool IsRoomMasterArea(int travelAreaID)
{
    return travelAreaID >= 0 && travelAreaID < CKvRoomMonsterMaster::TRAVEL_AREA_SLOTS;
}
}  // namespace

CKvRoomMonsterMaster::CKvRoomMonsterMaster(CKVRoom* room)
    : m_apTravelAreaMasters(TRAVEL_AREA_SLOTS, nullptr), m_pRoom(room)
{
}

CKvRoomMonsterMaster::~CKvRoomMonsterMaster()
{
    CleanUp();
    if (!m_Macros.empty()) CleanUpAllMacro();
}

CKVTAMonsterMaster* CKvRoomMonsterMaster::MakeTravelAreaMaster(int travelAreaID)
{
    if (travelAreaID < 0 || travelAreaID >= static_cast<int>(m_apTravelAreaMasters.size())) return nullptr;
    CKVTAMonsterMaster*& slot = m_apTravelAreaMasters[static_cast<size_t>(travelAreaID)];
    if (!slot)
    {
        slot = new (std::nothrow) CKVTAMonsterMaster(travelAreaID, this);
        if (slot) ++m_nNumTravelAreaMasters;
    }
    return slot;
}

CKVTAMonsterMaster* CKvRoomMonsterMaster::GetMonsterMaster(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(m_apTravelAreaMasters.size())) return nullptr;
    return m_apTravelAreaMasters[static_cast<size_t>(slot)];
}

const CKVTAMonsterMaster* CKvRoomMonsterMaster::GetMonsterMaster(int slot) const
{
    return const_cast<CKvRoomMonsterMaster*>(this)->GetMonsterMaster(slot);
}

CKVTAMonsterMaster* CKvRoomMonsterMaster::AreaOf(int travelAreaID)
{
    return IsRoomMasterArea(travelAreaID) ? GetMonsterMaster(travelAreaID) : nullptr;
}

HRESULT CKvRoomMonsterMaster::RegisterNeedRecruitMaster(CKVMonsterMaster* master)
{
    if (!master || master->GetCurNum() >= master->GetMaxNum()) return E_FAIL;
    m_NeedRecruit.push_back(master);
    return S_OK;
}

int CKvRoomMonsterMaster::CheckAndRecruitMonster(int budget, int respectDelay)
{
    if (m_NeedRecruit.empty()) return 0;
    CGameClock* clock = CGameClock::GetClock();
    const float now = clock ? clock->GetAppTime() : 0.0f;
    std::list<CKVMonsterMaster*> aside;
    int total = 0;
    if (budget > 0)
    {
        while (budget > 0 && !m_NeedRecruit.empty())
        {
            CKVMonsterMaster* master = m_NeedRecruit.front();
            m_NeedRecruit.pop_front();
            if (!master->IsDue(now))
            {
                aside.push_back(master);
                continue;
            }
            const int brought = master->RecruitMonster(m_pRoom, budget);
            if (brought <= 0) continue;
            total += brought;
            budget -= brought;
            if (master->GetCurNum() < master->GetMaxNum()) aside.push_back(master);
        }
        if (!m_NeedRecruit.empty())
        {
            // One sequence in the order the masters were made (stable for repeated entries).
            aside.splice(aside.end(), m_NeedRecruit);
            aside.sort([](const CKVMonsterMaster* a, const CKVMonsterMaster* b)
                       { return a->GetSequence() < b->GetSequence(); });
        }
    }
    else
    {
        while (!m_NeedRecruit.empty())
        {
            CKVMonsterMaster* master = m_NeedRecruit.front();
            m_NeedRecruit.pop_front();
            if (respectDelay && !master->IsDue(now))
            {
                aside.push_back(master);
                continue;
            }
            const int brought = master->RecruitMonster(m_pRoom, 0);
            if (brought <= 0) continue;
            total += brought;
            if (master->GetCurNum() < master->GetMaxNum()) aside.push_back(master);
        }
    }
    if (!aside.empty()) m_NeedRecruit.swap(aside);
    return total;
}

HRESULT CKvRoomMonsterMaster::AddSpecialMasterSettings(const char* type, float x, float y, float dir, float delay,
                                                       int enable, int onRadar, float randRange, int autoDisable)
{
    std::unique_ptr<CKVSSpecialMaster> special(new (std::nothrow) CKVSSpecialMaster);
    if (!special) return E_OUTOFMEMORY;
    special->Init(this, type, -1, 1, delay, enable, onRadar, dir, randRange, autoDisable, 0);
    special->SetPos(x, y);
    CKVSSpecialMaster* listed = special.get();
    m_Specials.push_back(std::move(special));
    if (enable) RegisterNeedRecruitMaster(listed);
    return S_OK;
}

HRESULT CKvRoomMonsterMaster::ResetSpecialMaster(const char* type, float x, float y, float, float, int enable, int,
                                                 float, int)
{
    if (!type) return S_OK;
    for (const auto& special : m_Specials)
    {
        if (!(special->TypeIndex() == type) || special->GetPosX() != x || special->GetPosZ() != y) continue;
        if (enable) RegisterNeedRecruitMaster(special.get());
        break;
    }
    return S_OK;
}

HRESULT CKvRoomMonsterMaster::AddMonsterMasterSettings(const CKVString& type, int travelAreaID, int count, float delay,
                                                       int enable, int onRadar, float dir, float randRange,
                                                       int autoDisable, int birthOnStartPoint)
{
    if (count <= 0 || !IsRoomMasterArea(travelAreaID)) return E_FAIL;
    CKVTAMonsterMaster* area = MakeTravelAreaMaster(travelAreaID);
    if (!area) return E_OUTOFMEMORY;
    return area->AddMonsterMasterSettings(type.c_str(), count, delay, enable, onRadar, dir, randRange, autoDisable,
                                          birthOnStartPoint);
}

HRESULT CKvRoomMonsterMaster::AddMonsterMasterSettingsByClearance(const char* type, int travelAreaID, float clearance,
                                                                  float delay, int enable, int onRadar, float dir,
                                                                  float randRange, int autoDisable)
{
    if (!IsRoomMasterArea(travelAreaID))
    {
        OutputError(kRoomMasterErrorCode, "KvRoomMonsterMaster", __LINE__, "种怪物失败[0]！nTravelAreaID<%d>",
                    travelAreaID);
        return E_FAIL;
    }
    if (m_apTravelAreaMasters.empty())
    {
        OutputError(kRoomMasterErrorCode, "KvRoomMonsterMaster", __LINE__, "种怪物失败[1]！m_apTravelAreaMasters为空");
        return E_FAIL;
    }
    CKVTAMonsterMaster* area = MakeTravelAreaMaster(travelAreaID);
    if (!area)
    {
        OutputError(kRoomMasterErrorCode, "KvRoomMonsterMaster", __LINE__,
                    "种怪物失败[2]！m_apTravelAreaMasters[nTravelAreaID]<%d>为空", travelAreaID);
        return E_OUTOFMEMORY;
    }
    return area->AddMonsterMasterSettings(type, clearance, delay, enable, onRadar, dir, randRange, autoDisable);
}

SKVMonsterMasterMacro* CKvRoomMonsterMaster::FindMacro(int macroID)
{
    for (const auto& macro : m_Macros)
        if (macro->nMacroID == macroID) return macro.get();
    return nullptr;
}

HRESULT CKvRoomMonsterMaster::DefineMonsterMasterSettingMacro(int macroID, const char* type, int count, float delay,
                                                              int enable, int onRadar, float dir, float randRange,
                                                              int autoDisable, int birthOnStartPoint)
{
    SKVMonsterMasterMacro* macro = FindMacro(macroID);
    if (!macro)
    {
        std::unique_ptr<SKVMonsterMasterMacro> made(new (std::nothrow) SKVMonsterMasterMacro);
        if (!made) return E_OUTOFMEMORY;
        made->nMacroID = macroID;
        macro = made.get();
        m_Macros.push_back(std::move(made));
    }
    return macro->AddMacroSet(type, count, delay, enable, onRadar, dir, randRange, autoDisable, birthOnStartPoint);
}

HRESULT CKvRoomMonsterMaster::AddMonsterMasterSettingsByMacro(int travelAreaID, int macroID)
{
    SKVMonsterMasterMacro* macro = FindMacro(macroID);
    if (!macro || !IsRoomMasterArea(travelAreaID)) return E_FAIL;
    CKVTAMonsterMaster* area = MakeTravelAreaMaster(travelAreaID);
    if (!area) return E_OUTOFMEMORY;
    return area->AddMonsterMasterSettingsByMacro(macro);
}

HRESULT CKvRoomMonsterMaster::SetMaxNum(int travelAreaID, const char* type, int n)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    return area ? area->SetMaxNum(type, n) : E_FAIL;
}

int CKvRoomMonsterMaster::GetMaxNum(int travelAreaID, const char* type)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    return area ? area->GetMaxNum(type) : 0;
}

int CKvRoomMonsterMaster::IsAutoDisable(int travelAreaID, const char* type)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    return area ? area->IsAutoDisable(type) : 0;
}

int CKvRoomMonsterMaster::IsEnable(int travelAreaID, const char* type)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    return area ? area->IsEnable(type) : 0;
}

HRESULT CKvRoomMonsterMaster::Enable(int travelAreaID, const char* type, int on, int atOnce)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    return area ? area->Enable(type, on, atOnce) : E_FAIL;
}

HRESULT CKvRoomMonsterMaster::EnableAllThisTraveAreaID(int travelAreaID, int on, int atOnce)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    if (!area) return E_FAIL;
    area->EnableAll(on, atOnce);
    return S_OK;
}

HRESULT CKvRoomMonsterMaster::SetAutoDisable(int travelAreaID, const char* type, int flag)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    CKVMonsterMaster* master = area ? area->FindMaster(type) : nullptr;
    if (!master) return E_FAIL;
    master->SetAutoDisable(flag);
    return S_OK;
}

HRESULT CKvRoomMonsterMaster::SetAllAutoDisableThisTraveAreaID(int travelAreaID, int flag)
{
    CKVTAMonsterMaster* area = AreaOf(travelAreaID);
    if (!area) return E_FAIL;
    area->SetAllAutoDisable(flag);
    return S_OK;
}

int CKvRoomMonsterMaster::TypeSwitch(const char* type, int on, int atOnce, bool enable)
{
    int found = 0;
    for (CKVTAMonsterMaster* area : m_apTravelAreaMasters)
        if (area) found += area->ForEachOfType(type, on, atOnce, enable);
    for (const auto& special : m_Specials)
    {
        if (!type || !(special->TypeIndex() == type)) continue;
        ++found;
        if (enable)
            special->Enable(on, atOnce);
        else
            special->SetAutoDisable(on);
    }
    return found;
}

HRESULT CKvRoomMonsterMaster::EnableAllThisType(const char* type, int on, int atOnce)
{
    return TypeSwitch(type, on, atOnce, true) > 0 ? S_OK : E_FAIL;
}

HRESULT CKvRoomMonsterMaster::SetAllAutoDisableThisType(const char* type, int flag)
{
    return TypeSwitch(type, flag, 0, false) > 0 ? S_OK : E_FAIL;
}

void CKvRoomMonsterMaster::EnableAll(int on, int atOnce)
{
    for (CKVTAMonsterMaster* area : m_apTravelAreaMasters)
        if (area) area->EnableAll(on, atOnce);
    for (const auto& special : m_Specials) special->Enable(on, atOnce);
}

void CKvRoomMonsterMaster::SetAllAutoDisable(int flag)
{
    for (CKVTAMonsterMaster* area : m_apTravelAreaMasters)
        if (area) area->SetAllAutoDisable(flag);
    for (const auto& special : m_Specials) special->SetAutoDisable(flag);
}

void CKvRoomMonsterMaster::CleanUp()
{
    m_NeedRecruit.clear();
    for (CKVTAMonsterMaster* area : m_apTravelAreaMasters) delete area;
    m_apTravelAreaMasters.clear();
    m_apTravelAreaMasters.shrink_to_fit();
    m_nNumTravelAreaMasters = 0;
    m_Specials.clear();
}

void CKvRoomMonsterMaster::CleanUpAllMacro()
{
    m_Macros.clear();
}
