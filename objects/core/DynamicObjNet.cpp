// The dynamic object on the wire: its properties and update command kind 1, the server's
// notify list, NPC waking and the scene zones.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/math/TruncToInt.h"
#include "base/time/ServerBase.h"
#include "objects/battle/Soldier.h"
#include "objects/core/DynamicObj.h"
#include "objects/net/SendInfoCmd.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/records/RuleHelpers.h"
#include "system/actor/BaseBrain.h"
#include "system/command/CRIDTable.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysMessage.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"

namespace
{
constexpr int kDynamicPropIDs[] = {23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 37, 39, 38, 160};
constexpr WORD kDropObjMessage = 12124;
constexpr int kRulesPersonKind = 102;
constexpr int kRulesPlayerKind = 103;
constexpr float kNotifyWatchPeriod = 2.0f;
constexpr float kNPCActivePeriod = 2.0f;

CSceneObj* NotifySceneObj(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetSafeCmdReceiver(crid));
}

const CKVPlayer* ReadyRulesPlayer(const CSceneObj* obj)
{
    const CKVObject* rules = obj ? obj->GetKVObject() : nullptr;
    if (!rules || rules->GetType() != kRulesPlayerKind) return nullptr;
    return static_cast<const CKVPlayer*>(rules);
}

// A rules person or player whose attribute 127 is 0.
bool IsWakingRules(const CKVObject* rules)
{
    return rules && (rules->GetType() == kRulesPersonKind || rules->GetType() == kRulesPlayerKind) &&
           rules->GetInt(127) == 0;
}

template <class T>
T ReadDynamicProp(const SNetUpdatePropHeader* header)
{
    T v{};
    header->ReadData(&v, sizeof(T));
    return v;
}

template <class T>
void WriteDynamicProp(SNetUpdatePropInfo* info, T v)
{
    info->SetPropA(&v, static_cast<int>(sizeof(T)));
}

// A speed from the sum of two attributes scaled by attribute 106, at least 1 before the
// formula; 3.0 under effect switch 0.
float DynamicSpeedOf(const CKVObject* rules, int attribA, int attribB)
{
    const auto* person = dynamic_cast<const CKVPerson*>(rules);
    if (person && person->GetEffectSwitchStatus(0) == 1) return 3.0f;
    const float scaled = static_cast<float>(rules->GetInt(attribA) + rules->GetInt(attribB)) * rules->GetFloat(106);
    int level = TruncToInt32(scaled);
    if (level < 1) level = 1;
    return KVF_Attrib_Calc_MoveSpeed(level);
}

void ShowHungerMessage(float received, float previous)
{
    CPlayerData* data = CPlayerData::s_pPlayerData;
    if (!data) return;
    const int now = TruncToInt32(received);
    const int before = TruncToInt32(previous);
    data->SetHunger(received);
    DWORD text = 0;
    if (now <= 5)
        text = 10315;
    else if (now >= 7 && now <= 9 && before < now)
        text = 10317;
    else if (now >= 10 && before < now)
        text = 10316;
    if (text) data->SetRollMessage(-1, Quillet_GetStringW(text));
}
}  // namespace

// --- properties

void CDynamicObj::InitChangePropArray()
{
    CColumnObj::InitChangePropArray();
    for (int id : kDynamicPropIDs) AddProp(id);
}

