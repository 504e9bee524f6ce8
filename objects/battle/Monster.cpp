// Monsters and summons: monster state, the client's peace/fight display, distances from the
// rules object, attack commands, the football game and the init record.
#include "objects/battle/Monster.h"

#include <cfloat>
#include <cmath>

#include "base/log/ErrorReport.h"
#include "brelix/BXArchive.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendObjInitData.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVObject.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/BaseBrain.h"
#include "system/command/CRIDTable.h"
#include "system/command/CommandCache.h"
#include "system/core/MathFunctions.h"
#include "system/scene/map/GamePath.h"
#include "vantor/Skeleton.h"
#include "vantor/SkeletonAni.h"

namespace
{
constexpr DWORD kMonsterCmdAttack = 202;
constexpr DWORD kMonsterCmdMove = 112;
constexpr WORD kFootballUpdateCmd = 18;
constexpr ENUM_EXCELTEXTTABLETYPE kMonsterNpcTable = static_cast<ENUM_EXCELTEXTTABLETYPE>(10);
constexpr float kMonsterIdleAfter = 7.0f;

CSoldier* LivingCharacterOf(DWORD crid)
{
    return dynamic_cast<CSoldier*>(GetLivingSceneObjByCRID(crid));
}

void StoreDist(float dist, float& value, float& square)
{
    if (dist > 0.0f)
    {
        value = dist;
        square = dist * dist;
        return;
    }
    value = 0.0f;
    square = 0.0f;
}
}  // namespace

float CMonster::s_fRollAngle = 0.0f;
float CMonster::s_fSearchTimer = 0.0f;
D3DXMATRIX CMonster::s_matFootball;

// --- state

void CMonster::SetMonsterState(int state)
{
    if (state != m_nMonsterState && state != 1 && state != 2)
    {
        const SCommandCache* cache = GetCmdCache();
        if (!cache || cache->GetDoingCmdID() != kMonsterCmdMove)
        {
            if (IsServer())
                StartIdle();
            else
                TerminateCurrentCachedCmd();
        }
    }
    m_nMonsterState = state;
}

HRESULT CMonster::ServerLogic()
{
    const HRESULT hr = CFuncNPC::ServerLogic();
    if (m_nMonsterState == 2)
    {
        if (!IsDoingAttack()) m_nMonsterState = 0;
    }
    else if (m_nMonsterState != 1 && IsDoingAttack())
    {
        m_nMonsterState = 2;
    }
    return hr;
}

HRESULT CMonster::ClientLogic()
{
    const float dt = GetClockLogicElapsedTime();
    const float range = gFormulaParaSet.NPCPrepareForFight_MinEnemyDist;
    const float hold = gFormulaParaSet.NPCPrepareForFight_RestoreTime;
    const bool busy = GetDynamicState() == 1 || GetDynamicState() == 2 || m_eBattleUnitLogic == BUL_DEATH;
    if (m_nPlayerState == 0)
    {
        m_fStateTimer += dt;
        if (!busy && m_fStateTimer >= kPeaceSearchTime)
        {
            if (m_eBattleUnitLogic == BUL_USEKVITEM || SearchEnemy(range)) m_nPlayerState = 1;
            m_fStateTimer = 0.0f;
        }
    }
    else if (m_nPlayerState == 1)
    {
        m_fStateTimer += dt;
        if (!busy)
        {
            if (m_eBattleUnitLogic == BUL_USEKVITEM) m_fStateTimer = 0.0f;
            s_fSearchTimer += dt;
            if (s_fSearchTimer > hold * 0.5f)
            {
                if (SearchEnemy(range)) m_fStateTimer = 0.0f;
                s_fSearchTimer = 0.0f;
            }
            if (m_fStateTimer >= hold)
            {
                m_nPlayerState = 0;
                s_fSearchTimer = 0.0f;
                m_fStateTimer = 0.0f;
            }
        }
    }
    else
    {
        m_fStateTimer = 0.0f;
    }
    return CFuncNPC::ClientLogic();
}

