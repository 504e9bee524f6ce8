// Commands to a battle unit: the logic they start, or the cache they wait in.

#include <cmath>
#include <cstring>

#include "base/records/CommandInfo.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/ItemBox.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "quillet/TextRes.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/records/RuleHelpers.h"
#include "system/command/CommandCache.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysMessage.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/GamePath.h"

namespace
{
constexpr DWORD kCmdPatrol = 22;
constexpr DWORD kCmdTarget = 23;
constexpr DWORD kCmdHandOn = 24;
constexpr DWORD kCmdMoveA = 103;
constexpr DWORD kCmdMoveB = 112;
constexpr DWORD kCmdDoAction = 32;
constexpr DWORD kCmdStall = 34;
constexpr DWORD kCmdStopMorale = 132;
constexpr DWORD kCmdPickItem = 167;
constexpr DWORD kCmdTouchOff = 177;
constexpr DWORD kCmdStop = 203;
constexpr DWORD kCmdUseItem = 212;
constexpr DWORD kCmdLie = 233;
constexpr int kActionMining = 210;
constexpr WORD kMsgUseRefused = 13561;
constexpr WORD kMsgNotice = 13372;
constexpr DWORD kTextCannotMine = 4501;
constexpr int kMaxNoticeChars = 254;
}  // namespace

SCommandCache* CBattleUnit::CreateCmdCache()
{
    return new SCmdStack(32);
}

bool CBattleUnit::CanChangeLogicForCmd(bool leftPlayerState) const
{
    return !IsLogicChangeLock(4) && !IsInEventTime() && !leftPlayerState;
}

HRESULT CBattleUnit::PutCmdAside(SGameCommand& cmd)
{
    cmd.m_bDeferred = 1;
    cmd.m_hrResult = 0;
    if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    return 0;
}

HRESULT CBattleUnit::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead() || m_eBattleUnitLogic == BUL_DEATH) return 0;
    if (!GetScene()) return 1;
    switch (cmd.m_dwCmdID)
    {
        case kCmdTarget:
        {
            const CSceneObj* target = GetLivingSceneObjByCRID(cmd.m_dwParam[0]);
            if (!target || target->IsUnHurtable() || target->IsStopLogic())
            {
                cmd.m_hrResult = E_FAIL;
                return E_FAIL;
            }
            TerminateCurrentCachedCmd();
            if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
            return 0;
        }
        case kCmdHandOn:
            TerminateCurrentCachedCmd();
            if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
            return CDynamicObj::ReceiveCmd(cmd);
        case kCmdMoveA:
        case kCmdMoveB:
        {
            if (cmd.m_dwParam[2] == 2)
            {
                if (m_eBattleUnitLogic != BUL_IDLE || IsMoving()) return 0;
                cmd.m_dwParam[2] = 0;
            }
            bool leftPlayerState = false;
            if (GetPlayerState() == 2)
            {
                SetPlayerStateToIdle();
                leftPlayerState = true;
            }
            if (IsGarrisoning()) return 0;
            if (!CanChangeLogicForCmd(leftPlayerState)) return PutCmdAside(cmd);
            cmd.m_bDeferred = 0;
            if (m_pCmdCache) m_pCmdCache->m_bDeferred = 0;
            return CDynamicObj::ReceiveCmd(cmd);
        }
        case kCmdStop:
            TerminateCurrentCachedCmd();
            StopCurrentLogic();
            return CDynamicObj::ReceiveCmd(cmd);
        case kCmdPatrol:
        {
            TerminateCurrentCachedCmd();
            if (GetDynamicState() != kStateIdle) AbortMove();
            const HRESULT hr = CheckPatrolPath(cmd.GetParamFloat(0), cmd.GetParamFloat(1), cmd.GetParamFloat(2),
                                               cmd.GetParamFloat(3), static_cast<int>(cmd.m_dwParam[4]));
            if (hr >= 0)
            {
                cmd.m_hrResult = hr;
                if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
            }
            return hr;
        }
        case kCmdDoAction:
            return ReceiveDoActionCmd(cmd);
        case kCmdStall:
            if (!CanChangeLogicForCmd(LeavePlayerStateTwo())) return PutCmdAside(cmd);
            StartStall(cmd.m_dwParam[0]);
            return 0;
        case kCmdStopMorale:
            StopMoraleSkill(static_cast<int>(cmd.m_dwParam[0]));
            cmd.m_hrResult = 0;
            return 0;
        case kCmdPickItem:
            if (!CanChangeLogicForCmd(false)) return PutCmdAside(cmd);
            StartPickItem(cmd.m_dwParam[0]);
            return 0;
        case kCmdTouchOff:
        {
            const bool left = LeavePlayerStateTwo();
            const auto* box = dynamic_cast<const CItemBox*>(GetLivingSceneObjByCRID(cmd.m_dwParam[0]));
            if (box && box->IsEmptyBox())
            {
                SetPlayerStateToIdle();
                return 0;
            }
            if (!CanChangeLogicForCmd(left)) return PutCmdAside(cmd);
            StartTouchOffEvent(cmd.m_dwParam[0]);
            return 0;
        }
        case kCmdUseItem:
            return ReceiveUseItemCmd(cmd);
        case kCmdLie:
            if (IsInOssification() || GetPlayerState() == 2) return 0;
            // Only the kind-4 lock and the event time hold a sitting down back.
            if (IsLogicChangeLock(4) || IsInEventTime()) return PutCmdAside(cmd);
            StartLie();
            return 0;
        default:
            return CDynamicObj::ReceiveCmd(cmd);
    }
}

