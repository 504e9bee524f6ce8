// Animation states of a battle unit: what follows an animation's end, the stop and move
// hooks, mining and the idle sounds of units standing around.

#include <cmath>

#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/Attack.h"
#include "system/actor/AttackPlayer.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "system/sound/SceneSound.h"
#include "tress/TressEffectPlayer.h"
#include "vantor/Bounds.h"
#include "vantor/MeshAni.h"
#include "win32/crt.h"

namespace
{
constexpr int kRideIdleSound = 457;
}  // namespace

void CBattleUnit::SetStateAfterAction()
{
    if (m_nDynamicState == kStateMoving || m_nDynamicState == kStateTurning)
        SetBattleUnitState(BUS_MOVE);
    else if (m_eBattleUnitLogic == BUL_USEKVITEM)
        SetBattleUnitState(BUS_FIGHT_STANCE);
    else
        SetBattleUnitState(BUS_IDLE);
}

void CBattleUnit::OnMeshAniStoped()
{
    CDynamicObj::OnMeshAniStoped();
    switch (m_nBattleUnitState)
    {
        case BUS_ATTACK:
            SetBattleUnitState(BUS_FIGHT_STANCE);
            break;
        case BUS_BEATBACK:
            if (m_nBeHitKind == 2) break;
            SetBattleUnitState(m_nBeHitKind == 5 ? BUS_KNOCKDOWN : BUS_IDLE);
            break;
        case BUS_KNOCKDOWN:
        case BUS_DEATH:
            break;
        case BUS_DOACTION:
            if (m_nCurrentDoActionIndex == 210)
                SetPlayAni(m_nBattleUnitState);
            else
                SetStateAfterAction();
            break;
        case BUS_HIT:
        case BUS_GETUP:
        case BUS_SUSPENDED:
        case BUS_MOUNT:
        case BUS_DISMOUNT:
            SetStateAfterAction();
            break;
        case BUS_SEATED:
            SetBattleUnitState(BUS_IDLE);
            break;
        default:
            // The looping states play again.
            SetPlayAni(m_nBattleUnitState);
            break;
    }
}

void CBattleUnit::SetStopAni()
{
    CDynamicObj::SetStopAni();
    if (m_nBattleUnitState == BUS_MOVE)
        SetBattleUnitState(m_eBattleUnitLogic == BUL_USEKVITEM ? BUS_FIGHT_STANCE : BUS_IDLE);
}

void CBattleUnit::SetMovingAni()
{
    CDynamicObj::SetMovingAni();
    if (m_nBattleUnitState != BUS_MOVE) SetBattleUnitState(BUS_MOVE);
}

void CBattleUnit::OnChangeRunning()
{
    if (m_nDynamicState == kStateMoving || m_nDynamicState == kStateTurning) SetPlayAni(BUS_MOVE);
}

int CBattleUnit::IsDoingAttackAction() const
{
    const CAttackPlayer* player = GetConstAttackPlayer();
    return m_eBattleUnitLogic == BUL_USEKVITEM && player && player->IsPlaying() ? 1 : 0;
}

void CBattleUnit::SetMiningState(int on)
{
    if (!on)
    {
        m_nCurrentDoActionIndex = -1;
        SetBattleUnitState(BUS_IDLE);
        m_bMining = 0;
        return;
    }
    m_nCurrentDoActionIndex = 210;
    if (!IsServer())
    {
        const CSceneObj* target = GetLivingSceneObjByCRID(m_dwDoActionTargetCRID);
        if (target)
        {
            const float r = target->GetSoftRadius() + 1.2f;
            float dx = target->GetPos()->x - GetPos()->x;
            float dz = target->GetPos()->z - GetPos()->z;
            const float len = std::sqrt(dx * dx + dz * dz);
            if (len > 0.0f)
            {
                dx /= len;
                dz /= len;
            }
            JumpToPos(target->GetPos()->x - dx * r, target->GetPos()->z - dz * r, 0);
            SetDir(NormalizeAngle(GetDirByOffset(target->GetPos()->x - GetPos()->x, target->GetPos()->z - GetPos()->z)),
                   0);
        }
    }
    m_bMining = on;
}

