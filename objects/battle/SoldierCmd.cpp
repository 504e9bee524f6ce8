// Commands of a player character on top of the human unit's: martial buildings, the held
// move of the server, the change of scene, attacks on a ground point, the checks before a
// skill and the first move after entering a scene.

#include <bit>
#include <cstring>
#include <vector>

#include "objects/battle/Soldier.h"

#include "base/log/ErrorReport.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/NetUpdateMng.h"
#include "objects/siege/Building.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/PersonStack.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/KVRoom.h"
#include "system/command/CommandCache.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/ServerScene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/GamePath.h"

namespace
{
constexpr DWORD kSoldierCmdEnterBuilding = 12;
constexpr DWORD kSoldierCmdLeaveBuilding = 13;
constexpr DWORD kSoldierCmdGarrisonIdle = 19;
constexpr DWORD kSoldierCmdPatrol = 22;
constexpr DWORD kSoldierCmdTarget = 23;
constexpr DWORD kSoldierCmdHandOn = 24;
constexpr DWORD kSoldierCmdMoveTo = 112;
constexpr DWORD kSoldierCmdChangeScene = 130;
constexpr DWORD kSoldierCmdAttack = 202;
constexpr DWORD kSoldierCmdAttackPos = 291;
constexpr WORD kMsgChangeScene = 2010;
constexpr WORD kMsgAttackPlayer = 1103;
constexpr DWORD kSoldierCmdErrorCode = 0xE0010000u;
constexpr int kFirstMoveNoPlayerLine = 5006;
constexpr int kFirstMoveNoSceneLine = 5013;
constexpr int kRideTableType = 23;
constexpr int kRideNoSkillColumn = 25;
}  // namespace

void CSoldier::ClearChangeSceneRequest()
{
    m_dwChangeSceneID = 0xFFFFFFFFu;
    m_nChangeSceneMode = 3;
    std::memset(m_dwChangeSceneWords, 0, sizeof(m_dwChangeSceneWords));
}

void CSoldier::SetPlayerEnterSceneInfo(int moveAfterEntering, float x, float z)
{
    ClearChangeSceneRequest();
    if (!moveAfterEntering) return;
    m_nChangeSceneMode = -1;
    m_dwChangeSceneWords[0] = std::bit_cast<uint32_t>(x);
    m_dwChangeSceneWords[1] = std::bit_cast<uint32_t>(z);
}

HRESULT CSoldier::TotalMove()
{
    if (m_PendingMoveCmd.m_dwCmdID != kSoldierCmdMoveTo) return 1;
    const HRESULT hr = CHuman::ReceiveCmd(m_PendingMoveCmd);
    m_PendingMoveCmd.m_dwCmdID = 0;
    return hr;
}

void CSoldier::MoveToOtherScene()
{
    if (IsServer() && gpKVCmdCentral)
    {
        if (m_dwChangeSceneWords[4] != 0)
        {
            m_dwChangeSceneWords[0] = std::bit_cast<uint32_t>(m_vPos.x - std::bit_cast<float>(m_dwChangeSceneWords[0]));
            m_dwChangeSceneWords[1] = std::bit_cast<uint32_t>(m_vPos.z - std::bit_cast<float>(m_dwChangeSceneWords[1]));
        }
        CSceneMng* scenes = CSceneMng::GetSceneMng();
        int words[12];
        words[0] = static_cast<int>(m_dwChangeSceneID);
        words[1] = scenes && scenes->FindSceneByID(m_dwChangeSceneID) ? 0 : 1;
        words[2] = m_nChangeSceneMode;
        words[3] = 0;
        for (int i = 0; i < kChangeSceneWords; ++i) words[4 + i] = static_cast<int>(m_dwChangeSceneWords[i]);
        const CNetUpdateMng* net = CNetUpdateMng::m_pNetUpdateMng;
        const int character = net ? net->GetCharacterIDByCRID(GetCRID()) : -1;
        gpKVCmdCentral->SendMessageA(static_cast<MSG_SCOPE>(5), kMsgChangeScene, words, 12, nullptr, character);
    }
    ClearChangeSceneRequest();
}

void CSoldier::OnArrivedPos()
{
    CHuman::OnArrivedPos();
    if (IsServer())
    {
        if (m_dwChangeSceneID != 0xFFFFFFFFu) MoveToOtherScene();
        return;
    }
    if (IsCurrentPlayerCRID(GetCRID()) && m_dwChangeSceneID == 0xFFFFFFFFu)
    {
        if (auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng()))
            scenes->GetPlayerPositionMarker().EnableMarker(0);
    }
}