int CDynamicObj::FillPropValue(SNetUpdatePropInfo* info)
{
    CColumnObj::FillPropValue(info);
    if (!info) return 1;
    CKVObject* rules = GetKVObject();
    const int id = info->m_wPropID;
    switch (id)
    {
        case 23:
        case 24:
            if (rules) WriteDynamicProp(info, m_Pedestal.m_fSpeed1 = DynamicSpeedOf(rules, 79, 11));
            break;
        case 25:
        case 26:
            if (rules) WriteDynamicProp(info, m_Pedestal.m_fSpeed0 = DynamicSpeedOf(rules, 80, 46));
            break;
        case 27:
            if (rules)
            {
                m_Pedestal.SetMoveModeByEnumMoveMode(rules->GetInt(45));
                WriteDynamicProp(info, m_Pedestal.m_byMoveMode);
            }
            break;
        case 28:
        case 29:
            if (rules)
            {
                const float scaled = static_cast<float>(rules->GetInt(81) + rules->GetInt(47)) * rules->GetFloat(106);
                WriteDynamicProp(info, m_Pedestal.m_fTurnSpeed = KVF_Attrib_Calc_TurnSpeed(TruncToInt32(scaled)));
            }
            break;
        case 30:
        case 31:
        case 32:
        case 33:
        {
            const int attrib[] = {48, 49, 89, 51};
            WriteDynamicProp(info, rules ? rules->GetFloat(attrib[id - 30]) : 0.0f);
            break;
        }
        case 34:
        case 37:
        case 38:
        case 39:
        case 160:
        {
            const int attrib = id == 34 ? 50 : id == 37 ? 55 : id == 38 ? 56 : id == 39 ? 57 : 112;
            const uint8_t value = rules ? static_cast<uint8_t>(rules->GetInt(attrib)) : 0;
            WriteDynamicProp(info, value);
            if (id == 34)
            {
                SetPlayerRunning(value);
            }
            else if (id == 37)
            {
                SetTired(value);
                SetPlayerRunning(m_bPlayerRunning);
            }
            else if (id == 38)
            {
                SetKeepAction(value);
            }
            else if (id == 39)
            {
                SetTalking(value);
            }
            else
            {
                SetHide(value);
            }
            break;
        }
        default:
            break;
    }
    return 1;
}

int CDynamicObj::ReceivePropValue(const SNetUpdatePropHeader* header)
{
    if (header && header->m_wPropID == 1)
    {
        // A position that is not finite never reaches the object.
        float pos[3] = {};
        header->ReadData(pos, sizeof(pos));
        if (!std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])) return 1;
    }
    CColumnObj::ReceivePropValue(header);
    if (!header || IsServer()) return 1;
    const int id = header->m_wPropID;
    CPlayerData* data = CPlayerData::s_pPlayerData;
    switch (id)
    {
        case 23:
        case 24:
        case 25:
        case 26:
        case 28:
        case 29:
        {
            const float v = ReadDynamicProp<float>(header);
            if (!std::isfinite(v)) break;
            if (id <= 24)
                m_Pedestal.m_fSpeed1 = v;
            else if (id <= 26)
                m_Pedestal.m_fSpeed0 = v;
            else
                m_Pedestal.m_fTurnSpeed = v;
            break;
        }
        case 27:
            m_Pedestal.m_byMoveMode = ReadDynamicProp<uint8_t>(header);
            break;
        case 30:
            if (data) data->SetStamina(ReadDynamicProp<float>(header));
            break;
        case 31:
            if (data) data->SetStaminaMax(ReadDynamicProp<float>(header));
            break;
        case 32:
            if (data) data->SetStaminaMax0(ReadDynamicProp<float>(header));
            break;
        case 33:
            if (data) ShowHungerMessage(ReadDynamicProp<float>(header), data->GetHunger());
            break;
        case 34:
            SetPlayerRunning(ReadDynamicProp<uint8_t>(header));
            break;
        case 37:
            SetTired(ReadDynamicProp<uint8_t>(header));
            SetPlayerRunning(m_bPlayerRunning);
            break;
        case 38:
            SetKeepAction(ReadDynamicProp<uint8_t>(header));
            break;
        case 39:
            SetTalking(ReadDynamicProp<uint8_t>(header));
            break;
        case 160:
            SetHide(ReadDynamicProp<uint8_t>(header));
            break;
        default:
            break;
    }
    return 1;
}

HRESULT CDynamicObj::ServerFillUpdateCmd(WORD cmdID, void* data, WORD* size)
{
    if (cmdID != 1) return CColumnObj::ServerFillUpdateCmd(cmdID, data, size);
    if (!data || !size) return E_FAIL;
    CSetDirInfo info;
    info.m_fX = m_vPos.x;
    info.m_fZ = m_vPos.z;
    info.m_fDir = m_fDir;
    const int saved = info.SaveToBuffer(data, *size);
    if (saved < 0) return E_FAIL;
    *size = static_cast<WORD>(saved);
    return 0;
}