bool CBattleUnit::LeavePlayerStateTwo()
{
    if (GetPlayerState() != 2) return false;
    SetPlayerStateToIdle();
    return true;
}

HRESULT CBattleUnit::ReceiveUseItemCmd(SGameCommand& cmd)
{
    const DWORD flags = cmd.m_dwParam[1];
    bool left = false;
    if (GetPlayerState() == 2)
    {
        if (flags & 4u) return 0;
        left = LeavePlayerStateTwo();
    }
    if (m_eBattleUnitLogic == BUL_DEATH) return 0;
    if (!CanChangeLogicForCmd(left)) return PutCmdAside(cmd);
    cmd.m_bDeferred = 0;
    if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    const int index = static_cast<int>(cmd.m_dwParam[0]);
    const HRESULT hr = StartUseKVItem(index, cmd.m_dwParam[2], cmd.GetParamFloat(3), cmd.GetParamFloat(4),
                                      (flags & 2u) ? 1 : 0, (flags & 1u) ? 1 : 0, (flags & 4u) ? 1 : 0, 0);
    cmd.m_hrResult = hr;
    if (hr >= 0)
    {
        if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    }
    else if (IsServer())
    {
        int32_t body = index;
        SendMessageToClient(GetCharacterID(), kMsgUseRefused, 0, 0xFFFF, 0xFFFF, &body, sizeof(body));
    }
    return hr;
}

