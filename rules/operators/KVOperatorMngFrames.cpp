// The operator manager's periodic work: player and person frames, high-PK moves, idle
// disconnects, summon lifetimes and the kill queue.

#include <vector>

#include "base/log/ErrorReport.h"
#include "base/time/TimeMonitor.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Kill.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/player/KVFunc_PersonValue.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/LockMonitor.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kFrameErrorCode = 0xE0010000u;
constexpr DWORD kHighPKScene = 237;
constexpr float kHighPKPoints = 14.5f;
constexpr double kHighPKPrestige = -100.0;
constexpr int kMaxSummonKills = 50;
constexpr int kIdleFrameClass = 5;
constexpr WORD kMsgDisconnect = 1067;
constexpr int kFrameMaxObjectID = 0xFFEFF;

// Player object IDs registered for the high-PK move, in order; emptied by every move.
std::vector<int> g_HighPKPlayers;
// Players found idle by one player frame.
std::vector<CKVPlayer*> g_IdlePlayers;

// The listed object of the entry when it is one (its stored ID equals the entry).
CKVObject* FrameObjectOf(int id)
{
    if (id < 0 || id > kFrameMaxObjectID || !gpKVObjList) return nullptr;
    CKVObject* object = gpKVObjList->GetByIndex(id);
    return object && object->ID() == id ? object : nullptr;
}

bool IsFramePersonKind(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}

// Whether the tick has reached `due`, across the 32-bit wrap.
bool TickReached(DWORD now, DWORD due)
{
    return static_cast<int32_t>(now - due) >= 0;
}
}  // namespace

void AddHighPKPlayer(CKVPlayer* player)
{
    if (player && player->GetPKData().fPKValue >= kHighPKPoints) g_HighPKPlayers.push_back(player->ID());
}

void MoveHighPKPlayers()
{
    for (int id : g_HighPKPlayers)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id);
        if (!player) continue;
        ChangePlayerPrestige(player, kHighPKPrestige, 1);
        if (static_cast<DWORD>(CKVOperatorMng::GetPersonSceneID(player)) == kHighPKScene) continue;
        if (ChangeRoomEx(player, kHighPKScene, 20.0f, 11.0f, 4.0f, 1, 0) < 0)
            OutputError(kFrameErrorCode, "KVFunc", __LINE__, "因为PK太高而导致的转换场景失败");
    }
    g_HighPKPlayers.clear();
}

int CKVOperatorMng::PlayerLogicFrame(int frame)
{
    CTimeMonitor monitor(TMT_PLAYER_LOGIC_FRAME, 0, CTimeMonitor::NO_LIMIT);
    WriteLogMonitor(1000750);
    MoveHighPKPlayers();
    WriteLogMonitor(1000751);
    const int timeOut = gFormulaParaSet.PlayerIdleTimeOut;
    const bool idleCheck = frame == kIdleFrameClass && timeOut > 0;
    const DWORD now = GetTickCount();
    if (idleCheck) g_IdlePlayers.clear();
    WriteLogMonitor(1000752);
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        CKVObject* object = FrameObjectOf(gPlayerList.GetNext(pos));
        if (!object || object->GetType() != KV_TYPE_PLAYER) continue;
        auto* player = static_cast<CKVPlayer*>(object);
        player->LogicFrame(frame);
        if (idleCheck && !player->IsBot() && now - player->GetLastClientMsgTime() > static_cast<DWORD>(timeOut))
            g_IdlePlayers.push_back(player);
    }
    WriteLogMonitor(1000753);
    if (idleCheck)
    {
        for (CKVPlayer* player : g_IdlePlayers)
        {
            int words[4] = {player->IDNet(), 0, 1, 2};
            if (gpKVCmdCentral) gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, kMsgDisconnect, words, 4, nullptr, -1);
        }
        g_IdlePlayers.clear();
    }
    return 1;
}

int CKVOperatorMng::NPCLogicFrame(int frame)
{
    const int length = gpKVObjList ? static_cast<int>(gpKVObjList->GetMaxMaxKvObjs()) : 0;
    for (POSITION pos = gPersonList.GetHeadPosition(); pos;)
    {
        const POSITION at = pos;
        const int id = gPersonList.GetNext(pos);
        if (id < 0 || id >= 0xFFF00) continue;
        CKVObject* object = id < length ? gpKVObjList->GetByIndex(id) : nullptr;
        if (!object || object->ID() != id)
        {
            if (gPersonList.m_posCursor == at) gPersonList.m_posCursor = nullptr;
            gPersonList.RemoveAt(at);
            continue;
        }
        if (object->GetType() != KV_TYPE_PLAYER) object->LogicFrame(frame);
    }
    return 1;
}

int CKVOperatorMng::SummonLogicFrame(int)
{
    CKVPerson* due[kMaxSummonKills] = {};
    int count = 0;
    for (POSITION pos = gSummonPersonList.GetHeadPosition(); pos;)
    {
        CKVObject* object = FrameObjectOf(gSummonPersonList.GetNext(pos));
        if (!IsFramePersonKind(object)) continue;
        auto* summon = static_cast<CKVPerson*>(object);
        if (!summon->IsPersonSummon()) continue;
        const int life = summon->GetInt(132);
        if (life < 0) continue;
        if (life == 0)
        {
            if (count < kMaxSummonKills) due[count++] = summon;
            continue;
        }
        summon->SetInt(132, life - 1);
    }
    for (int i = 0; i < count; ++i) PersonKill(due[i], 0, nullptr);
    return 1;
}

void CKVOperatorMng::KillNeedKillPerson(int hold)
{
    const DWORD now = GetTickCount();
    for (auto it = m_NeedKillPersonList.begin(); it != m_NeedKillPersonList.end();)
    {
        CKVObject* victim = FrameObjectOf(it->nVictim);
        if (!IsFramePersonKind(victim))
        {
            it = m_NeedKillPersonList.erase(it);
            continue;
        }
        if (hold != 0 || !TickReached(now, it->dwDue))
        {
            ++it;
            continue;
        }
        CKVObject* killer = FrameObjectOf(it->nKiller);
        const SNeedKillPerson kill = *it;
        it = m_NeedKillPersonList.erase(it);
        PersonKill(static_cast<CKVPerson*>(victim), kill.nKillType,
                   IsFramePersonKind(killer) ? static_cast<CKVPerson*>(killer) : nullptr);
    }
}
