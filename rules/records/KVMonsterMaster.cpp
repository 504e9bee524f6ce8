#include "rules/records/KVMonsterMaster.h"

#include <atomic>
#include <bit>
#include <new>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/records/TeamRecords.h"
#include "base/time/GameClock.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/RadarVipInfoList.h"

namespace
{
constexpr WORD kMasterMsgRadarInfo = 1006;
constexpr DWORD kMasterPlaceErrorCode = 0x50010002u;
constexpr DWORD kMasterWarningCode = 0x50010000u;
constexpr DWORD kMasterErrorCode = 0xE0010000u;

std::atomic<uint64_t> g_nMasterSequence{0};

float MasterClockNow()
{
    CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAppTime() : 0.0f;
}

bool IsMasterPersonKind(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

bool SameMasterType(const CKVMonsterMaster& master, const char* type)
{
    return type && master.TypeIndex() == type;
}
}  // namespace

CKVMonsterMaster::CKVMonsterMaster() : m_nSequence(++g_nMasterSequence) {}

int CKVMonsterMaster::Init(CKvRoomMonsterMaster* owner, const char* type, int travelAreaID, int maxNum, float delay,
                           int enable, int onRadar, float dir, float randRange, int autoDisable, int birthOnStartPoint)
{
    m_pRoomMaster = owner;
    m_strTypeIndex = type ? type : "";
    m_nTravelAreaID = travelAreaID;
    m_nMaxNum = maxNum < 0 ? 0 : maxNum;
    m_nCurNum = 0;
    m_fDelay = delay;
    m_bEnable = enable;
    m_bAllwaysOnRadar = onRadar;
    m_fDir = dir;
    m_fRandRange = randRange;
    m_bAutoDisable = autoDisable;
    m_bAllwaysBirthOnStartPoint = birthOnStartPoint;
    return 0;
}

HRESULT CKVMonsterMaster::SetMaxNum(int n)
{
    if (n < 1) return E_FAIL;
    m_nMaxNum = n;
    if (!m_pRoomMaster) return 1;
    if (m_bEnable && m_nCurNum < n) m_pRoomMaster->RegisterNeedRecruitMaster(this);
    return S_OK;
}

HRESULT CKVMonsterMaster::ReduceMonsterNumber()
{
    if (m_nCurNum < 1) return E_FAIL;
    --m_nCurNum;
    m_fAskTime = MasterClockNow();
    if (m_bEnable && m_pRoomMaster) return m_pRoomMaster->RegisterNeedRecruitMaster(this);
    return S_OK;
}

HRESULT CKVMonsterMaster::Enable(int on, int atOnce)
{
    if (!on)
    {
        m_bEnable = 0;
        return S_OK;
    }
    m_bEnable = on;
    if (!m_pRoomMaster) return 1;
    if (m_nCurNum < m_nMaxNum)
    {
        if (atOnce) m_fAskTime = MasterClockNow() - m_fDelay;
        m_pRoomMaster->RegisterNeedRecruitMaster(this);
    }
    return S_OK;
}

void CKVMonsterMaster::SetAutoDisable(int flag)
{
    m_bAutoDisable = flag;
    if (flag && m_nCurNum >= m_nMaxNum) m_bEnable = 0;
}

bool CKVMonsterMaster::IsDue(float now) const
{
    return m_fDelay <= 0.001f || now - m_fAskTime >= m_fDelay;
}

void CKVMonsterMaster::IncreaseMonsterMasterSettings(int count, float delay, int enable, int onRadar, float dir,
                                                     float randRange, int autoDisable, int birthOnStartPoint)
{
    m_nMaxNum += count;
    m_fDelay = delay;
    m_bEnable = enable;
    m_bAllwaysOnRadar = onRadar;
    m_fDir = dir;
    m_fRandRange = randRange;
    m_bAutoDisable = autoDisable;
    m_bAllwaysBirthOnStartPoint = birthOnStartPoint;
}

void CKVMonsterMaster::MarkRadar(CKVObject* monster, CKVRoom* room, const char* source) const
{
    if (!m_bAllwaysOnRadar)
    {
        monster->SetInt(104, 0);
        return;
    }
    monster->SetInt(104, 1);
    SRadarVipInfo info;
    info.nID = monster->ID();
    info.dwValue12 = 0xFFFFFFFFu;
    info.nValue16 = 0;
    int words[2];
    SetHostParamAddress(words, &info);
    SendHostMessage(kMasterMsgRadarInfo, words, 2);
    if (info.nID < 0)
    {
        OutputWarning(kMasterWarningCode, source, __LINE__, "Failed to Fill RadarVipInfo for a NPC(%s) in Scene(%s)",
                      m_strTypeIndex.c_str(), room->GetIndex());
        return;
    }
    if (CRadarVipInfoList* radar = room->GetRadarVipInfoList()) radar->AddTail(info);
}

int CKVMonsterMaster::RecruitMonster(CKVRoom* room, int limit)
{
    if (!m_bEnable || m_nMaxNum < 1) return 0;
    int brought = 0;
    while (m_nCurNum < m_nMaxNum)
    {
        CKVObject* monster =
            SetObjectInRoom(room, m_strTypeIndex.c_str(), m_nTravelAreaID, m_bAllwaysBirthOnStartPoint > 0 ? 0 : -1,
                            TruncToInt32(m_fDir), TruncToInt32(m_fRandRange), nullptr);
        if (!IsMasterPersonKind(monster))
        {
            OutputError(kMasterPlaceErrorCode, "KVMonsterMaster", __LINE__, "怪物没有刷出来<1>！Room<%s> 怪物<%s>！",
                        room ? room->GetIndex() : "", m_strTypeIndex.c_str());
            return 0;
        }
        monster->SetInt(27, 2);
        MarkRadar(monster, room, "KVMonsterMaster");
        static_cast<CKVPerson*>(monster)->SetRecruitMaster(this);
        ++brought;
        ++m_nCurNum;
        if (limit > 0 && brought >= limit) break;
    }
    if (m_bAutoDisable && m_nCurNum >= m_nMaxNum) m_bEnable = 0;
    return brought;
}

int CKVPointMonsterMaster::RecruitMonster(CKVRoom* room, int limit)
{
    if (!m_bEnable || m_nMaxNum < 1) return 0;
    int brought = 0;
    while (m_nCurNum < m_nMaxNum)
    {
        CKVObject* monster = SetObjectInRoom(room, m_strTypeIndex.c_str(), m_nTravelAreaID, m_nTravelIndex,
                                             TruncToInt32(m_fDir), TruncToInt32(m_fRandRange), nullptr);
        if (!IsMasterPersonKind(monster)) return 0;
        MarkRadar(monster, room, "KVPointMonsterMaster");
        monster->SetInt(27, 2);
        static_cast<CKVPerson*>(monster)->SetRecruitMaster(this);
        ++brought;
        ++m_nCurNum;
        if (limit > 0 && brought >= limit) break;
    }
    if (m_bAutoDisable && m_nCurNum >= m_nMaxNum) Enable(0, 0);
    return brought;
}

int CKVSSpecialMaster::RecruitMonster(CKVRoom* room, int)
{
    if (!m_bEnable || m_nMaxNum < 1) return 0;
    if (m_nMaxNum > 1) m_nMaxNum = 1;
    if (m_nCurNum >= m_nMaxNum) return 0;
    CKVObject* monster =
        SetObjectInRoomEx(room, m_strTypeIndex.c_str(), m_fPosX, m_fPosZ, m_fDir, m_fRandRange, -1, nullptr);
    if (!IsMasterPersonKind(monster)) return 0;
    MarkRadar(monster, room, "KVSSpecialMaster");
    monster->SetInt(27, 2);
    static_cast<CKVPerson*>(monster)->SetRecruitMaster(this);
    m_nCurNum = m_nMaxNum;
    if (m_bAutoDisable) Enable(0, 0);
    return 1;
}

int SKVMonsterMasterMacro::AddMacroSet(const char* type, int count, float delay, int enable, int onRadar, float dir,
                                       float randRange, int autoDisable, int birthOnStartPoint)
{
    if (SKVMonsterMasterSubSet* subSet = GetSubSet(type))
    {
        subSet->nCount += count;
        return 0;
    }
    SKVMonsterMasterSubSet subSet;
    subSet.nCount = count;
    subSet.strTypeIndex = type ? type : "";
    subSet.fDelay = delay;
    subSet.bEnable = enable;
    subSet.bAllwaysOnRadar = onRadar;
    subSet.fDir = dir;
    subSet.fRandRange = randRange;
    subSet.bAutoDisable = autoDisable;
    subSet.bAllwaysBirthOnStartPoint = birthOnStartPoint;
    SubSets.push_back(subSet);
    return 1;
}

SKVMonsterMasterSubSet* SKVMonsterMasterMacro::GetSubSet(const char* type)
{
    if (!type) return nullptr;
    for (SKVMonsterMasterSubSet& subSet : SubSets)
        if (subSet.strTypeIndex == type) return &subSet;
    return nullptr;
}

// ---- travel-area masters ----

CKVTAMonsterMaster::CKVTAMonsterMaster(int travelAreaID, CKvRoomMonsterMaster* owner)
    : m_nTravelAreaID(travelAreaID), m_pRoomMaster(owner)
{
    CKVRoom* room = owner ? owner->GetRoom() : nullptr;
    if (gpKVCmdCentral && room)
    {
        int params[4];
        params[0] = room->GetInt(1);
        params[1] = travelAreaID;
        SetHostParamAddress(&params[2], &m_fAcreage);
        gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, MSG_ASK_AREA_VALUE, params, 4, nullptr, -1);
    }
    if (!(m_fAcreage >= 0.0f)) m_fAcreage = -1.0f;  // NaN too
    if (m_fAcreage > 1048576.0f) m_fAcreage = 1048576.0f;
}