HRESULT CBattleUnit::ReceiveDoActionCmd(SGameCommand& cmd)
{
    const int action = static_cast<int>(cmd.m_dwParam[0]);
    if (IsInOssification()) return 0;
    if (GetPlayerState() == 2 && action != kActionMining) return 0;
    if (action == kActionMining)
    {
        const bool left = LeavePlayerStateTwo();
        if (!CanChangeLogicForCmd(left)) return PutCmdAside(cmd);
    }
    if (IsPlayerObj())
    {
        const auto* soldier = dynamic_cast<const CSoldier*>(this);
        if (soldier && soldier->GetRideState()) return 0;
    }
    if (action == 204 || action == 205)
    {
        const HRESULT hr = StartDoAction(action, cmd.m_dwParam[1], static_cast<int>(cmd.m_dwParam[2]));
        cmd.m_hrResult = hr;
        if (hr >= 0 && m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
        return CDynamicObj::ReceiveCmd(cmd);
    }
    if (action == 209)
    {
        if (gpKVCmdCentral)
        {
            int crid = static_cast<int>(GetCRID());
            gpKVCmdCentral->SendMessageA(static_cast<MSG_SCOPE>(5), 2034, &crid, 1, nullptr, -1);
        }
        return CDynamicObj::ReceiveCmd(cmd);
    }
    if (action == kActionMining)
    {
        StartMining(cmd);
        return CDynamicObj::ReceiveCmd(cmd);
    }
    if (action >= 190 && action <= 208)
    {
        m_nCurrentDoActionIndex = action;
        SendUpdateCmdToClient(15, 1);
        m_nCurrentDoActionIndex = -1;
    }
    return CDynamicObj::ReceiveCmd(cmd);
}

void CBattleUnit::StartMining(const SGameCommand& cmd)
{
    CKVObject* own = GetKVObject();
    CSceneObj* mine = GetLivingSceneObjByCRID(cmd.m_dwParam[1]);
    if (!IsPlayerObject(own) || !mine || !mine->IsMineNPC())
    {
        StartIdle();
        return;
    }
    CKVObject* mineKV = mine->GetKVObject();
    if (!IsPersonObject(mineKV))
    {
        StartIdle();
        return;
    }
    auto* player = static_cast<CKVPlayer*>(own);
    auto* person = static_cast<CKVPerson*>(mineKV);
    if (player->IfCanMining(person) && person->IfCanBeMining(player))
    {
        SetDir(NormalizeAngle(GetDirByOffset(mine->GetPos()->x - GetPos()->x, mine->GetPos()->z - GetPos()->z)), 1);
        StartDoAction(kActionMining, cmd.m_dwParam[1], static_cast<int>(cmd.m_dwParam[2]));
        return;
    }
    SendTextNotice(player, kTextCannotMine);
    StartIdle();
}

void CBattleUnit::SendTextNotice(CKVPlayer* player, DWORD textID)
{
    const char16_t* text = Quillet_GetStringW(textID);
    int length = 0;
    while (text && length < kMaxNoticeChars && text[length]) ++length;
    // Length word, the characters, a closing zero.
    uint8_t body[6 + 2 * kMaxNoticeChars] = {};
    const uint32_t word = static_cast<uint32_t>(length);
    std::memcpy(body, &word, 4);
    if (length > 0) std::memcpy(body + 4, text, 2 * static_cast<size_t>(length));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgNotice, 17, 5, 0xFFFF, body,
                                       static_cast<WORD>(6 + 2 * length));
}

HRESULT CBattleUnit::FillDefaultCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    cmd.m_nFillKind = 0;
    cmd.m_nFillKindEx = 0;
    if (!IsServer())
    {
        cmd.m_dwCmdID = 0;
        return 0;
    }
    if (!para.IsLButton()) return 0;
    const DWORD target = para.dwTargetCRID;
    if (target != 0xFFFFFFFFu && target != GetCRID())
    {
        const CSceneObj* obj = GetLivingSceneObjByCRID(target);
        if (obj && obj->GetObjType() == 2012)
        {
            cmd.m_dwCmdID = kCmdPickItem;
            cmd.m_dwParam[0] = target;
            cmd.m_nFillKind = 1;
            cmd.m_dwExecutorCRID = GetCRID();
            return 0;
        }
    }
    const CGameMap* map = GetGameMap();
    if (!IsGarrisoning() && map && map->GetMU(para.fGroundX, para.fGroundY))
    {
        cmd.m_dwCmdID = kCmdMoveB;
        cmd.SetParamFloat(0, para.fGroundX);
        cmd.SetParamFloat(1, para.fGroundY);
        cmd.m_dwParam[2] = 0;
        cmd.m_dwExecutorCRID = GetCRID();
        return 0;
    }
    cmd.m_dwCmdID = 0;
    return 0;
}

