// The scene object's life cycle: activation in its map block, dying and death, bulk kills,
// fading and the throttle of invisible objects.
#include <cfloat>
#include <vector>

#include "base/time/GameClock.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/MathFunctions.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/MapBlock.h"
#include "system/sceneobj/SceneObj.h"

int gbQuitGameServer = 0;

namespace
{
constexpr float kDyingSeconds = 2.0f;
constexpr float kFadeEpsilon = 1e-6f;
constexpr ENUM_UNITDEATHMODE kDeathModeTimeout = UNITDEATHMODE_NORMAL;
constexpr ENUM_UNITDEATHMODE kDeathModeKilled = UNITDEATHMODE_REMOVE;

float LogicElapsed()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
}

float FadeRate(float seconds)
{
    return seconds > 0.0f && seconds < 10000.0f ? 1.0f / seconds : 0.2f;
}

CSceneObj* SceneObjOf(CCommandReceiver* cr)
{
    return dynamic_cast<CSceneObj*>(cr);
}

void CollectArea(const CCRIDArea* area, std::vector<CSceneObj*>& out)
{
    if (!area || !area->IsBuilt()) return;
    for (DWORD i = 0; i < area->GetMaxNumCRs(); ++i)
        if (CSceneObj* obj = SceneObjOf(area->GetCmdReceiverByIndex(i))) out.push_back(obj);
}

void KillCollected(const std::vector<CSceneObj*>& objs, uint8_t deadLogicFrames)
{
    for (CSceneObj* obj : objs) obj->Die(kDeathModeKilled, deadLogicFrames);
}
}  // namespace

HRESULT CSceneObj::SetActived(int bActive)
{
    const int on = bActive ? 1 : 0;
    if (!on)
        if (CChecker* checker = CChecker::GetChecker(); checker && checker->GetBeActiveUnitCRID() == m_dwCRID)
            checker->SetBeActiveUnitCRID(0xFFFFFFFFu);
    if (on != IsActived())
    {
        CGameMap* map = m_pScene ? m_pScene->GetMap() : nullptr;
        DWORD id = m_MBInfo.GetMBID(0);
        CMapBlock* block = map ? map->GetBlock(id) : nullptr;
        if (!map || id == CPointerMBInfo<CSceneObj>::kNoBlock)
        {
            SetActivedFlag(on);
        }
        else
        {
            if (!block)
            {
                // The recorded block is gone: take the block under the position, if any.
                const DWORD here = map->IsInside(m_vPos.x, m_vPos.z) ? map->GetSafeBlockID(m_vPos.x, m_vPos.z)
                                                                     : CPointerMBInfo<CSceneObj>::kNoBlock;
                block = here != id ? map->GetBlock(here) : nullptr;
                if (!block ||
                    !(m_vPos.x > map->left && m_vPos.x < map->right && m_vPos.z > map->bottom && m_vPos.z < map->top))
                    return S_OK;
                id = here;
            }
            if (m_MBInfo.GetCount() == 0) m_MBInfo.ResetCount(1);
            m_MBInfo.Unlink(0);
            if (on)
            {
                m_MBInfo.Link(0, id, block->GetObjChain(), this);
                if (IsServer()) ChangeProp(1);
                SetActivedFlag(1);
            }
            else
            {
                m_MBInfo.Link(0, id, block->GetInactiveNPCChain(), this);
                TerminateCurrentCachedCmd();
                SetActivedFlag(0);
            }
        }
    }
    if (IsServer() && IsActived()) ChangeProp(1);
    return S_OK;
}

void CSceneObj::SetDyingState(int on)
{
    if (!on)
    {
        SetDyingFlag(0);
        return;
    }
    if (!IsDyingState()) m_fDyingTime = kDyingSeconds;
    SetDyingFlag(1);
}

HRESULT CSceneObj::ClientLogic()
{
    if (IsStopLogic() || IsDead() || !IsDyingState()) return S_OK;
    m_fDyingTime -= LogicElapsed();
    if (m_fDyingTime <= 0.0f) Die(kDeathModeTimeout, 3);
    return S_OK;
}

HRESULT CSceneObj::ServerLogic()
{
    if (IsStopLogic() || IsDead() || m_dwAttackerID == 0xFFFFFFFFu) return S_OK;
    m_fUnderAttackTime -= LogicElapsed();
    if (m_fUnderAttackTime > 0.0f)
    {
        const CSceneObj* attacker = SceneObjOf(g_CRTable.GetSafeCmdReceiver(m_dwAttackerID));
        if (attacker && attacker->IsLiving()) return S_OK;
    }
    m_dwAttackerID = 0xFFFFFFFFu;
    return S_OK;
}

