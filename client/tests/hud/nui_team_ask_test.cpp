#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "client/hud/NUITeamAsk.h"
#include "client/tests/hud/sys_msg_drain.h"
#include "client/tests/modules/room_states.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysGlobals.h"

namespace
{
// Leaving the world withdraws every sent and received request with 4308 (p1 16, p3 0) and
// the 16-byte body {other's global id, own id card, own CRID, 1}, and empties them.
TEST(TeamAsk, ResetAllWithdrawsEveryRequest)
{
    const int savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    hudtest::DrainSysMessages();
    CPlayerData data;
    CNUITeamAsk ask;
    ask.SetLastScene(5);
    data.GetSentApply(2)->SetType(2);
    data.GetSentApply(2)->SetCRID(40);
    data.GetSentApply(3)->SetType(3);
    data.GetSentApply(3)->SetGlobleID(41);
    for (DWORD id : {50u, 51u})
    {
        auto* info = new SApplyInfo;
        info->SetType(0);
        info->SetCRID(id);
        info->SetGlobleID(id + 100);
        ASSERT_EQ(S_OK, data.InsertApplyData(info));
    }
    ask.ResetAll();
    std::vector<uint32_t> withdrawn;
    for (const hudtest::SSentMsg& m : hudtest::DrainSysMessages())
    {
        if (m.id != 4308) continue;
        EXPECT_EQ(16, m.p1);
        EXPECT_EQ(0xFFFF, m.p2);
        EXPECT_EQ(0, m.p3);
        ASSERT_EQ(16u, m.body.size());
        uint32_t body[4];
        std::memcpy(body, m.body.data(), sizeof body);
        EXPECT_EQ(1u, body[3]);
        withdrawn.push_back(body[0]);
    }
    EXPECT_EQ((std::vector<uint32_t>{0xFFFFFFFFu, 41u, 150u, 151u}), withdrawn);
    EXPECT_EQ(0, data.GetApplyNum());
    EXPECT_EQ(0xFFFFFFFFu, data.GetSentApply(2)->GetCRID());
    EXPECT_EQ(0xFFFFFFFFu, ask.GetLastScene());
    g_SysGobals.nRunMode = savedMode;
}
}  // namespace
