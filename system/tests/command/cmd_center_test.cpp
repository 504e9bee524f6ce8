#include "system/command/CmdCenter.h"

#include <gtest/gtest.h>

#include "system/command/CRIDTable.h"
#include "system/command/CommandReceiver.h"

namespace
{
class RecordingReceiver : public CCommandReceiver
{
public:
    RecordingReceiver() { m_nObjType = 2000; }
    HRESULT ReceiveCmd(SGameCommand& cmd) override
    {
        received = cmd.m_dwCmdID;
        cmd.m_bDeferred = 1;
        return 7;
    }
    DWORD received = 0;
};

TEST(CmdCenter, DeliversOnlyWithoutTheServerCheck)
{
    ASSERT_EQ(g_CRTable.BuildInClient(1), S_OK);
    {
        RecordingReceiver r;
        const DWORD crid = g_CRTable.AddCmdReceiver_TypeClient_GenID(&r);
        SGameCommand cmd;
        cmd.m_dwCmdID = 33;
        EXPECT_EQ(g_CmdCenter.FilterCmd(crid, cmd, 1), S_OK);
        EXPECT_EQ(r.received, 0u);
        EXPECT_EQ(g_CmdCenter.FilterCmd(crid, cmd, 0), 7);
        EXPECT_EQ(r.received, 33u);
        EXPECT_EQ(cmd.m_bDeferred, 1);
        EXPECT_EQ(g_CmdCenter.FilterCmd(crid + 1, cmd, 0), E_FAIL);
        EXPECT_EQ(g_CmdCenter.FilterCmd(0xFFFFFFFFu, cmd, 0), E_FAIL);
    }
    g_CRTable.Release();
}
}  // namespace
