// The logic machine of a battle unit: changing and interrupting logics, idle, move, being
// hit, run event and death.

#include <bit>
#include <cmath>

#include "objects/battle/BattleUnit.h"

#include "base/scene/OnlineServerScenes.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/Monster.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVMsgItem.h"
#include "rules/front/KVObjList.h"
#include "rules/front/KVObject.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/records/SkillRows.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/command/CommandCache.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/TerritoryMng.h"
#include "system/scene/map/GameMap.h"
#include "system/sound/SceneSound.h"

namespace
{
constexpr WORD kMsgRelive = 2011;
constexpr MSG_SCOPE kHostScope = static_cast<MSG_SCOPE>(5);
}  // namespace

void CBattleUnit::StopCurrentLogic()
{
    switch (m_eOldLogic)
    {
        case BUL_MOVE:
            if (m_eBattleUnitLogic == BUL_USEKVITEM) return;  // the move goes on under the attack
            AbortMove();
            break;
        case BUL_USEKVITEM:
            AbortMove();
            // Being hit keeps the use so that StopBeHit can resume it.
            if (m_eBattleUnitLogic != BUL_BEHIT)
            {
                m_bAttackStarted = 0;
                m_dwUseItemID = -1;
                m_nUseSkillID = -1;
                m_nUseSkillUnitID = -1;
                m_dwUseTargetCRID = 0xFFFFFFFFu;
                m_fUseTargetX = -1.0f;
                m_fUseTargetZ = -1.0f;
                m_bUseByPos = 0;
                m_bUseFromCmd = 0;
            }
            break;
        case BUL_PICKITEM:
        case BUL_STALL:
        case BUL_TOUCHOFFEVENT:
            AbortMove();
            break;
        case BUL_DEATH:
            if (GetGameMap())
            {
                AttachToBoundTree();
                if (IsPlayerObj()) CreateReliveEffect();
            }
            break;
        case BUL_DOACTION:
            if (IsServer() && m_bMining && gpKVCmdCentral)
            {
                int params[2] = {-1, static_cast<int>(GetCRID())};
                gpKVCmdCentral->SendMessageA(kHostScope, 2035, params, 2, nullptr, -1);
            }
            if (m_dwDoActionTargetCRID != 0xFFFFFFFFu) RemoveAllNoTestBoundObj();
            m_dwDoActionTargetCRID = 0xFFFFFFFFu;
            m_nCurrentDoActionIndex = -1;
            m_bMining = 0;
            break;
        default:
            break;
    }
    const bool waiting = m_pCmdCache && m_pCmdCache->m_bDeferred;
    if (!waiting && m_eOldLogic != BUL_IDLE && m_eOldLogic != BUL_USEKVITEM) TerminateCurrentCachedCmd();
}

int CBattleUnit::IsCanStopCurrentLogic(int kind) const
{
    if (IsServer() && !m_bCanStopCurrentLogic && m_eBattleUnitLogic != BUL_USEKVITEM) return 0;
    if (m_eBattleUnitLogic != BUL_USEKVITEM || IsMoving()) return 1;
    bool leveledSkill = false;
    if (IsServer() && m_dwUseItemID != -1)
    {
        const int check = CheckUsedSkill();
        if (check < 0) return 0;
        leveledSkill = check > 0;
    }
    const CAttackPlayer* player = GetConstAttackPlayer();
    if (!leveledSkill && player && !player->IsPlaying()) return 1;
    if (m_nUseSkillUnitID == -1 || (kind & 0xFF) == 0xFF) return 1;
    DWORD mask = 0;
    if (!GetCurrentAttackInterruptMask(mask)) return 1;
    if (kind < 0 || kind > 5) return 0;
    const int bit = m_fAttackElapsed <= m_fAttackBreakTime ? kind : 6 + kind;
    return (mask >> bit) & 1u ? 1 : 0;
}