int CBattleUnit::DealScriptCmd(DWORD kind, const void* data, DWORD length)
{
    if (kind <= 2) return 0;
    const bool server = IsServer();
    // A record that does not load changes nothing.
    const auto load = [&](CSendInfoBase& record) { return data && record.LoadFromBuffer(data, length) >= 0; };
    switch (kind)
    {
        case 3:
        {
            CCommandNPCForceAttack record;
            if (!load(record)) break;
            float x = record.fX, z = record.fY;
            if (!(x > 0.0f && x < 1024.0f) || !(z > 0.0f && z < 1024.0f))
            {
                x = GetPos()->x;
                z = GetPos()->z;
            }
            StartUseKVItem(record.nSkillID, 0xFFFFFFFFu, x, z, 1, 1, 1, 1);
            break;
        }
        case 4:
        case 5:
        case 6:
        {
            if (!server) break;
            CChangeNPCState record;
            if (!load(record)) break;
            if (kind == 4)
            {
                ChangeEffectPropInServer(static_cast<DWORD>(record.nID), record.dwValue);
            }
            else if (kind == 6)
            {
                m_nCurrentDoActionIndex = static_cast<int>(record.dwValue);
                SendUpdateCmdToClient(15, 1);
            }
            break;
        }
        case 7:
        {
            if (!server) break;
            // The script effect list takes the entry (sing place, link type, effect id).
            CAttachNPCEffect record;
            load(record);
            break;
        }
        case 8:
        {
            if (!server) break;
            CDeleteNPCEffect record;
            if (load(record)) DelEffectPropInServer(static_cast<DWORD>(record.nEffectID));
            break;
        }
        case 9:
            if (server) DelAllEffectPropInServer();
            break;
        case 10:
        {
            CCommandNPCForceAttackAngle record;
            if (!load(record)) break;
            StartUseKVItem(record.nSkillID, 0xFFFFFFFFu, -1.0f, -1.0f, 1, 1, 1, 0);
            SetCanStopCurrentLogic(record.nSkillID != -1 ? 1 : 0);
            break;
        }
        default:
            break;
    }
    return 1;
}

HRESULT CBattleUnit::CheckPatrolPath(float x1, float z1, float x2, float z2, int search)
{
    const float ax = x1 - GetPos()->x, az = z1 - GetPos()->z;
    const float bx = x2 - GetPos()->x, bz = z2 - GetPos()->z;
    const float d1 = ax * ax + az * az;
    const float d2 = bx * bx + bz * bz;
    if (d1 < 4.0f && d2 < 4.0f) return E_FAIL;
    const float x = d2 < d1 ? x1 : x2;
    const float z = d2 < d1 ? z1 : z2;
    if (!search) return MoveTo(x, z, -1.0f, nullptr, nullptr, 1);
    CGamePath path;
    if (!TryMoveTo(x, z, 256, 0x7FFFFFFF, &path)) return E_FAIL;
    return MoveTo(x, z, -1.0f, nullptr, &path, 1);
}

void CBattleUnit::OnArrived()
{
    CDynamicObj::OnArrived();
    if (!m_pCmdCache) return;
    const DWORD doing = m_pCmdCache->GetDoingCmdID();
    if (doing == kCmdPatrol)
    {
        SGameCommand cmd;
        m_pCmdCache->FillCommand(&cmd);
        if (CheckPatrolPath(cmd.GetParamFloat(0), cmd.GetParamFloat(1), cmd.GetParamFloat(2), cmd.GetParamFloat(3),
                            static_cast<int>(cmd.m_dwParam[4])) < 0)
            FailedCurrentCachedCmd(1);
    }
    else if (doing == kCmdMoveB)
    {
        FinishedCurrentCachedCmd();
    }
}

void CBattleUnit::OnAbortMove()
{
    CDynamicObj::OnAbortMove();
    if (m_pCmdCache && m_pCmdCache->GetDoingCmdID() == kCmdPatrol) FailedCurrentCachedCmd(1);
}