HRESULT CSceneObj::Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames)
{
    if (!IsServer())
    {
        GetClientActorLoadMng().RemoveLoadInfo(m_dwCRID);
        if (CChecker* checker = CChecker::GetChecker())
        {
            if (checker->GetBeSelectUnitCRID() == m_dwCRID) checker->UnBeSelectUnitCRID();
            if (checker->GetBeActiveUnitCRID() == m_dwCRID) checker->SetBeActiveUnitCRID(0xFFFFFFFFu);
        }
    }
    SetFlagBit(0, 2, 1);
    if (deadLogicFrames && !IsGhostObj() && !IsServer()) CreateBody(mode);
    DieAfter(deadLogicFrames);
    if (m_pScene) m_pScene->DetachObj(m_dwCRID);
    if (IsMultiThreadLoad()) DeleteAttackPlayer();
    if (!(IsServer() && gbQuitGameServer) && CSceneMng::m_pSceneMng)
        CSceneMng::m_pSceneMng->AttachObjToDeadObjMng(this);
    return S_OK;
}

bool CSceneObj::DeadLogicTest()
{
    if (m_byDeadLogicFrames) --m_byDeadLogicFrames;
    return m_byDeadLogicFrames == 0;
}

void CSceneObj::KillObj(DWORD crid, uint8_t deadLogicFrames)
{
    if (CSceneObj* obj = SceneObjOf(g_CRTable.GetSafeCmdReceiver(crid))) obj->Die(kDeathModeKilled, deadLogicFrames);
}

void CSceneObj::KillAllObj(uint8_t deadLogicFrames)
{
    std::vector<CSceneObj*> objs;
    CollectArea(g_CRTable.GetClientArea(), objs);
    CollectArea(g_CRTable.GetKVArea(), objs);
    for (const auto& entry : g_CRTable.GetApSceneAreas()) CollectArea(entry.second, objs);
    KillCollected(objs, deadLogicFrames);
    g_CRTable.DeleteAllSceneAreas();
}

void CSceneObj::KillObjInScene(DWORD sceneID, uint8_t deadLogicFrames)
{
    if (sceneID == 0xFFFFFFFFu)
    {
        KillAllObj(deadLogicFrames);
        return;
    }
    std::vector<CSceneObj*> objs;
    CollectArea(g_CRTable.GetSceneArea(sceneID), objs);
    KillCollected(objs, deadLogicFrames);
    g_CRTable.DeleteSceneArea(sceneID);
}

HRESULT CSceneObj::FadeIn()
{
    if (!IsVisibled())
    {
        m_fFadeAlpha = 1.0f;
        m_fFadeRate = 0.0f;
        return S_OK;
    }
    const int type = GetCRType();
    if (m_fFadeRate > kFadeEpsilon || (type != 1 && type != 2)) return S_OK;
    if (m_fFadeRate >= -kFadeEpsilon) m_fFadeAlpha = 0.1f;
    m_fFadeRate = FadeRate(g_CfgMirvane.m_Graphic.r_LoadedObjFadeInTime);
    return S_OK;
}

HRESULT CSceneObj::FadeOut()
{
    if (!IsVisibled()) return Die(kDeathModeKilled, 1);
    const int type = GetCRType();
    if (m_fFadeRate < -kFadeEpsilon || (type != 1 && type != 2)) return S_OK;
    m_fFadeAlpha = 1.0f;
    m_fFadeRate = -FadeRate(g_CfgMirvane.m_Graphic.r_LoadedObjFadeOutTime);
    return S_OK;
}

void CSceneObj::FadeFrameMove()
{
    if (m_fFadeRate < -kFadeEpsilon)
    {
        m_fFadeAlpha += m_fFadeRate * GetClockDisplayElapsedTime();
        if (m_fFadeAlpha <= 0.0f)
        {
            m_fFadeRate = 0.0f;
            Die(kDeathModeKilled, 1);
        }
    }
    else if (m_fFadeRate > kFadeEpsilon)
    {
        m_fFadeAlpha += m_fFadeRate * GetClockDisplayElapsedTime();
        if (m_fFadeAlpha > 1.0f) m_fFadeRate = 0.0f;
    }
}

bool CSceneObj::CheckPassInvisibleFrameMove()
{
    if (IsVisibled()) return true;
    const CGameClock* clock = CGameClock::GetClock();
    const float now = clock ? clock->GetAppTime() : 0.0f;
    if (now - m_fLastInvisibleFrameMoveTime < g_CfgMirvane.m_Game.g_InvisibleFramemoveInterval) return false;
    m_fLastInvisibleFrameMoveTime = now;
    return true;
}