HRESULT CMonster::SetActived(int bActive)
{
    const HRESULT hr = CFuncNPC::SetActived(bActive);
    if (bActive)
    {
        if (CBaseBrain* brain = GetBrain()) brain->ThinkInLogicFrame();
    }
    else
    {
        SetBattleUnitLogic(BUL_IDLE);
    }
    return hr;
}

// --- records and attributes

HRESULT CMonster::Build()
{
    const HRESULT hr = CFuncNPC::Build();
    if (hr < 0 || GetObjType() != 1100) return hr;
    return CFuncNPC::Init(nullptr);
}

void CMonster::Serialize(CBXArchive& ar)
{
    CFuncNPC::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << uint32_t{0};
        return;
    }
    uint32_t version = 0;
    ar >> version;
}

void CMonster::OnAfterChangeExcelID()
{
    const DWORD id = GetExcelID();
    int found = 0;
    SetLevel(GetExcelTextTableDataDWORD(kMonsterNpcTable, id, 9, &found));
    SetProfession(0);
    SetCountry(-1);
    SetNameID(GetExcelTextTableDataDWORD(kMonsterNpcTable, id, 2, &found));
    SetPortraitID(GetAttrib() ? GetAttrib()->m_dwPortraitID : 0xFFFFFFFFu);
    SetMaxHP(GetExcelTextTableDataFloat(kMonsterNpcTable, id, 15, &found));
    SetMaxMana(GetExcelTextTableDataFloat(kMonsterNpcTable, id, 85, &found));
    CFuncNPC::OnAfterChangeExcelID();
}

void CMonster::OnKvObjectAttached()
{
    CFuncNPC::OnKvObjectAttached();
    const CKVObject* rules = GetKVObject();
    if (!rules) return;
    SetKvReturnDist(rules->GetFloat(109));
    SetKvBattleReturnDist(rules->GetFloat(32));
    SetKvChaseDist(rules->GetFloat(97));
    SetRunning(rules->GetInt(50));
}

void CMonster::SetKvReturnDist(float dist)
{
    StoreDist(dist, m_fReturnDist, m_fReturnDistSq);
}

void CMonster::SetKvBattleReturnDist(float dist)
{
    StoreDist(dist, m_fBattleReturnDist, m_fBattleReturnDistSq);
}

void CMonster::SetKvChaseDist(float dist)
{
    m_fChaseDistSq = dist > 0.0f ? dist * dist : 0.0f;
}

// --- commands

HRESULT CMonster::ReceiveCmd(SGameCommand& cmd)
{
    return ReceiveMonsterCmd(cmd);
}

