#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/NUICharDlg.h"
#include "client/NUILeaveWord.h"
#include "client/hud/NUIShellDlg.h"
#include "client/hud/NUITaskList.h"
#include "client/hud/NUITeamAsk.h"
#include "client/hud/NUITeammate.h"
#include "client/items/NUIEquip.h"
#include "client/notices/UIWindowMng.h"
#include "client/tests/hud/hud_fixture.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/ResBuilder.h"
#include "system/core/SysGlobals.h"
#include "system/tests/core/test_module_mng.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
// The shell's requests to other players and the start-up requests, over a player data.
class NUIShellApplyTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        m_data = std::make_unique<CPlayerData>();
        ASSERT_EQ(m_wnd.Create(), 0);  // the player data's messages become balls
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        DrainQueue();
    }
    void TearDown() override
    {
        DrainQueue();
        g_SysGobals.nRunMode = m_savedMode;
        m_data.reset();
        m_balls.reset();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        HudFixture::TearDown();
    }
    std::vector<std::u16string> Balls() const
    {
        std::vector<std::u16string> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i)
            out.emplace_back(b->m_strText.GetString());
        return out;
    }
    // The system messages queued, as "id p1 p2 p3".
    static std::vector<std::string> DrainQueue()
    {
        std::vector<std::string> out;
        for (const systest::QueuedPack& pack : systest::DrainSysMsgQueue())
            out.push_back(std::to_string(pack.id) + " " + std::to_string(pack.param1) + " " +
                          std::to_string(pack.param2) + " " + std::to_string(pack.param3));
        return out;
    }
    // A listed application of the kind to the player: the next one of the same kind to the
    // same player is refused by the player data with text 15389 (how a test sees it arrive).
    void MarkSent(int kind, DWORD id)
    {
        SApplyInfo* slot = m_data->GetSentApply(kind);
        slot->SetType(kind);
        slot->SetGlobleID(id);
        slot->SetCRID(id);
        slot->SetName(u"bo");
    }

    systest::TestModuleMng m_mng;
    const int m_savedMode = g_SysGobals.nRunMode;
    CUIWindowMng m_wnd;
    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    std::unique_ptr<CPlayerData> m_data;
};
}  // namespace

// A team invitation: refused by a member who does not lead (15375) and by a full team
// (15373); the player data receives the rest with the same values.
TEST_F(NUIShellApplyTest, TeamInvitationNeedsTheLeaderAndRoom)
{
    LoadTexts({15375, 15373, 15389});
    CNUIShellDlg shell;
    CNUITeammate team;
    const struct
    {
        int members, leader;
        std::u16string ball;
    } cases[] = {
        {2, 0, u"T15375"},
        {19, 1, u"T15373"},
        {18, 1, u"T15389"},  // reaches the player data
        {0, 0, u"T15389"},   // no team yet
    };
    for (const auto& c : cases)
    {
        m_balls->Empty();
        team.SetMembers(c.members, c.leader);
        MarkSent(0, 77);
        shell.ApplyToPlayer(77, 77, 0, u"bo");
        const std::vector<std::u16string> balls = Balls();
        ASSERT_FALSE(balls.empty()) << c.members;
        EXPECT_EQ(balls.front().substr(0, c.ball.size()), c.ball) << c.members;
    }
}