CKVTAMonsterMaster::~CKVTAMonsterMaster()
{
    CleanUp();
}

HRESULT CKVTAMonsterMaster::AddMonsterMasterSettings(const char* type, int count, float delay, int enable, int onRadar,
                                                     float dir, float randRange, int autoDisable, int birthOnStartPoint)
{
    if (CKVMonsterMaster* master = FindMaster(type))
    {
        master->IncreaseMonsterMasterSettings(count, delay, enable, onRadar, dir, randRange, autoDisable,
                                              birthOnStartPoint);
        if (enable && m_pRoomMaster) m_pRoomMaster->RegisterNeedRecruitMaster(master);
        return S_OK;
    }
    std::unique_ptr<CKVMonsterMaster> master(new (std::nothrow) CKVMonsterMaster);
    if (!master) return E_OUTOFMEMORY;
    master->Init(m_pRoomMaster, type, m_nTravelAreaID, 0, delay, enable, onRadar, dir, randRange, autoDisable,
                 birthOnStartPoint);
    master->IncreaseMonsterMasterSettings(count, delay, enable, onRadar, dir, randRange, autoDisable,
                                          birthOnStartPoint);
    CKVMonsterMaster* listed = master.get();
    m_Masters.push_back(std::move(master));
    if (enable && m_pRoomMaster) m_pRoomMaster->RegisterNeedRecruitMaster(listed);
    return 1;
}