HRESULT CDynamicObj::ClientReceiveUpdateCmd(WORD cmdID, const void* data, WORD size)
{
    if (cmdID != 1) return CColumnObj::ClientReceiveUpdateCmd(cmdID, data, size);
    CSetDirInfo info;
    // A record that does not load (short, or a place that is not finite) moves nothing.
    if (info.LoadFromBuffer(data, size) < 0) return 0;
    SetDir(info.m_fDir, 1);
    return 0;
}

// --- the notify list (server)

bool CDynamicObj::NotifyDistSq(const CSceneObj* player, float& distSq) const
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    if (!soldier) return false;
    if (gFormulaParaSet.IsEnableUpdateChaCenterMove())
        distSq = GetDistSq2D(soldier->GetMovingCenterX(), soldier->GetMovingCenterZ());
    else
        distSq = GetDistSq2D(player->GetPos());
    return true;
}

void CDynamicObj::SendDropToPlayer(const CSceneObj* player) const
{
    const DWORD crid = GetCRID();
    SendMessageToClient(player->GetCharacterID(), kDropObjMessage, 0, 0, 0, &crid, 4);
}

HRESULT CDynamicObj::AddNotifyPlayer(DWORD crid)
{
    if (!IsServer()) return E_FAIL;
    CSceneObj* playerObj = NotifySceneObj(crid);
    auto* player = dynamic_cast<CSoldier*>(playerObj);
    float dist = 0.0f;
    if (!player || !player->IsPlayerObj() || !NotifyDistSq(player, dist) || dist > player->GetUpdateChaRangeSq())
        return E_FAIL;

    const SFormulaParameter& limits = gFormulaParaSet;
    const float nearSq = player->GetUpdateChaRangeHalfSq();
    bool full = false;
    if (limits.IsClientBeNotifiedCountLimited())
    {
        const int n = limits.MaxClientBeNotifiedCount;
        const int count = player->GetInNotifyListCount();
        if (count > n || (count > 2 * n / 3 && dist > nearSq)) full = true;
    }
    const int listed = static_cast<int>(m_listNotifyPlayer.size());
    if (!IsPlayerObj())
    {
        if (limits.IsNPCNotifyListLengthLimited() && static_cast<DWORD>(listed) > limits.MaxNPCNotifyListLength)
            full = true;
    }
    else if (limits.IsPlayerNotifyListLengthLimited())
    {
        const int p = static_cast<int>(limits.MaxPlayerNotifyListLength);
        if (listed > p || (listed > 2 * p / 3 && dist > nearSq)) full = true;
    }

    const CKVPlayer* rules = ReadyRulesPlayer(player);
    if (!rules || !rules->IsClientReady()) return E_FAIL;

    bool haveFarthest = false;
    size_t farthest = 0;
    float farthestDist = dist;
    for (size_t i = 0; i < m_listNotifyPlayer.size();)
    {
        SNotifyPlayer& entry = m_listNotifyPlayer[i];
        if (entry.m_dwPlayerID == crid)
        {
            if (player->GetChangeSceneTime() > entry.m_fTime)
            {
                // The player counts this list no more.
                player->OnBeRemoveFromNotifyList(this);
                m_listNotifyPlayer.erase(m_listNotifyPlayer.begin() + static_cast<long>(i));
            }
            else
            {
                entry.m_fTime = GetClockAppTime();
            }
            return 1;
        }
        auto* other = dynamic_cast<CSoldier*>(NotifySceneObj(entry.m_dwPlayerID));
        float otherDist = 0.0f;
        if (other && other->IsPlayerObj() && NotifyDistSq(other, otherDist) && otherDist > other->GetUpdateChaRangeSq())
        {
            full = false;
            other->OnBeRemoveFromNotifyList(this);
            SendDropToPlayer(other);
            // Only entries before this one were remembered: their places stay.
            m_listNotifyPlayer.erase(m_listNotifyPlayer.begin() + static_cast<long>(i));
            continue;
        }
        if (full && other && otherDist > farthestDist)
        {
            haveFarthest = true;
            farthest = i;
            farthestDist = otherDist;
        }
        ++i;
    }
    if (!m_listNotifyPlayer.empty() && full)
    {
        if (!haveFarthest) return E_FAIL;
        auto* dropped = dynamic_cast<CSoldier*>(NotifySceneObj(m_listNotifyPlayer[farthest].m_dwPlayerID));
        if (dropped)
        {
            dropped->OnBeRemoveFromNotifyList(this);
            SendDropToPlayer(dropped);
        }
        m_listNotifyPlayer.erase(m_listNotifyPlayer.begin() + static_cast<long>(farthest));
    }
    m_listNotifyPlayer.push_back(SNotifyPlayer(crid, GetClockAppTime()));
    player->OnBeAddToNotifyList(this);
    player->OnChaEnterUpdateRange(GetCRID(), IsBarelyCreated());
    return 0;
}