int CBattleUnit::CheckUsedSkill() const
{
    CKVObject* used = gpKVObjList ? gpKVObjList->GetByID(m_dwUseItemID) : nullptr;
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!used || !skills) return 0;
    int skillID = -1;
    int level = 0;
    if (used->GetType() == 101)
    {
        skillID = used->GetInt(105);
        level = used->GetInt(79);
    }
    else if (used->GetType() == 109 && IsPersonObject(GetKVObject()))
    {
        const auto* skill = static_cast<const CKVNewSkill*>(used);
        const auto* person = static_cast<const CKVPerson*>(GetKVObject());
        // Persons keep their skills by the skill object.
        const int slot = person->FindSkillIndex(used->ID());
        if (slot >= 0)
        {
            level = person->GetSkillData().GetSkillLv(static_cast<DWORD>(slot));
            skillID = skill->GetData().nID;
        }
        else if (skills->IsStaticSkillKVID(used->ID()))
        {
            return -1;
        }
    }
    if (skillID == -1 || IsSkillGenerally(skillID)) return 0;
    const CKVNewSkill* row = skills->GetSkillByExcelID(static_cast<DWORD>(skillID));
    if (!row || level < 0 || level >= SKVSkillData::LEVEL_COUNT) return 0;
    return row->GetData().Levels[level].fLevelValue > 0.0f ? 1 : 0;
}

bool CBattleUnit::GetCurrentAttackInterruptMask(DWORD& mask) const
{
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    if (!skills) return false;
    int weapon = GetUseWeaponState();
    if (weapon < 0 || weapon > 9) weapon = 0;
    const CKVNewSkillUnit* unit = skills->GetSkillUnitByExcelID(static_cast<DWORD>(m_nUseSkillUnitID));
    SSkillAttackInfo info;
    if (!unit || !unit->GetData().GetAttackIDByIndex(weapon, &info)) return false;
    const CKVNewSkillAttack* attack = skills->GetSkillAttackByExcelID(info.dwAttackID);
    if (!attack) return false;
    mask = attack->GetData().dwCaps;
    return true;
}

int CBattleUnit::IsLogicChangeLock(int kind) const
{
    if (m_eBattleUnitLogic == BUL_DEATH || m_eBattleUnitLogic == BUL_BEHIT) return 1;
    return IsCanStopCurrentLogic(kind) ? 0 : 1;
}

int CBattleUnit::IsCanPlayNextAttack() const
{
    return GetClockAppTime() - m_fAttackDuration > m_fAttackStartTime ? 1 : 0;
}

HRESULT CBattleUnit::StartIdle()
{
    if (m_eBattleUnitLogic == BUL_IDLE)
    {
        SetCanStopCurrentLogic(1);
        return 0;
    }
    SetBattleUnitLogic(BUL_IDLE);
    SetFightState(0);
    SetCanStopCurrentLogic(1);
    if (IsServer()) SendUpdateCmdToClient(5, 1);
    return 0;
}

HRESULT CBattleUnit::StartLie()
{
    if (IsServer())
    {
        if (!IsCanStopCurrentLogic(4)) return E_FAIL;
        SetEventEndTime(GetClockAppTime() + gFormulaParaSet.PlayerSitDownTime);
        SendUpdateCmdToClient(6, 1);
    }
    else
    {
        SetBattleUnitState(BUS_SEATED);
    }
    SetBattleUnitLogic(BUL_IDLE);
    return 0;
}

HRESULT CBattleUnit::RunWaitingCommand()
{
    if (!m_pCmdCache) return 0;
    if (m_pCmdCache->GetDoingCmdID() != 0 && m_pCmdCache->m_bDeferred == 1)
    {
        SGameCommand cmd;
        m_pCmdCache->FillCommand(&cmd);
        const HRESULT hr = ReceiveCmd(cmd);
        if (hr >= 0)
            m_pCmdCache->m_bDeferred = 0;
        else
            m_pCmdCache->CleanUp();
        return hr;
    }
    m_pCmdCache->CleanUp();
    return 0;
}