HRESULT CKVTAMonsterMaster::AddMonsterMasterSettings(const char* type, float clearance, float delay, int enable,
                                                     int onRadar, float dir, float randRange, int autoDisable)
{
    if (!(clearance > 0.0f))
    {
        OutputError(kMasterErrorCode, "KVTAMonsterMaster", __LINE__, "种怪物失败[3]！fClearance<%d>",
                    TruncToInt32(clearance));
        return E_FAIL;
    }
    if (!gpKVCmdCentral)
    {
        OutputError(kMasterErrorCode, "KVTAMonsterMaster", __LINE__, "种怪物失败[4]！GetKVCmdCentral()");
        return E_FAIL;
    }
    CKVRoom* room = m_pRoomMaster ? m_pRoomMaster->GetRoom() : nullptr;
    HRESULT result = E_FAIL;
    const char* text = type ? type : "";
    // Addresses take two words each, low half first.
    int words[15] = {};
    words[0] = room ? room->GetInt(1) : -1;
    words[1] = m_nTravelAreaID;
    words[2] = std::bit_cast<int>(clearance);
    SetHostParamAddress(&words[3], this);
    SetHostParamAddress(&words[5], text);
    SetHostParamAddress(&words[7], &result);
    words[9] = std::bit_cast<int>(delay);
    words[10] = enable;
    words[11] = onRadar;
    words[12] = std::bit_cast<int>(dir);
    words[13] = std::bit_cast<int>(randRange);
    words[14] = autoDisable;
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, MSG_FILL_POINT_MASTERS, words, 15, nullptr, -1);
    if (result < 0)
        OutputError(kMasterErrorCode, "KVTAMonsterMaster", __LINE__, "种怪物失败[5]！FAILED(hr)<%d>",
                    static_cast<int>(result));
    return result;
}