void CDynamicObj::UpdateNotifyPlayerList()
{
    if (!IsServer() || GetCRType() != 0 || m_listNotifyPlayer.empty()) return;
    for (size_t i = 0; i < m_listNotifyPlayer.size();)
    {
        const DWORD crid = m_listNotifyPlayer[i].m_dwPlayerID;
        if (crid == GetCRID())
        {
            ++i;
            continue;
        }
        CSceneObj* obj = NotifySceneObj(crid);
        auto* player = dynamic_cast<CSoldier*>(obj);
        float dist = 0.0f;
        const bool inRange = player && NotifyDistSq(player, dist) && dist <= player->GetUpdateChaRangeSq();
        if (obj && obj->IsPlayerObj() && inRange)
        {
            ++i;
            continue;
        }
        if (player && player->IsPlayerObj())
        {
            SendDropToPlayer(player);
            player->OnBeRemoveFromNotifyList(this);
        }
        m_listNotifyPlayer.erase(m_listNotifyPlayer.begin() + static_cast<long>(i));
    }
}

void CDynamicObj::CleanUpNotifyPlayerList()
{
    for (const SNotifyPlayer& entry : m_listNotifyPlayer)
    {
        if (entry.m_dwPlayerID == GetCRID()) continue;
        CSceneObj* obj = NotifySceneObj(entry.m_dwPlayerID);
        if (!obj) continue;
        if (!IsDead()) SendDropToPlayer(obj);
        // A dead object's list lets go of its players too.
        if (auto* player = dynamic_cast<CSoldier*>(obj); player && player->IsPlayerObj())
            player->OnBeRemoveFromNotifyList(this);
    }
    m_listNotifyPlayer.clear();
}

void CDynamicObj::OnChaEnterUpdateRange(DWORD crid, int barelyCreated)
{
    const CKVPlayer* rules = ReadyRulesPlayer(this);
    if (!IsServer() || !rules || !rules->IsClientReady()) return;
    if (barelyCreated)
        SendCreateObjMessageToClient(crid, GetCharacterID());
    else
        SendActiveObjMessageToClient(crid, GetCharacterID(), GetCRID());
}

void CDynamicObj::NotifyListLogic()
{
    if (!IsServer()) return;
    IServerBase* server = IServerBase::GetServer();
    if (server && server->GetFastLogicRef() % 16u == m_dwLogicSlot) UpdateNotifyPlayerList();

    CKVObject* rules = GetKVObject();
    m_fWatchTimer -= GetClockLogicElapsedTime();
    if (m_fWatchTimer <= 0.0f && !m_listNotifyPlayer.empty() && rules && rules->GetInt(103) == 1)
    {
        for (const SNotifyPlayer& entry : m_listNotifyPlayer)
        {
            CSceneObj* obj = NotifySceneObj(entry.m_dwPlayerID);
            if (CKVObject* watcher = obj ? obj->GetKVObject() : nullptr)
                rules->OnWatch(watcher, GetDistSq2D(obj->GetPos()));
        }
        m_fWatchTimer = kNotifyWatchPeriod;
    }

    if (GetCRType() == 0 && (IsPlayerObj() || IsWakingRules(rules)) &&
        GetClockAppTime() - m_fLastActiveNPCTime > kNPCActivePeriod)
        ActiveNPCInRange();
}