HRESULT CSoldier::ReceiveChangeSceneCmd(SGameCommand& cmd)
{
    const bool immediate = cmd.m_dwParam[6] != 0;
    bool proceed = immediate || (m_pCmdCache && m_pCmdCache->GetDoingCmdID() == kSoldierCmdMoveTo);
    if (!proceed)
    {
        TotalMove();
        proceed = m_pCmdCache && m_pCmdCache->GetDoingCmdID() == kSoldierCmdMoveTo;
    }
    if (!proceed)
    {
        ClearChangeSceneRequest();
        return 1;
    }
    m_nChangeSceneMode = 3;
    if (cmd.m_dwParam[0] == 0xFFFFFFFFu)
    {
        ClearChangeSceneRequest();
        return 1;
    }
    m_dwChangeSceneID = cmd.m_dwParam[0];
    m_dwChangeSceneWords[0] = cmd.m_dwParam[1];
    m_dwChangeSceneWords[1] = cmd.m_dwParam[2];
    m_dwChangeSceneWords[2] = std::bit_cast<uint32_t>(GetDir());
    m_dwChangeSceneWords[3] = std::bit_cast<uint32_t>(-1.0f);
    m_dwChangeSceneWords[4] = cmd.m_dwParam[3];
    m_dwChangeSceneWords[5] = cmd.m_dwParam[4];
    m_dwChangeSceneWords[6] = cmd.m_dwParam[5];
    m_dwChangeSceneWords[7] = std::bit_cast<uint32_t>(0.0f);
    if (immediate)
    {
        MoveToOtherScene();
        return CHuman::ReceiveCmd(cmd);
    }
    const CGameMap* map = GetGameMap();
    if (!map)
    {
        ClearChangeSceneRequest();
        return 1;
    }
    if (IsMoving()) return CHuman::ReceiveCmd(cmd);
    const float w = static_cast<float>(map->GetData().m_dwUnitCols);
    const float h = static_cast<float>(map->GetData().m_dwUnitRows);
    const float x = m_vPos.x, z = m_vPos.z;
    const bool border = x < 1.0f || (w - 1.0f < x && x < w) || z < 1.0f || (h - 1.0f < z && z < h);
    if (border)
        MoveToOtherScene();
    else
        ClearChangeSceneRequest();
    return CHuman::ReceiveCmd(cmd);
}

