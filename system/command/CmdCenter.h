#pragma once
// Delivers a game command to the receiver of a CRID through g_CRTable.

#include "win32/types.h"

struct SGameCommand;

// True for every command id: such commands run only on a server.
int IsOnlyCanRunInServerCmd(DWORD dwCmdID);

class CCmdCenter
{
public:
    CCmdCenter() = default;
    virtual ~CCmdCenter() = default;
    CCmdCenter(const CCmdCenter&) = delete;
    CCmdCenter& operator=(const CCmdCenter&) = delete;

    // S_OK without delivering when bCheckServerOnly is set (every command is server-only);
    // E_FAIL without a receiver; otherwise the receiver's ReceiveCmd.
    HRESULT FilterCmd(DWORD dwCRID, SGameCommand& cmd, int bCheckServerOnly);
    // FilterCmd of g_CmdCenter without the server-only check.
    static HRESULT FilterCmdDefault(DWORD dwCRID, SGameCommand& cmd);
};

extern CCmdCenter g_CmdCenter;