void CDynamicObj::ActiveNPCInRange()
{
    if (!IsServer()) return;
    m_fLastActiveNPCTime = GetClockAppTime();
    CGameMap* map = GetGameMap();
    CScene* scene = GetScene();
    if (!map || !scene) return;
    if (std::fabs(m_vPos.x) <= 0.01f && std::fabs(m_vPos.y) <= 0.01f && std::fabs(m_vPos.z) <= 0.01f) return;

    const bool wake = IsWakingRules(GetKVObject());
    const auto* soldier = dynamic_cast<const CSoldier*>(this);
    const bool player = IsPlayerObj() && soldier;
    const float range = player ? soldier->GetUpdateChaRange() : gFormulaParaSet.m_fNPCActiveRange;
    const SMapData& data = map->GetData();
    if (!data.m_dwBlockCols || !data.m_dwBlockRows || !std::isfinite(range)) return;
    const auto blockOf = [](float v, DWORD count)
    {
        int b = FloorToInt(v * 0.25f);
        if (b < 0) b = 0;
        if (b >= static_cast<int>(count)) b = static_cast<int>(count) - 1;
        return b;
    };
    const int bx0 = blockOf(m_vPos.x - range, data.m_dwBlockCols);
    const int bx1 = blockOf(m_vPos.x + range, data.m_dwBlockCols);
    const int bz0 = blockOf(m_vPos.z - range, data.m_dwBlockRows);
    const int bz1 = blockOf(m_vPos.z + range, data.m_dwBlockRows);
    const DWORD self = GetCRID();
    std::vector<DWORD> crids;
    for (int bz = bz0; bz <= bz1; ++bz)
        for (int bx = bx0; bx <= bx1; ++bx)
        {
            CMapBlock* block = map->GetBlock(map->GetMBIDByMBxMBz(bx, bz));
            if (!block) continue;
            // Waking moves objects between the block's lists: take their ids first.
            crids.clear();
            for (CSceneObj* obj : block->GetInactiveNPCChain())
                if (obj) crids.push_back(obj->GetCRID());
            for (DWORD crid : crids)
            {
                CSceneObj* obj = NotifySceneObj(crid);
                if (!obj) continue;
                const bool woken = player ? obj->AddNotifyPlayer(self) >= 0 : wake;
                if (woken) scene->ActiveObj(crid, 1);
            }
            if (!player) continue;
            crids.clear();
            for (CSceneObj* obj : block->GetObjChain())
                if (obj && obj->IsActived() && obj->GetCRType() == 0) crids.push_back(obj->GetCRID());
            for (DWORD crid : crids)
                if (CSceneObj* obj = NotifySceneObj(crid)) obj->AddNotifyPlayer(self);
        }
}

// --- scene zones

const scene::SSceneZone* CDynamicObj::GetSceneZoneRecord() const
{
    return m_pSceneZone;
}

