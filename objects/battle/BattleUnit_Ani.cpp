// Animation states of a battle unit: what follows an animation's end, the stop and move
// hooks, mining and the idle sounds of units standing around.

#include <cmath>

#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/AttackPlayer.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "system/sound/SceneSound.h"
#include "win32/crt.h"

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
    if (riding && rideRoll <= 25) return 457;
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
    }
    if (sound == -1) return;
    PlaySoundInCurrentScene(GetPos(), static_cast<DWORD>(sound), 0, static_cast<ENUM_SORREL_PLAYMODE>(0));
}