// Terminates the cached command; while an attack is being played the command is put aside
// (result 1), otherwise the move or ground attack runs and, started, is set in the cache.
HRESULT CSoldier::RunPathCmd(SGameCommand& cmd, CGamePath& path, float x, float z, float dir, bool attack)
{
    TerminateCurrentCachedCmd();
    if (IsDoingAttackAction())
    {
        cmd.m_bDeferred = 1;
        cmd.m_hrResult = 1;
        if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
        return 1;
    }
    float out = 0.0f;
    const HRESULT hr = attack ? AttackPos(x, z, &path, &out) : MoveTo(x, z, dir, nullptr, &path, 1);
    cmd.m_hrResult = hr;
    if (hr >= 0 && m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    return hr;
}

HRESULT CSoldier::ReceiveCmd(SGameCommand& cmd)
{
    if (IsDead() || m_eBattleUnitLogic == BUL_DEATH) return 0;
    if (!GetScene()) return 1;
    const DWORD id = cmd.m_dwCmdID;
    if (id != 0 && id != kSoldierCmdChangeScene) ClearChangeSceneRequest();
    switch (id)
    {
        case kSoldierCmdEnterBuilding:
        {
            if (IsGarrisoning()) return E_FAIL;
            auto* building = dynamic_cast<CBldMartial*>(GetSceneObjByCRID(cmd.m_dwParam[0]));
            if (!building || building->GetObjType() < 100 || building->GetObjType() > 399) return E_FAIL;
            TerminateCurrentCachedCmd();
            float x = building->GetPos()->x, z = building->GetPos()->z, dir = building->GetDir();
            if (!building->GetEntryPos(&x, &z, &dir)) return E_FAIL;
            CGamePath path;
            if (!TryMoveTo(x, z, 0x7FFFFFFF, 4096, &path) || path.GetCount() == 0) return E_FAIL;
            return RunPathCmd(cmd, path, x, z, dir, false);
        }
        case kSoldierCmdLeaveBuilding:
            if (!IsGarrisoning()) return E_FAIL;
            TerminateCurrentCachedCmd();
            return CHuman::ReceiveCmd(cmd);
        case kSoldierCmdGarrisonIdle:
            if (m_nHumanState == 0 && !IsGarrisoning())
            {
                TerminateCurrentCachedCmd();
                if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
            }
            return 0;
        case kSoldierCmdMoveTo:
            if (IsServer() && !m_bBot)
            {
                m_PendingMoveCmd = cmd;
                return 1;
            }
            return CHuman::ReceiveCmd(cmd);
        case kSoldierCmdChangeScene:
            return ReceiveChangeSceneCmd(cmd);
        case kSoldierCmdAttack:
            return IsCanDoAttackHumanState() ? CHuman::ReceiveCmd(cmd) : 1;
        case kSoldierCmdAttackPos:
        {
            if (!IsCanDoAttackHumanState()) return 1;
            CGamePath path;
            float out = 0.0f;
            const float x = cmd.GetParamFloat(0), z = cmd.GetParamFloat(1);
            if (!TryAttackPos(x, z, &path, &out)) return E_FAIL;
            return RunPathCmd(cmd, path, x, z, 0.0f, true);
        }
        default:
            return CHuman::ReceiveCmd(cmd);
    }
}

HRESULT CSoldier::FillABSCommand(SDefaultCommand& cmd, SFillDefaultCmdPara para)
{
    switch (cmd.m_dwCmdID)
    {
        case kSoldierCmdPatrol:
            cmd.SetParamFloat(0, para.fGroundX);
            cmd.SetParamFloat(1, para.fGroundY);
            cmd.SetParamFloat(2, m_vPos.x);
            cmd.SetParamFloat(3, m_vPos.z);
            cmd.m_dwParam[4] = 1;
            cmd.m_nFillKind = 0;
            cmd.m_nFillKindEx = 0;
            break;
        case kSoldierCmdTarget:
            cmd.m_dwParam[0] = para.dwTargetCRID;
            cmd.m_nFillKind = 0;
            cmd.m_nFillKindEx = 0;
            break;
        case kSoldierCmdHandOn:
            cmd.SetParamFloat(0, para.fGroundX);
            cmd.SetParamFloat(1, para.fGroundY);
            cmd.m_nFillKind = 0;
            break;
        default:
            return 0;
    }
    cmd.m_dwExecutorCRID = GetCRID();
    return 0;
}

HRESULT CSoldier::StartMove(float x, float z, float height, CGameWay* way, CGamePath* path, int flag)
{
    const HRESULT hr = CHuman::StartMove(x, z, height, way, path, flag);
    if (hr >= 0 && m_bEnterSceneNotMove) NoticeFirstMove();
    return hr;
}

void CSoldier::NoticeFirstMove()
{
    if (!IsServer())
    {
        m_bEnterSceneNotMove = 0;
        return;
    }
    CKVObject* kv = GetKVObject();
    if (!IsKVPlayerObject(kv))
    {
        OutputError(kSoldierCmdErrorCode, "Soldier", kFirstMoveNoPlayerLine,
                    "Soldier 对应的 KV 对象不是 Player 或者 KV 对象为空");
        return;
    }
    CScene* scene = GetScene();
    if (!scene)
    {
        OutputError(kSoldierCmdErrorCode, "Soldier", kFirstMoveNoSceneLine, "场景对象不存在，就打算走路了?");
        return;
    }
    m_bEnterSceneNotMove = 0;
    std::vector<DWORD> zones;
    for (const SSceneZoneEx* zone : GetSceneZoneList())
        if (zone) zones.push_back(zone->m_dwID);
    auto* player = static_cast<CKVPlayer*>(kv);
    CPersonStack current(player);
    const DWORD sceneID = scene->GetSceneID();
    const DWORD count = static_cast<DWORD>(zones.size());
    player->OnFirstMove(sceneID, zones.data(), count);
    if (auto* server = dynamic_cast<CServerScene*>(scene))
        if (CKVRoom* room = server->GetKVRoom()) room->OnPlayerFirstMove(sceneID, zones.data(), count);
}

HRESULT CSoldier::StartUseKVItem(int itemID, DWORD targetCRID, float x, float z, int byPos, int force, int fromCmd,
                                 int extra)
{
    CKVObject* used = itemID >= 0 && itemID < 0xFFF00 && gpKVObjList ? gpKVObjList->GetByID(itemID) : nullptr;
    const CKVNewSkill* skill = used && used->GetType() == 109 ? static_cast<const CKVNewSkill*>(used) : nullptr;
    const bool riding = GetRideState() != 0;
    if (skill)
    {
        const uint8_t rule = skill->GetData().byOnHorse;
        if (rule != 0 && !(rule == 1 && riding) && !(rule == 2 && !riding)) return E_FAIL;
    }
    if (riding && m_dwRideExcelID != 0xFFFFFFFFu)
    {
        int cell = -1;
        if (GetExcelTableFloatByID(static_cast<ENUM_EXCELTEXTTABLETYPE>(kRideTableType), m_dwRideExcelID,
                                   kRideNoSkillColumn, &cell) &&
            cell == 1)
            return E_FAIL;
    }
    if (skill && extra == 0 && static_cast<DWORD>(skill->GetData().nID) == gFormulaParaSet.CompoundExplodeSkillID)
        return E_FAIL;
    CKVObject* kv = GetKVObject();
    if (IsServer() && IsKVPlayerObject(kv))
    {
        auto* player = static_cast<CKVPlayer*>(kv);
        CKVPlayer* target = CKVOperatorMng::GetPlayerByCRID(static_cast<int>(targetCRID));
        if (target && target->IsPlayerOnlyRun()) return E_FAIL;
        const int scene = player->GetSceneID();
        for (const int32_t limited : sFormulaParamenter_PKLimitVesion1)
            if (limited == scene) force = 0;
        if (target && force)
        {
            player->SetInt(203, 1);
            CKVSubEffectNewMng::SendPropChangeMsg(102, player->ID());
        }
        if (gpKVCmdCentral)
        {
            int words[4] = {1, static_cast<int>(targetCRID), 0, 0};
            gpKVCmdCentral->SendMessageA(static_cast<MSG_SCOPE>(4), kMsgAttackPlayer, words, 4, nullptr,
                                         GetCharacterID());
        }
    }
    return CHuman::StartUseKVItem(itemID, targetCRID, x, z, byPos, force, fromCmd, extra);
}