int CBattleUnit::GetNpcIdleSoundID(int sex, int young, int riding, int rideRoll)
{
    if (riding && rideRoll <= 25) return kRideIdleSound;
    if (sex == 0) return young ? 83 : 97;
    return young ? 90 : 104;
}

void CBattleUnit::PlayNpcIdleSound()
{
    if (IsServer() || IsLieState()) return;
    m_fIdleSoundCountdown -= GetClockLogicElapsedTime();
    if (m_fIdleSoundCountdown > 0.0f) return;
    const SActorAttrib* attrib = GetSafeAttrib();
    m_fIdleSoundCountdown = 10.0f + static_cast<float>(msvc_rand()) * (attrib->m_fIdleSoundInterval - 10.0f) / 32767.0f;
    int sound = -1;
    if (!IsPlayerObj())
    {
        sound = static_cast<int>(attrib->m_dwIdleSoundID);
    }
    else
    {
        const auto* soldier = dynamic_cast<const CSoldier*>(this);
        const int riding = soldier && soldier->GetRideState() ? 1 : 0;
        const int roll = riding ? RandIntBetween(0, 100) : 100;
        sound = GetNpcIdleSoundID(GetSex(), IsYoung(), riding, roll);
        // A mount whose ride row is missing or marks it silent makes no riding sound.
        if (sound == kRideIdleSound && !soldier->IsRideSoundPlayable()) sound = -1;
    }
    if (sound == -1) return;
    PlaySoundInCurrentScene(GetPos(), static_cast<DWORD>(sound), 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}

float CBattleUnit::CatchUpFactor(float distanceSq)
{
    constexpr float kBase = 10.0f / 9.0f;
    if (distanceSq < 100.0f) return kBase;
    const float factor = (distanceSq - 100.0f) / 100.0f + kBase;
    return factor > 3.0f ? 3.0f : factor;
}

void CBattleUnit::UpdateRealSpeed(const SMapUnitEx* unit, float dir)
{
    CDynamicObj::UpdateRealSpeed(unit, dir);
    if (IsServer() || IsCurrentPlayerCRID(GetCRID())) return;
    if (!(m_fRectifyX > 0.0f && m_fRectifyZ > 0.0f)) return;
    const float dx = m_fRectifyX - GetPos()->x;
    const float dz = m_fRectifyZ - GetPos()->z;
    // Only a server position ahead of the unit pulls it on.
    if (std::sin(GetDir()) * dx + std::cos(GetDir()) * dz <= 0.0f) return;
    m_fRealSpeed *= CatchUpFactor(dx * dx + dz * dz);
    ApplyRealSpeedToMovingAni();
}

void CBattleUnit::Transmittal(float x, float z)
{
    if (JumpToPos(x, z, 0) != 0) return;
    StopCurrentLogic();
    if (IsServer()) SendUpdateCmdToClient(0, 1);
}

void CBattleUnit::SetDir(float dir, int apply)
{
    const CAttackPlayer* player = GetConstAttackPlayer();
    if (player && player->GetAttack() && player->GetTargetCRID() != 0xFFFFFFFFu)
    {
        constexpr float kFullTurn = 6.28318530718f;
        dir = std::fmod(dir + player->GetAttack()->GetOwnerAngle(), kFullTurn);
        if (dir < 0.0f) dir += kFullTurn;
    }
    CColumnObj::SetDir(dir, apply);
}

void CBattleUnit::SetXDir(float angle, int apply)
{
    m_fXDir = angle;
    if (!apply) return;
    ApplyRootMatrx();
    SetNeedUpdateShadow(1);
}

void CBattleUnit::SetZDir(float angle, int apply)
{
    m_fZDir = angle;
    if (!apply) return;
    ApplyRootMatrx();
    SetNeedUpdateShadow(1);
}

void CBattleUnit::ApplyRootMatrx()
{
    if (m_eBattleUnitLogic != BUL_DEATH)
    {
        CDynamicObj::ApplyRootMatrx();
        return;
    }
    // Turned, scaled, tilted along the ground, then placed.
    D3DXMATRIX m, step;
    D3DXMatrixRotationY(&m, GetDir());
    const float s = GetRealScaling();
    D3DXMatrixScaling(&step, s, s, s);
    D3DXMatrixMultiply(&m, &m, &step);
    D3DXMatrixRotationX(&step, m_fXDir);
    D3DXMatrixMultiply(&m, &m, &step);
    D3DXMatrixRotationZ(&step, m_fZDir);
    D3DXMatrixMultiply(&m, &m, &step);
    D3DXMatrixTranslation(&step, GetPos()->x, GetPos()->y, GetPos()->z);
    D3DXMatrixMultiply(&m_matRoot, &m, &step);
    UpdateBoundBox();
    UpdateHitBox();
    const SConfigGraphic& graphic = g_CfgMirvane.m_Graphic;
    const BOOL dynamicLight = IsDynamicObj() ? graphic.r_UnitDynamicLight : graphic.r_BuildingTreeDynamicLight;
    if (dynamicLight && !IsGhostObj()) UpdateShaderLightCntx();
}

int CBattleUnit::AttachToBoundTree()
{
    if (m_eBattleUnitLogic == BUL_DEATH) return 1;
    return CColumnObj::AttachToBoundTree();
}

int CBattleUnit::ImmediatelyMoveToPos(const D3DXVECTOR3* pos, int checkUnits, int testDynamic, int testStatic,
                                      int checkUnits2, int pushOthers, int arg7)
{
    if (m_eBattleUnitLogic == BUL_BEHIT) pushOthers = 0;
    return CDynamicObj::ImmediatelyMoveToPos(pos, checkUnits, testDynamic, testStatic, checkUnits2, pushOthers, arg7);
}

void CBattleUnit::FrameMove_Corpse()
{
    if (m_eBattleUnitLogic != BUL_DEATH) return;
    if (!IsDeathAniOver()) return;
    const float e = GetClockDisplayElapsedTime();
    if (m_fCorpseTimer > 0.0f)
    {
        m_fCorpseTimer -= e;
        if (m_fCorpseTimer > 0.0f) return;
    }
    SinkCorpse(e);
}

bool CBattleUnit::IsDeathAniOver()
{
    switch (static_cast<int>(GetAniType(GetCurrentMeshIndex())))
    {
        case 0:
        {
            const CMeshAni* ani = GetCurrentAni();
            if (!ani) break;
            return !ani->IsPlaying();
        }
        case 1:
        {
            const CAttackPlayer* player = GetConstAttackPlayer();
            if (!player) break;
            return !player->IsPlaying();
        }
        case 2:
        {
            const CTressEffectPlayer* effect = GetCurrentTressEffectPlayer();
            if (effect && effect->IsPlaying()) return false;
            break;
        }
        default:
            break;
    }
    // Nothing to wait for: the corpse ends at once.
    Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    return false;
}

void CBattleUnit::SinkCorpse(float e)
{
    SetAlphaRender(1);
    float h = 0.5f;
    if (const SBoundBox* box = GetBoundBox(); box && box->vMax.y - box->vMin.y > 0.0f) h = box->vMax.y - box->vMin.y;
    D3DXVECTOR3 pos = *GetPos();
    pos.y -= h * e / 3.0f;
    SetPos(&pos, 1);
    const int fade = static_cast<int>(std::lround(e / 3.0f * 255.0f));
    const int alpha = static_cast<int>(GetAlphaRenderValue()) - fade;
    SetAlphaRenderValue(static_cast<uint8_t>(alpha > 0 ? alpha : 0));
    if (alpha <= 0) Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
}

HRESULT CBattleUnit::RenderShadow(IDirect3DDevice8* device)
{
    if (IsMonster() && m_eBattleUnitLogic == BUL_DEATH && IsAlphaRender()) return 0;
    return CDynamicObj::RenderShadow(device);
}
