// Commands to a battle unit: the logic they start, or the cache they wait in.

#include "objects/battle/BattleUnit.h"
#include "objects/core/GameObjFunctions.h"
#include "system/command/CommandCache.h"

namespace
{
constexpr DWORD kCmdTarget = 23;
constexpr DWORD kCmdHandOn = 24;
constexpr DWORD kCmdMoveA = 103;
constexpr DWORD kCmdMoveB = 112;
constexpr DWORD kCmdStop = 203;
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
        default:
            return CDynamicObj::ReceiveCmd(cmd);
    }
}