HRESULT CFuncNPC::ReceiveMonsterCmd(SGameCommand& cmd)
{
    if (IsDead() || IsInOssification()) return 0;
    if (cmd.m_dwCmdID != kMonsterCmdAttack) return CFuncNPC::ReceiveCmd(cmd);
    const DWORD target = cmd.m_dwParam[0];
    const auto putAside = [&]
    {
        cmd.m_bDeferred = 1;
        cmd.m_hrResult = 1;
        if (m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
    };
    const auto attack = [&](CGamePath* path, const D3DXVECTOR3* stand, const D3DXVECTOR3* at)
    {
        const HRESULT hr = AttackUnit(target, path, stand, at);
        cmd.m_hrResult = hr;
        if (hr >= 0 && m_pCmdCache) m_pCmdCache->SetCommand(&cmd);
        return hr;
    };
    if (cmd.m_dwParam[1] == 0)
    {
        TerminateCurrentCachedCmd();
        if (IsDoingAttackAction())
        {
            putAside();
            return 1;
        }
        return attack(nullptr, nullptr, nullptr);
    }
    CGamePath path;
    D3DXVECTOR3 stand(0.0f, 0.0f, 0.0f);
    D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
    if (!TryAttackUnit(target, &path, &stand, &at)) return E_FAIL;
    TerminateCurrentCachedCmd();
    const int beHitKind = GetBeHitKind();
    if (IsDoingAttackAction() || (m_eBattleUnitLogic == BUL_BEHIT && beHitKind >= 2 && beHitKind <= 5))
        putAside();
    else
        attack(&path, &stand, &at);
    return CFuncNPC::ReceiveCmd(cmd);
}

// --- mesh

uint8_t CMonster::CalcMeshIndex(ENUM_BATTLEUNIT_STATE state)
{
    return MonsterMeshIndex(state);
}

uint8_t CFuncNPC::MonsterMeshIndex(ENUM_BATTLEUNIT_STATE state)
{
    switch (state)
    {
        case BUS_MOVE:
            return IsRunning() ? 1 : 0;
        case BUS_HIT:
            return 8;
        case BUS_BEATBACK:
            return 11;
        case BUS_KNOCKDOWN:
            return 10;
        case BUS_GETUP:
            return 13;
        case BUS_BLOCK:
            return 15;
        case BUS_DEATH:
            return 12;
        default:
            break;
    }
    if (IsFightState()) return 15;
    return IdleMeshIndex(kMonsterIdleAfter);
}

// --- football

int CMonster::IsFollowingObject() const
{
    if (m_dwFollowingObject == 0xFFFFFFFFu) return 0;
    const auto* unit = dynamic_cast<const CBattleUnit*>(g_CRTable.GetCmdReceiver(m_dwFollowingObject));
    return unit && !unit->IsDead() && unit->GetBattleUnitLogic() != BUL_DEATH ? 1 : 0;
}

int CMonster::SetFollowObject(DWORD crid)
{
    if (m_dwFollowingObject != 0xFFFFFFFFu && crid == 0xFFFFFFFFu)
        if (CSoldier* character = LivingCharacterOf(m_dwFollowingObject)) character->SetControledFootball(0xFFFFFFFFu);
    m_dwFollowingObject = crid;
    return 1;
}

void CMonster::ReleaseFollower(CSceneObj* follower)
{
    if (auto* character = dynamic_cast<CSoldier*>(follower)) character->SetControledFootball(0xFFFFFFFFu);
    m_dwFollowingObject = 0xFFFFFFFFu;
    if (follower) follower->SendUpdateCmdToClient(kFootballUpdateCmd, 1);
}

HRESULT CMonster::StartBeHit(int kind, float value, float angle, DWORD attackerCRID, int flag)
{
    const HRESULT hr = CFuncNPC::StartBeHit(kind, value, angle, attackerCRID, flag);
    if (hr < 0 || !IsFollowingObject() || kind < 2 || kind > 5) return hr;
    CSceneObj* follower = GetSceneObjByCRID(m_dwFollowingObject);
    if (auto* character = dynamic_cast<CSoldier*>(follower)) character->SetControledFootball(0xFFFFFFFFu);
    SetFollowObject(0xFFFFFFFFu);
    if (IsServer() && follower) follower->SendUpdateCmdToClient(kFootballUpdateCmd, 1);
    return hr;
}

HRESULT CMonster::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    const HRESULT hr = CFuncNPC::Die(mode, deadLogicFrames);
    if (m_dwFollowingObject != 0xFFFFFFFFu)
        if (CSceneObj* follower = GetLivingSceneObjByCRID(m_dwFollowingObject)) ReleaseFollower(follower);
    return hr;
}

int CMonster::OnMBT_HardBound(CColumnObj* obj, void* user)
{
    return IsFollowingObject() ? 1 : CFuncNPC::OnMBT_HardBound(obj, user);
}

int CMonster::OnMBT_SoftBound(CColumnObj* obj, void* user)
{
    return IsFollowingObject() ? 1 : CFuncNPC::OnMBT_SoftBound(obj, user);
}

const D3DXMATRIX* CMonster::GetRootMatrix() const
{
    return IsFollowingObject() ? &s_matFootball : CFuncNPC::GetRootMatrix();
}