HRESULT CBattleUnit::Logic_Idle()
{
    if (IsInOssification()) return 0;
    HRESULT hr = 0;
    if (!IsInEventTime()) hr = RunWaitingCommand();
    if (!IsServer())
    {
        PlayNpcIdleSound();
        ShowNpcTalk(1);
    }
    return hr;
}

HRESULT CBattleUnit::Logic_Lie()
{
    return RunWaitingCommand();
}

HRESULT CBattleUnit::StartMove(float x, float z, float y, CGameWay* way, CGamePath* path, int flag)
{
    if (m_eBattleUnitLogic == BUL_DEATH) return E_FAIL;
    if (IsInOssification())
    {
        m_bSaved = 0;
        return 0;
    }
    if (m_bGetUpPending && (m_nBeHitKind == 4 || m_nBeHitKind == 5))
    {
        const bool allowed =
            m_eBattleUnitLogic == BUL_IDLE || (m_eBattleUnitLogic == BUL_MOVE && m_eOldLogic == BUL_IDLE) ||
            (m_eBattleUnitLogic == BUL_USEKVITEM && (m_eOldLogic == BUL_IDLE || m_eOldLogic == BUL_BEHIT));
        if (!allowed) return 0;
        m_bGetUpPending = 0;
    }
    if (m_eBattleUnitLogic == BUL_RUNEVENT)
    {
        if (IsServer())
        {
            D3DXVECTOR3 v(x - GetPos()->x, -GetPos()->y, z - GetPos()->z);
            const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            if (len > 0.0f) v = D3DXVECTOR3(v.x / len, v.y / len, v.z / len);
            SetDir(NormalizeAngle(GetDirByOffset(v.x, v.z)), 1);
            SendUpdateCmdToClient(1, 1);
        }
        return E_FAIL;
    }
    if (m_eBattleUnitLogic == BUL_BEHIT && (m_nBeHitKind == 4 || m_nBeHitKind == 5)) return E_FAIL;
    if (IsServer() && !IsCanStopCurrentLogic(4)) return E_FAIL;
    AbortMove();
    SetCanStopCurrentLogic(1);
    SetBattleUnitLogic(BUL_IDLE);
    const HRESULT hr = MoveTo(x, z, y, way, path, flag);
    if (hr >= 0 && IsMoving()) SetBattleUnitLogic(BUL_MOVE);
    return hr;
}

HRESULT CBattleUnit::Logic_Move()
{
    const HRESULT hr = CDynamicObj::Logic_Move();
    if (hr < 0)
    {
        StartIdle();
        return hr;
    }
    if (GetDynamicState() == kStateIdle) StartIdle();
    PlayNpcIdleSound();
    ShowNpcTalk(1);
    return hr;
}

void CBattleUnit::StopBeHit()
{
    if (m_eOldLogic == BUL_USEKVITEM)
        SetBattleUnitLogic(BUL_USEKVITEM);
    else
        StartIdle();
}

HRESULT CBattleUnit::StartRunEvent()
{
    if (m_eBattleUnitLogic == BUL_DEATH) return E_FAIL;
    if (m_eBattleUnitLogic == BUL_RUNEVENT) return 0;
    SetBattleUnitLogic(BUL_RUNEVENT);
    if (IsServer()) SendUpdateCmdToClient(9, 1);
    return 0;
}

HRESULT CBattleUnit::Logic_RunEvent()
{
    if (IsServer())
    {
        const CKVObject* kv = GetKVObject();
        if (!kv || kv->GetInt(57) == 0) StartIdle();
    }
    return 0;
}