HRESULT CKVTAMonsterMaster::CreatePointMaster(const char* type, CKVPointMonsterMaster** out, float delay, int enable,
                                              int onRadar, float dir, float randRange, int autoDisable)
{
    if (!m_pRoomMaster || !out) return E_FAIL;
    auto* master = new (std::nothrow) CKVPointMonsterMaster;
    if (!master) return E_OUTOFMEMORY;
    master->Init(m_pRoomMaster, type, m_nTravelAreaID, 1, delay, enable, onRadar, dir, randRange, autoDisable, 0);
    *out = master;
    return S_OK;
}

HRESULT CKVTAMonsterMaster::AttachPointMaster(CKVPointMonsterMaster* master)
{
    if (!m_pRoomMaster || !master) return E_FAIL;
    const int maxNum = master->GetMaxNum();
    if (maxNum > gFormulaParaSet.SameNPCMaxNumError)
    {
        OutputError(kMasterErrorCode, "KVTAMonsterMaster", __LINE__,
                    "同种怪物种的太多！超过最大限制！种怪失败！怪物名称<%s>数量<%d>", master->GetTypeIndex(), maxNum);
        return E_FAIL;
    }
    if (maxNum > gFormulaParaSet.SameNPCMaxNumWarning)
        OutputWarning(kMasterWarningCode, "KVTAMonsterMaster", __LINE__,
                      "同种怪物种的太多！超过最大限制！怪物名称<%s>数量<%d>", master->GetTypeIndex(), maxNum);
    m_Masters.emplace_back(master);
    return m_pRoomMaster->RegisterNeedRecruitMaster(master);
}

HRESULT CKVTAMonsterMaster::AddMonsterMasterSettingsByMacro(const SKVMonsterMasterMacro* macro)
{
    HRESULT result = S_OK;
    if (!macro) return E_FAIL;
    for (const SKVMonsterMasterSubSet& s : macro->SubSets)
        result = AddMonsterMasterSettings(s.strTypeIndex.c_str(), s.nCount, s.fDelay, s.bEnable, s.bAllwaysOnRadar,
                                          s.fDir, s.fRandRange, s.bAutoDisable, s.bAllwaysBirthOnStartPoint);
    return result;
}

CKVMonsterMaster* CKVTAMonsterMaster::FindMaster(const char* type)
{
    if (!type) return nullptr;
    for (const auto& master : m_Masters)
        if (SameMasterType(*master, type)) return master.get();
    return nullptr;
}

int CKVTAMonsterMaster::GetMaxNum(const char* type)
{
    CKVMonsterMaster* master = FindMaster(type);
    return master ? master->GetMaxNum() : 0;
}

int CKVTAMonsterMaster::IsAutoDisable(const char* type)
{
    CKVMonsterMaster* master = FindMaster(type);
    return master ? master->IsAutoDisable() : 0;
}

int CKVTAMonsterMaster::IsEnable(const char* type)
{
    CKVMonsterMaster* master = FindMaster(type);
    return master ? master->IsEnable() : 0;
}

HRESULT CKVTAMonsterMaster::SetMaxNum(const char* type, int n)
{
    CKVMonsterMaster* master = FindMaster(type);
    return master ? master->SetMaxNum(n) : E_FAIL;
}

HRESULT CKVTAMonsterMaster::SetAutoDisable(const char* type, int flag)
{
    CKVMonsterMaster* master = FindMaster(type);
    if (!master) return E_FAIL;
    master->SetAutoDisable(flag);
    return 1;
}

HRESULT CKVTAMonsterMaster::Enable(const char* type, int on, int atOnce)
{
    CKVMonsterMaster* master = FindMaster(type);
    return master ? master->Enable(on, atOnce) : E_FAIL;
}

void CKVTAMonsterMaster::SetAllAutoDisable(int flag)
{
    for (const auto& master : m_Masters) master->SetAutoDisable(flag);
}

void CKVTAMonsterMaster::EnableAll(int on, int atOnce)
{
    for (const auto& master : m_Masters) master->Enable(on, atOnce);
}

int CKVTAMonsterMaster::ForEachOfType(const char* type, int on, int atOnce, bool enable)
{
    int found = 0;
    for (const auto& master : m_Masters)
    {
        if (!SameMasterType(*master, type)) continue;
        ++found;
        if (enable)
            master->Enable(on, atOnce);
        else
            master->SetAutoDisable(on);
    }
    return found;
}

void CKVTAMonsterMaster::CleanUp()
{
    m_Masters.clear();
}