// While a task record of group 2 and status 1 is listed the invitation waits for the box:
// text 34972, a line break and 34999, the first id as the box's data; OK sends, Cancel drops.
TEST_F(NUIShellApplyTest, TeamInvitationDuringATeamTaskAsksFirst)
{
    LoadTexts({34972, 34999, 15389});
    CUIMessageBoxDlg boxes;
    CNUIShellDlg shell;
    CNUITaskList tasks;
    tasks.AddRecord(9, 2, 0);
    MarkSent(0, 77);
    shell.ApplyToPlayer(77, 77, 0, u"bo");
    EXPECT_EQ(boxes.GetMessageBoxNumb(), 0);  // status 0: sent at once
    EXPECT_EQ(Balls().size(), 1u);

    tasks.AddRecord(10, 2, 1);
    for (const DWORD key : {27u, 13u})
    {
        m_balls->Empty();
        shell.ApplyToPlayer(77, 77, 0, u"bo");
        CUICtrlMessageBox* box = boxes.GetLogicMessageBox();
        ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
        EXPECT_EQ(box->GetData(), 77u);
        EXPECT_EQ(std::u16string(box->GetLabel()->GetLabelString().GetString()), u"T34972\r\nT34999");
        EXPECT_TRUE(Balls().empty());
        box->KeyDown(key);
        EXPECT_EQ(Balls().size(), key == 13 ? 1u : 0u) << key;
    }
}

// Kinds 3 and 4 to a player of another server group show 35691 with the name; other kinds
// and other players reach the player data.
TEST_F(NUIShellApplyTest, FriendRequestsToAnotherServerGroupAreRefused)
{
    std::string error;
    ASSERT_TRUE(quillet::WriteRes(m_dir.File("t.bin").c_str(), {{35691, u"no &001!"}}, error)) << error;
    ASSERT_GT(Quillet_LoadRes(m_dir.File("t.bin").c_str()), 0);
    CNUIShellDlg shell;
    CNUIChatDlgMng chat;
    chat.AddOtherServerID(50);
    chat.AddOtherServerID(40);
    for (int kind : {3, 4})
    {
        m_balls->Empty();
        shell.ApplyToPlayer(50, 50, kind, u"eve");
        EXPECT_EQ(Balls(), std::vector<std::u16string>{u"no eve!"}) << kind;
        EXPECT_EQ(m_data->GetSentApply(kind)->GetGlobleID(), DWORD(-1)) << kind;
    }
    shell.ApplyToPlayer(41, 41, 4, u"ann");
    EXPECT_EQ(m_data->GetSentApply(4)->GetGlobleID(), 41u);
    shell.ApplyToPlayer(50, 60, 2, u"eve");
    EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), 50u);
    EXPECT_EQ(m_data->GetSentApply(2)->GetCRID(), 60u);
}

// Result codes 7 and 8 free the player's own trade request (slot 2) before the ball.
TEST_F(NUIShellApplyTest, TradeAnswersFreeTheSentTradeRequest)
{
    CNUIShellDlg shell;
    for (uint16_t code : {7, 8})
    {
        MarkSent(2, 5);
        MarkSent(3, 5);
        shell.ShowResultMsg(code);
        EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), DWORD(-1)) << code;
        EXPECT_EQ(m_data->GetSentApply(3)->GetGlobleID(), 5u) << code;
    }
    CNUITeamAsk ask;
    MarkSent(2, 5);
    shell.ShowResultMsg(6);
    EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), 5u);
    shell.ShowResultMsg(8);
    EXPECT_EQ(m_data->GetSentApply(2)->GetGlobleID(), DWORD(-1));
    ASSERT_NE(ask.FindLast("ClearSentRequest"), nullptr);
}

// The start-up requests run once per entry: depot numbers, the panels in order, the
// cool-downs, then the offline-message dialog.
TEST_F(NUIShellApplyTest, StartupRequestsRunOncePerEntry)
{
    CNUIShellDlg shell;
    CNUIEquip equip;
    CNUILeaveWord leaveWord;
    shell.RequestStartupPanels();
    EXPECT_EQ(shell.IsStartupRequested(), 1);
    const std::vector<std::string> sent = DrainQueue();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
              (std::vector<std::string>{"4531 1 0 0", "4531 16 0 0", "4531 17 0 0", "4531 18 0 0"}));
    EXPECT_EQ(sent.back(), "4380 65535 65535 65535");
    EXPECT_NE(equip.FindLast("CreateAll"), nullptr);
    EXPECT_NE(leaveWord.FindLast("Create"), nullptr);

    shell.RequestStartupPanels();
    EXPECT_TRUE(DrainQueue().empty());
}