HRESULT CBattleUnit::StartDeath(float delay, DWORD reliveKind)
{
    if (IsServer())
    {
        if (!IsPlayerObj())
        {
            if (!IsDead()) Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
            return E_FAIL;
        }
        if (m_eBattleUnitLogic == BUL_DEATH)
        {
            if (reliveKind != 0xFFFFFFFFu && (reliveKind != m_dwDeathReliveKind || delay != m_fDeathDelay))
            {
                m_dwDeathReliveKind = reliveKind;
                m_fDeathDelay = delay;
            }
            Logic_Death();
            return 0;
        }
        m_fDeathDelay = delay;
        if (reliveKind != 0xFFFFFFFFu) m_dwDeathReliveKind = reliveKind;
        SendUpdateCmdToClient(10, 1);
        SetBattleUnitLogic(BUL_DEATH);
        return 0;
    }
    if (m_eBattleUnitLogic == BUL_DEATH) return 0;
    if (CChecker* checker = CChecker::GetChecker())
    {
        if (checker->GetBeSelectUnitCRID() == GetCRID()) checker->UnBeSelectUnitCRID();
        if (checker->GetBeLostUnitCRID() == GetCRID()) checker->UnBeLostUnitCRID();
        if (checker->GetCurrentPlayerCRID() == GetCRID())
            if (auto* mng = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng()))
                mng->GetPlayerPositionMarker().EnableMarker(0);
    }
    if ((dynamic_cast<const CMonster*>(this) || GetObjType() == 1152) && m_nBillboardIndex != -1)
        SayDeathTalkAndLetPlateGo();
    m_fCorpseTimer = 0.0f;
    DetachFromBoundTree();
    SetBattleUnitLogic(BUL_DEATH);
    ApplyRootMatrx();
    TiltCorpse();
    return 0;
}

void CBattleUnit::TiltCorpse()
{
    const SBoundBox* box = GetBoundBox();
    CGameMap* map = GetGameMap();
    if (!box || !map) return;
    const D3DXVECTOR3& lo = box->vMin;
    const D3DXVECTOR3& hi = box->vMax;
    const float h0 = map->GetAltitude(lo.x, lo.z, 6);
    const float h1 = map->GetAltitude(hi.x, lo.z, 6);
    const float h2 = map->GetAltitude(lo.x, hi.z, 6);
    // Corner to the +x corner, then corner to the +z corner.
    D3DXVECTOR3 a(hi.x - lo.x, h1 - h0, 0.0f);
    D3DXVECTOR3 b(0.0f, h2 - h0, hi.z - lo.z);
    const float la = std::sqrt(a.x * a.x + a.y * a.y);
    const float lb = std::sqrt(b.y * b.y + b.z * b.z);
    if (la > 0.0f && a.x != 0.0f) m_fZDir = std::atan((a.y / la) / (a.x / la));
    if (lb > 0.0f && b.z != 0.0f) m_fXDir = -std::atan((b.y / lb) / (b.z / lb));
    ApplyRootMatrx();
}