void CDynamicObj::UpdateSceneZone()
{
    // The server merges into a record of its own and copies it into the rules person's; the
    // two records share their layout (flags, the bit-9 pair, the bit-10 value, eight values).
    auto* person = IsServer() ? dynamic_cast<CKVPerson*>(GetKVObject()) : nullptr;
    if (IsServer() && !person)
    {
        m_listSceneZone.clear();
        return;
    }
    if (!m_pSceneZone) m_pSceneZone = new SSceneZoneEx;
    SSceneZoneEx& record = *m_pSceneZone;
    record.Reset();
    std::vector<SSceneZoneEx*> old;
    old.swap(m_listSceneZone);
    std::vector<SSceneZoneEx*> entered;
    CSceneZoneMng* zones = GetScene() ? GetScene()->GetZoneMng() : nullptr;
    bool pairTaken = false;
    if (zones)
    {
        for (SSceneZoneEx* zone = zones->FindFirstZoneByPos(m_vPos.x, m_vPos.z); zone;
             zone = zones->FindNextZoneByPos())
        {
            record.m_dwAttrib |= zone->m_dwAttrib;
            if ((zone->m_dwAttrib & 0x200u) && !pairTaken)
            {
                record.m_dwValueA = zone->m_dwValueA;
                record.m_dwValueB = zone->m_dwValueB;
                pairTaken = true;
            }
            if (zone->m_dwAttrib & 0x400u) record.m_dwValueC = zone->m_dwValueC;
            for (int bit = 0; bit < scene::SSceneZone::kNumValues; ++bit)
                if (zone->m_dwAttrib & (0x10000u << bit)) record.m_nValues[bit] += zone->m_nValues[bit];
            m_listSceneZone.push_back(zone);
            auto it = std::find(old.begin(), old.end(), zone);
            if (it != old.end())
                old.erase(it);
            else
                entered.push_back(zone);
        }
    }
    if (person)
    {
        SSceneZone& rulesZone = person->GetSceneZone();
        rulesZone.Clear();
        rulesZone.dwZoneFlags = record.m_dwAttrib;
        rulesZone.nValue1 = static_cast<int32_t>(record.m_dwValueA);
        rulesZone.nValue2 = static_cast<int32_t>(record.m_dwValueB);
        rulesZone.nValue3 = static_cast<int32_t>(record.m_dwValueC);
        static_assert(sizeof(rulesZone.byReserved) == sizeof(record.m_nValues));
        std::memcpy(rulesZone.byReserved, record.m_nValues, sizeof(record.m_nValues));
    }
    if (!old.empty()) OnLevelSceneZone(old);
    if (!entered.empty()) OnEnterSceneZone(entered);
}

namespace
{
// The scene's zone-event receiver with the ids of up to 32 zones, the rest -1 (server, with a
// rules object).
void ReportSceneZones(CDynamicObj& obj, const std::vector<SSceneZoneEx*>& zones, bool enter)
{
    CScene* scene = obj.GetScene();
    CKVObject* rules = obj.GetKVObject();
    ISceneZoneEventReceiver* receiver = scene ? scene->GetZoneEventReceiver() : nullptr;
    if (!rules || !receiver) return;
    DWORD ids[ISceneZoneEventReceiver::kMaxZoneIDs];
    for (int i = 0; i < ISceneZoneEventReceiver::kMaxZoneIDs; ++i)
        ids[i] = i < static_cast<int>(zones.size()) ? zones[static_cast<size_t>(i)]->m_dwID : 0xFFFFFFFFu;
    if (enter)
        receiver->OnEnterSceneZone(scene->GetSceneID(), rules, ids);
    else
        receiver->OnLeaveSceneZone(scene->GetSceneID(), rules, ids);
}
}  // namespace

void CDynamicObj::OnEnterSceneZone(const std::vector<SSceneZoneEx*>& zones)
{
    if (!IsServer()) return;
    const CKVPlayer* rules = ReadyRulesPlayer(this);
    // A player whose client is not ready yet reports no entries; it enters them again later.
    if (rules && !rules->IsClientHaveReady())
    {
        m_listSceneZone.clear();
        return;
    }
    ReportSceneZones(*this, zones, true);
}

void CDynamicObj::OnLevelSceneZone(const std::vector<SSceneZoneEx*>& zones)
{
    if (IsServer()) ReportSceneZones(*this, zones, false);
}

void CDynamicObj::OnAttachToScene()
{
    CColumnObj::OnAttachToScene();
    if (GetCurrentMU())
    {
        DecideIsVisible();
        SetCheckPos(1);
    }
    m_listSceneZone.clear();
    if (m_pSceneZone) m_pSceneZone->Reset();
    UpdateSceneZone();
    if (!IsServer()) return;
    if (IsPlayerObj() || IsWakingRules(GetKVObject())) ActiveNPCInRange();
    if (IsBattleUnit())
    {
        SAIEvent event(6);
        OnAIEvent(&event);
    }
}

void CDynamicObj::OnDetachFromScene()
{
    if (IsServer()) CleanUpNotifyPlayerList();
    UpdateSceneZone();
    m_listSceneZone.clear();
    if (m_pSceneZone) m_pSceneZone->Reset();
    CColumnObj::OnDetachFromScene();
}
