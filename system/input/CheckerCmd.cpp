// The checker's command execution and the player command message to the game server.

#include <cstring>

#include "base/time/GameClock.h"
#include "system/command/CRIDTable.h"
#include "system/command/CmdCenter.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"

namespace
{
constexpr WORD kPlayerCmdMessage = 18107;

// The parameters the message carries for a command id; -1 when the id is not sent.
int SentParamCount(DWORD id)
{
    switch (id)
    {
        case 32:
        case 112:
            return 3;
        case 34:
        case 132:
        case 167:
        case 177:
            return 1;
        case 203:
            return 0;
        case 212:
            return 5;
        default:
            return -1;
    }
}

void PutCmdWord(uint8_t* at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

HRESULT CChecker::ExecuteCmd(SDefaultCommand* cmd)
{
    if (IsChangeRoomLoading()) return 1;
    if (!cmd || cmd->m_dwCmdID == 0) return E_FAIL;
    if (g_CfgMirvane.m_Game.g_MsgDopeOut && IsMustDopeOutCmd(cmd))
    {
        const HRESULT hr = CCmdCenter::FilterCmdDefault(cmd->m_dwExecutorCRID, *cmd);
        if (FAILED(hr)) return hr;
    }
    const HRESULT hr = SendPlayerCmdToServer(cmd);
    if (!FAILED(hr))
    {
        // Moved after every send the sender did not refuse, also when the queue refused it.
        const CGameClock* clock = CGameClock::GetClock();
        m_fLastSendCmdTime = clock ? clock->GetAppTime() : 0.0f;
    }
    return hr;
}

HRESULT CChecker::SendPlayerCmdToServer(SDefaultCommand* cmd)
{
    if (!cmd || cmd->m_dwCmdID == 0 || cmd->m_dwExecutorCRID == kNone) return S_OK;
    const int params = SentParamCount(cmd->m_dwCmdID);
    if (params < 0) return S_OK;
    uint8_t body[28];
    PutCmdWord(body, cmd->m_dwCmdID);
    PutCmdWord(body + 4, cmd->m_dwExecutorCRID);
    for (int i = 0; i < params; ++i) PutCmdWord(body + 8 + 4 * i, cmd->m_dwParam[i]);
    SYS_Message(kPlayerCmdMessage, 0, 0, 0, body, static_cast<WORD>(8 + 4 * params));
    return S_OK;
}

void CChecker::StopCurrentPlayerCmd()
{
    if (m_CmdSlots[0].cmd.m_dwCmdID != 0) m_CmdSlots[0].cmd.m_dwCmdID = 0;
}

void CChecker::ExecuteCmd(DWORD, float)
{
    SDefaultCommand& cmd = m_CmdSlots[0].cmd;
    if (cmd.m_dwExecutorCRID == kNone || !g_CRTable.GetCmdReceiver(cmd.m_dwExecutorCRID)) return;
    g_CmdCenter.FilterCmd(cmd.m_dwExecutorCRID, cmd, 0);
}