HRESULT CBattleUnit::Logic_Death()
{
    if (!IsServer() || m_fLogicTimer < m_fDeathDelay) return 0;
    SendDestroyObjMessageToClient(GetCRID(), 3, 0);
    m_bGetUpPending = 0;
    if (!gpKVCmdCentral) return 0;
    DWORD sceneID = 0xFFFFFFFFu;
    float x = 0.0f, z = 0.0f, mode = 2.0f;
    if (IsPlayerObj() && m_dwDeathReliveKind == 0 && GetScene() && GetPos()->x > 0.0f && GetPos()->z > 0.0f)
    {
        sceneID = GetFuBenSceneID();
        x = GetPos()->x;
        z = GetPos()->z;
        mode = -1.0f;
    }
    else if (CKVObject* kv = GetKVObject(); kv && kv->GetType() == 103)
    {
        CKVOperatorMng::GetBakResurrectInfo(static_cast<CKVPlayer*>(kv), sceneID, x, z,
                                            static_cast<int>(m_dwDeathReliveKind));
    }
    const CSceneMng* mng = CSceneMng::GetSceneMng();
    CScene* target = mng ? mng->FindSceneByID(sceneID) : nullptr;
    if (!target)
    {
        const COnlineServerScenes* servers = COnlineServerScenes::m_pServerScenes;
        const CTerritoryMng* own = GetScene() ? GetScene()->GetTerritoryMng() : nullptr;
        if ((!servers || !servers->GetServerScenesBySceneID(sceneID)) && own && own->GetTerritoryListLenth() > 0)
        {
            const STerritory* first = own->GetTerritory(0);
            sceneID = GetScene()->GetFuBenSceneID();
            x = static_cast<float>(first->z) + 0.5f;
            z = static_cast<float>(first->x) + 0.5f;
        }
    }
    else if (const CTerritoryMng* territories = target->GetTerritoryMng())
    {
        const int found = FindReliveTerritory(*territories, x, z, m_dwDeathReliveKind);
        if (found >= 0)
        {
            SendRelive(1, sceneID, found, 0, 2.0f);
            StartIdle();
            return 0;
        }
    }
    if (x < 0.0f || z < 0.0f)
        SendRelive(1, sceneID, 0, 0, 2.0f);
    else
        SendRelive(0, sceneID, std::bit_cast<int>(x), std::bit_cast<int>(z), mode);
    StartIdle();
    return 0;
}

int CBattleUnit::FindReliveTerritory(const CTerritoryMng& territories, float x, float z, DWORD reliveKind)
{
    const DWORD count = territories.GetTerritoryListLenth();
    for (DWORD i = 0; i < count; ++i)
    {
        // A territory's centre on the map: its second coordinate is x, its first z.
        const STerritory* t = territories.GetTerritory(i);
        if (std::fabs(static_cast<float>(t->z) + 0.5f - x) < 8.0f &&
            std::fabs(static_cast<float>(t->x) + 0.5f - z) < 8.0f)
            return static_cast<int>(i);
    }
    return count > 0 && (reliveKind == 1 || reliveKind == 2) ? 0 : -1;
}

void CBattleUnit::SendRelive(int territory, DWORD sceneID, int a, int b, float mode)
{
    int params[6] = {static_cast<int>(GetCRID()), territory, static_cast<int>(sceneID), a, b, std::bit_cast<int>(mode)};
    gpKVCmdCentral->SendMessageA(kHostScope, kMsgRelive, params, 6, nullptr, -1);
}

HRESULT CBattleUnit::Logic_BeHit()
{
    CAttackPlayer* player = GetAttackPlayer();
    if (!player)
    {
        StartIdle();
        return E_FAIL;
    }
    if (IsServer()) player->FrameMoveE(GetClockLogicElapsedTime());
    const auto playing = [&](ENUM_BATTLEUNIT_STATE state)
    { return player->IsPlaying() && player->GetAttackIndex() == CalcMeshIndex(state); };
    const auto backToAttack = [&](bool runNow)
    {
        if (IsDoingAttack())
        {
            SetBattleUnitLogic(BUL_USEKVITEM);
            if (runNow) Logic_UseKVItem();
        }
        else
        {
            StartIdle();
        }
    };
    switch (m_nBeHitKind)
    {
        case 1:
        {
            float stiffness = GetBeHitStiffness();
            if (stiffness < 0.4f) stiffness = 0.4f;
            if (playing(BUS_HIT) && m_fLogicTimer <= stiffness)
            {
                if (IsDoingAttack() && IsCanPlayNextAttack()) backToAttack(true);
                return 0;
            }
            backToAttack(true);
            return 0;
        }
        case 2:
            if (!playing(BUS_BEATBACK)) backToAttack(false);
            return 0;
        case 3:
            if (!playing(BUS_BEATBACK)) StartIdle();
            return 0;
        case 4:
        case 5:
            if (playing(BUS_KNOCKDOWN)) return 0;
            if (m_bGetUpPending)
            {
                player->Play(CalcMeshIndex(BUS_GETUP), 1.0f, static_cast<ENUM_ANIPLAY_MODE>(0), 0.0f, 0xFFFFFFFFu);
                m_bGetUpPending = 0;
                return 0;
            }
            backToAttack(false);
            return 0;
        case 6:
            if (!playing(BUS_BLOCK)) backToAttack(false);
            return 0;
        default:
            StartIdle();
            return 0;
    }
}