HRESULT CMonster::FrameMove()
{
    const HRESULT hr = CFuncNPC::FrameMove();
    if (IsServer() || m_dwFollowingObject == 0xFFFFFFFFu) return hr;
    const auto* follower = dynamic_cast<const CDynamicObj*>(GetLivingSceneObjByCRID(m_dwFollowingObject));
    if (!follower) return hr;
    if (follower->IsMoving()) s_fRollAngle += GetClockDisplayElapsedTime() * kRollSpeed;
    const Vantor::CSkeletonAni* ani = GetSkeletonAni();
    const Vantor::CSkeleton* skeleton = ani ? ani->GetSkeleton() : nullptr;
    if (!skeleton) return hr;
    const SBoundBox* box = skeleton->GetCurBoundBox();
    const float h = box && !box->IsEmpty() ? (box->vMax.y - box->vMin.y) * 0.5f : 0.0f;
    D3DXMATRIX down, roll, turn, place;
    D3DXMatrixTranslation(&down, 0.0f, -h, 0.0f);
    D3DXMatrixRotationX(&roll, s_fRollAngle);
    D3DXMatrixRotationY(&turn, follower->GetDir());
    D3DXMatrixTranslation(&place, GetPos()->x, GetPos()->y + h, GetPos()->z);
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &down, &roll);
    D3DXMatrixMultiply(&m, &m, &turn);
    D3DXMatrixMultiply(&s_matFootball, &m, &place);
    return hr;
}

void CMonster::TakeFootballPlace()
{
    if (!IsFollowingObject()) return;
    CSoldier* character = LivingCharacterOf(m_dwFollowingObject);
    if (!character) return;
    const float a = 1.5707964f - character->GetDir();
    const float r = character->GetSoftRadius() + GetSoftRadius();
    JumpToPos(character->GetPos()->x + r * std::cos(a), character->GetPos()->z + r * std::sin(a), 1);
    character->SetControledFootball(GetCRID());
}

// --- init record

int CMonster::GetInitData(void* buffer, DWORD* length)
{
    if (!buffer || !length) return E_FAIL;
    CMonsterInitData record;
    record.m_dwSceneID = GetSceneID();
    record.m_fX = GetPos()->x;
    record.m_fZ = GetPos()->z;
    record.m_fDir = GetDir();
    record.m_fDestX = IsMoving() ? GetDestX() : GetPos()->x;
    record.m_fDestZ = IsMoving() ? GetDestZ() : GetPos()->z;
    record.m_nGameSide = GetGameSide();
    const SPedestal& pedestal = m_Pedestal;
    record.m_fPedestal[0] = pedestal.m_fSpeed1;
    record.m_fPedestal[1] = pedestal.m_fSpeed0;
    record.m_fPedestal[2] = pedestal.m_fTurnSpeed;
    record.m_byMoveMode = static_cast<uint8_t>(GetMoveMode());
    CKVObject* rules = GetKVObject();
    record.m_fScaling = rules ? rules->GetFloat(2) : 1.0f;
    record.m_fMaxHP0 = GetMaxHP0();
    record.m_fHP = GetHP();
    record.m_fMaxMana0 = GetMaxMana0();
    record.m_fMana = GetMana();
    record.m_nCountry = GetCountry();
    if (IsKVPersonObject(rules))
    {
        for (int word = 0; word < 4; ++word)
        {
            uint64_t inner = 0;
            uint64_t outer = 0;
            for (int bit = 0; bit < 64; ++bit)
            {
                if (IsSkillInnerStateEnable(word * 64 + bit)) inner |= uint64_t{1} << bit;
                if (IsSkillExteriorStateEnable(word * 64 + bit)) outer |= uint64_t{1} << bit;
            }
            record.SetRulesQWord(word, inner);
            record.SetRulesQWord(4 + word, outer);
        }
    }
    record.m_fAttackSpeed = GetAttackSpeed();
    record.m_fWeaponAttackRange = GetWeaponAttackRange();
    record.m_bRadarVip = m_bRadarVip;
    record.m_nRadarIconType = m_nRadarIconType;
    record.m_dwFollowCRID = m_dwFollowingObject;
    FillInitScriptEffects(record.m_ScriptEffects);
    record.m_dwFactionID = GetFactionID();
    const int saved = record.SaveToBuffer(buffer, *length);
    if (saved < 0) return E_FAIL;
    *length = static_cast<DWORD>(saved);
    return 0;
}

