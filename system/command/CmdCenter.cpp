#include "system/command/CmdCenter.h"

#include "system/command/CRIDTable.h"
#include "system/command/CommandReceiver.h"

CCmdCenter g_CmdCenter;

int IsOnlyCanRunInServerCmd(DWORD)
{
    return 1;
}

HRESULT CCmdCenter::FilterCmd(DWORD dwCRID, SGameCommand& cmd, int bCheckServerOnly)
{
    if (bCheckServerOnly && IsOnlyCanRunInServerCmd(cmd.m_dwCmdID)) return S_OK;
    CCommandReceiver* receiver = g_CRTable.GetSafeCmdReceiver(dwCRID);
    if (!receiver) return E_FAIL;
    return receiver->ReceiveCmd(cmd);
}

HRESULT CCmdCenter::FilterCmdDefault(DWORD dwCRID, SGameCommand& cmd)
{
    return g_CmdCenter.FilterCmd(dwCRID, cmd, 0);
}