float CBattleUnit::GetBeHitStiffness() const
{
    if (IsServer())
    {
        const CKVObject* kv = GetKVObject();
        return kv ? kv->GetFloat(101) : 0.0f;
    }
    int cell = 0;
    const bool player = IsPlayerObj() != 0;
    if (!GetExcelTableFloatByID(static_cast<ENUM_EXCELTEXTTABLETYPE>(player ? 9 : 10), GetExcelID(), player ? 69 : 87,
                                &cell))
        return 0.0f;
    return static_cast<float>(cell);
}

float CBattleUnit::GetHitStiffness(float missing) const
{
    if (IsServer())
    {
        const CKVObject* kv = GetKVObject();
        return kv ? kv->GetFloat(101) : missing;
    }
    int cell = 0;
    if (!GetExcelTableFloatByID(static_cast<ENUM_EXCELTEXTTABLETYPE>(9), GetExcelID(), 69, &cell)) return missing;
    return static_cast<float>(cell);
}

float CBattleUnit::FigureAttackRate(uint8_t mesh, float divisor) const
{
    const CAttackPlayer* player = GetConstAttackPlayer();
    const CActorFigure* figure = player ? player->GetActorFigure() : nullptr;
    const SAttack* attack = figure ? figure->GetConstAttack(mesh) : nullptr;
    if (!attack || divisor == 0.0f) return 1.0f;
    return attack->GetDistance() / divisor;
}

HRESULT CBattleUnit::StartBeHit(int kind, float value, float angle, DWORD attackerCRID, int flag)
{
    // A hit during an attack holds the attack back, from the second hit on.
    if (!IsCanPlayNextAttack() && (flag & 0xFF) != 0xFF)
    {
        if (!m_bHitDuringAttack)
        {
            m_bHitDuringAttack = 1;
        }
        else
        {
            const float stiffness = GetHitStiffness(0.0f);
            if (stiffness > 0.0f)
            {
                m_fAttackDuration += stiffness;
                if (m_fAttackDuration > gFormulaParaSet.MaxAttackFreezeTime)
                    m_fAttackDuration = gFormulaParaSet.MaxAttackFreezeTime;
            }
        }
    }
    if (m_eBattleUnitLogic == BUL_DEATH || IsInOssification() || m_eBattleUnitLogic == BUL_RUNEVENT) return E_FAIL;
    if (IsServer() && m_eBattleUnitLogic == BUL_BEHIT) return E_FAIL;
    CAttackPlayer* player = GetAttackPlayer();
    if (!player) return E_FAIL;
    if (m_eBattleUnitLogic == BUL_BEHIT && (m_nBeHitKind == 2 || m_nBeHitKind == 4 || m_nBeHitKind == 5)) return E_FAIL;
    if (kind >= 2 && kind <= 5)
    {
        const auto* soldier = dynamic_cast<const CSoldier*>(this);
        if (!GetSafeAttrib()->IsCanBePushed_BeatBack() || (IsPlayerObj() && soldier && soldier->GetRideState()))
            kind = 1;
    }
    if (IsServer() && IsPlayerObj())
    {
        CKVObject* kv = GetKVObject();
        if (kv && kv->GetInt(58) != 1)
        {
            kv->SetInt(58, 1);
            SetPlayerState(1);
            ChangeProp(118);
        }
    }
    m_nBeHitKind = kind;
    m_fBeHitAngle = angle;
    m_fBeHitValue = value;
    m_nBeHitWork[0] = 0;
    m_nBeHitWork[1] = 0;
    float rate = 1.0f;
    if (kind < 1 || kind > 6) return E_FAIL;
    uint8_t mesh = 0;
    const float face = NormalizeAngle(angle + 3.14159265f);
    switch (kind)
    {
        case 1:
            return 0;
        case 2:
            if (!IsPlayerObj()) return 0;
            m_fAttackStartTime = GetClockAppTime();
            m_fAttackDuration = gFormulaParaSet.BeatBackFreezeTime;
            mesh = CalcMeshIndex(BUS_BEATBACK);
            rate = FigureAttackRate(mesh, value);
            if (IsCanBePushed_BeatBack(nullptr)) SetDir(face, 1);
            break;
        case 3:
            mesh = CalcMeshIndex(BUS_BEATBACK);
            if (IsCanBePushed_BeatBack(nullptr)) SetDir(face, 1);
            break;
        case 4:
        case 5:
            mesh = CalcMeshIndex(BUS_KNOCKDOWN);
            if (IsCanBePushed_BeatBack(nullptr)) SetDir(face, 1);
            break;
        default:
            mesh = CalcMeshIndex(BUS_BLOCK);
            SetDir(face, 1);
            rate = FigureAttackRate(mesh, GetHitStiffness(1.0f));
            if (!IsServer()) PlayBlockSound(attackerCRID);
            break;
    }
    player->Play(mesh, rate, static_cast<ENUM_ANIPLAY_MODE>(0), 0.0f, 0xFFFFFFFFu);
    m_bGetUpPending = kind == 4 || kind == 5 ? 1 : 0;
    SetBattleUnitLogic(BUL_BEHIT);
    SetCanStopCurrentLogic(0);
    SetDynamicStateChanged(0);
    return 0;
}