int CMonster::SetInitData(DWORD excelID, const void* buffer, DWORD length)
{
    if (IsDead())
    {
        OutputBadlyError(0x60010000u, "Monster", 575, "CMonster::SetInitData 已经被DIE过了");
        return E_FAIL;
    }
    CMonsterInitData record;
    if (!buffer || record.LoadFromBuffer(buffer, length) < 0) return E_FAIL;
    SetExcelID(excelID, 0);
    OnAfterChangeExcelID();
    m_nRadarIconType = record.m_nRadarIconType;
    m_bRadarVip = record.m_bRadarVip;
    SetCountry(record.m_nCountry);
    static const SPlaceTexts kTexts = {
        "Monster",
        666,
        "CMonster::SetInitData GetScene() = NULL, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
        637,
        "CMonster::SetInitData Failed to attach a kv unit to scene, scene id=%u, Obj CRID=%u, Obj Actor id=%u",
    };
    const int placed = PlaceFromInitData(record.m_dwSceneID, record.m_fX, record.m_fZ, record.m_fDir, kTexts);
    if (placed < 0) return placed;
    SetFollowObject(record.m_dwFollowCRID);
    TakeFootballPlace();
    SetPlayAni(BUS_IDLE);
    MoveToInitDest(record.m_fDestX, record.m_fDestZ);
    m_Pedestal.m_fSpeed0 = record.m_fPedestal[1];
    m_Pedestal.m_fSpeed1 = record.m_fPedestal[0];
    m_Pedestal.m_fTurnSpeed = record.m_fPedestal[2];
    m_Pedestal.m_byMoveMode = record.m_byMoveMode;
    SetKvScaling(record.m_fScaling);
    SetGameSide(record.m_nGameSide);
    SetMaxHP0(record.m_fMaxHP0);
    SetHP(record.m_fHP);
    SetMaxMana0(record.m_fMaxMana0);
    SetMana(record.m_fMana);
    uint64_t inner[4];
    uint64_t outer[4];
    for (int word = 0; word < 4; ++word)
    {
        inner[word] = record.GetRulesQWord(word);
        outer[word] = record.GetRulesQWord(4 + word);
    }
    SetSkillInnerStateFlags(inner[0], inner[1], inner[2], inner[3]);
    SetSkillExteriorStateFlags(outer[0], outer[1], outer[2], outer[3]);
    SetAttackSpeed(record.m_fAttackSpeed);
    SetWeaponAttackRange(record.m_fWeaponAttackRange);
    if (inner[0] | inner[1] | inner[2] | inner[3])
    {
        for (int state = 0; state < 256; ++state)
        {
            const int in = static_cast<int>((inner[state / 64] >> (state % 64)) & 1u);
            const int out = static_cast<int>((outer[state / 64] >> (state % 64)) & 1u);
            EnableSkillState(static_cast<DWORD>(state), in, out);
            if (state == 4) SetInOssification(in);
        }
    }
    int count = 0;
    while (count < kInitScriptEffectSlots && record.m_ScriptEffects[count].m_dwEffectID != 0xFFFFFFFFu) ++count;
    ApplyInitScriptEffects(count, record.m_ScriptEffects);
    RequestBillboard();
    if (record.m_fMaxHP0 + GetMaxHP() <= 0.0f) OutputError(0xE0010000u, "Monster", 812, "血的最大值为0！！！！");
    SetFactionID(record.m_dwFactionID);
    return 0;
}