int CBattleUnit::GetBlockSoundID(int shieldType, int weaponType)
{
    if (weaponType < 0 || weaponType > 7) return -1;
    switch (shieldType)
    {
        case 0:
            return 252 + weaponType;
        case 1:
            return 244 + weaponType;
        case 2:
            return 268 + weaponType;
        case 3:
            return 260 + weaponType;
        default:
            return -1;
    }
}

void CBattleUnit::PlayBlockSound(DWORD attackerCRID)
{
    const CSceneObj* attacker = GetLivingSceneObjByCRID(attackerCRID);
    if (!attacker) return;
    const int sound = GetBlockSoundID(GetShieldSoundType(), attacker->GetWeaponSoundType());
    if (sound >= 0)
        PlaySoundInCurrentScene(GetPos(), static_cast<DWORD>(sound), 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

HRESULT CBattleUnit::ComeBackToLastAttack()
{
    if (m_bUseByPos || GetPlayerState() == 2 || IsInEventTime()) m_bSaved = 0;
    const bool saved = m_bSaved != 0;
    if (saved)
    {
        const auto* target = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(m_dwSavedTargetCRID));
        if (target && !target->IsDead())
        {
            m_dwUseItemID = m_nSavedItemID;
            m_nUseSkillID = m_nSavedSkillID;
            m_nUseSkillUnitID = m_nSavedSkillUnitID;
            m_dwUseTargetCRID = m_dwSavedTargetCRID;
            m_fUseTargetX = m_fSavedX;
            m_fUseTargetZ = m_fSavedZ;
            m_bUseByPos = m_bSavedByPos;
            m_bForce = m_bSavedForce;
            m_bUseFromCmd = 0;
        }
    }
    m_dwSavedTargetCRID = 0xFFFFFFFFu;
    m_nSavedItemID = -1;
    m_nSavedSkillID = -1;
    m_nSavedSkillUnitID = -1;
    m_bSaved = 0;
    if (saved) return 0;
    StartIdle();
    return 1;
}
