#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objects/playerdata/PlayerData.h"
#include "system/core/SysGlobals.h"
#include "system/tests/core/test_module_mng.h"
#include "system/tests/input/test_checker.h"
#include "testing/bytes.h"

namespace
{
// A client in the game module, with the queue drained before and after.
class PlayerDataRequestTest : public ::testing::Test
{
protected:
    PlayerDataRequestTest() : m_savedMode(g_SysGobals.nRunMode)
    {
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_mng.EnterState(MODULE_GAME);
        systest::DrainSysMsgQueue();
    }
    ~PlayerDataRequestTest() override
    {
        systest::DrainSysMsgQueue();
        g_SysGobals.nRunMode = m_savedMode;
    }

    // The queued packs as "id p1 p2 p3 body-hex".
    static std::vector<std::string> Sent()
    {
        std::vector<std::string> out;
        for (const systest::QueuedPack& pack : systest::DrainSysMsgQueue())
        {
            std::vector<uint8_t> body(pack.body.begin(), pack.body.end());
            out.push_back(std::to_string(pack.id) + " " + std::to_string(pack.param1) + " " +
                          std::to_string(pack.param2) + " " + std::to_string(pack.param3) + " " + kvtest::Hex(body));
        }
        return out;
    }

    static std::string Line(int id, int p1, int p2, int p3, const kvtest::Bytes& body = kvtest::Bytes())
    {
        return std::to_string(id) + " " + std::to_string(p1) + " " + std::to_string(p2) + " " + std::to_string(p3) +
               " " + kvtest::Hex(body);
    }

    // An item of no table at a place (its server position the same).
    SPDItem* Place(CPlayerData& data, int kvid, int panel, int x, int y)
    {
        SSvrItem svr;
        svr.dwKVID = static_cast<DWORD>(kvid);
        svr.dwExcelID = 410001;
        svr.nPanel = panel;
        svr.byX = static_cast<uint8_t>(x);
        svr.byY = static_cast<uint8_t>(y);
        SPDItem item;
        item.Init(svr);
        EXPECT_EQ(data.InsertItem(&item), S_OK);
        return data.GetPDItem(panel, x, y);
    }

    int m_savedMode;
    systest::TestModuleMng m_mng;
};

constexpr int N = 0xFFFF;
}  // namespace

TEST_F(PlayerDataRequestTest, EachRequestWithItsParametersAndBody)
{
    CPlayerData data;
    SPDItem* bag = Place(data, 31, 1, 2, 3);
    SPDItem* other = Place(data, 32, 16, 4, 5);
    systest::DrainSysMsgQueue();
    using kvtest::Bytes;
    struct Case
    {
        std::function<void()> send;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[&] { data.SendGetPDItemInfoMsgToServer(3, 0, 7, 8); }, Line(4278, 3, 0, N, Bytes().u32(7).u32(8))},
        {[&] { data.SendInlayStoneToServer(bag, other); },
         Line(4378, N, N, N, Bytes().u32(16).u32(4).u32(5).u32(1).u32(2).u32(3))},
        {[&] { data.SendUniteItemToServer(bag, other); },
         Line(4325, N, N, N, Bytes().u32(1).u32(2).u32(3).u32(16).u32(4).u32(5))},
        {[&] { data.SendSplitItemToServer(bag, 17, 1, 0, 6); },
         Line(4323, N, N, N, Bytes().u32(1).u32(2).u32(3).u32(17).u32(1).u32(0).u32(6))},
        {[&] { data.SendCompoundItemToServer(); }, Line(4319, N, N, N)},
        {[&] { data.SendItemActiveState(5, 1, 2, 3, 1); }, Line(4519, 1, 1, N, Bytes().u32(5).u32(2).u32(3))},
        {[&] { data.SendChangetemActiveState(bag); }, Line(4519, 1, 1, N, Bytes().u32(31).u32(2).u32(3))},
        {[&] { data.SendSkillSwitchActiveState(); }, Line(4385, N, N, N, Bytes().u32(0).u32(0))},
        {[&] { data.SendTellerDepotMoneyMsgToServer(0, 500); }, Line(4261, 1, N, N, Bytes().u32(500))},
        {[&] { data.SendTellerDepotMoneyMsgToServer(2, 9); }, Line(4261, 0, N, N, Bytes().u32(9))},
        {[&] { data.SendCloseDepotMsgToServer(); }, Line(4260, N, N, N)},
        {[&] { data.SendAskSafeDepotNumToServer(19); }, Line(4531, 19, 0, 0)},
        {[&] { data.QueryCooldownItem(); }, Line(4380, N, N, N)},
        {[&] { data.SendChangePlayerFightStateMsgToServer(2); }, Line(4216, 2, N, N)},
        {[&] { data.SendChangePlayerPKSwitch(3); }, Line(4357, 3, N, N)},
        {[&] { data.SendChangePlayerPKSwitch(); }, Line(4357, 3, N, N)},
        {[&] { data.SendChangePlayerLieDownStateMsgToServer(1); }, Line(4374, 1, N, N)},
        {[&] { data.SendChangePlayerRunStateMsgToServer(0); }, Line(4211, 0, N, N)},
        {[&] { data.SendAllotAttribPointMsgToServer(1, 2, 3, 4); },
         Line(4232, N, N, N, Bytes().u32(1).u32(2).u32(3).u32(4))},
        {[&] { data.SendAddSkillStepMsgToServer(19, 2); }, Line(4219, 4, 2, N, Bytes().u32(19).u32(0))},
        {[&] { data.SendRelivePlayerToServer(); }, Line(4309, N, N, N)},
        {[&] { data.SendUpdateRelivePlayerToServer(); }, Line(4312, N, N, N)},
        {[&] { data.SendPlayerMiningCmdToServer(77); }, Line(4364, N, N, N, Bytes().u32(77))},
        {[&] { data.SendGetStallItemListToServer(12); }, Line(4233, 12, N, N)},
        {[&] { data.SendInquiryEndMsgToServer(); }, Line(4273, N, N, N, Bytes().u32(0xFFFFFFFF))},
        {[&] { data.SendTradeEndMsgToServer(); }, Line(4275, N, N, N, Bytes().u32(0xFFFFFFFF))},
        {[&] { data.SendRefuseTradeToServer(8); }, Line(4235, 3, 0, 0, Bytes().u32(8))},
        {[&] { data.SendCanelTradeToServer(8); }, Line(4235, 1, 0, 0, Bytes().u32(8))},
        {[&] { data.SendAcceptTradeToServer(8); }, Line(18204, 2, 0, 0, Bytes().u32(8))},
        {[&] { data.SendTradeResultToServer(8, 5); }, Line(4393, 5, 0, 0, Bytes().u32(8))},
        {[&] { data.SendPKAskResultToServer(8, 1); }, Line(4259, 1, 0, 0, Bytes().u32(8))},
        {[&] { data.SendLeaveTeamToServer(); }, Line(4237, N, N, N)},
        {[&] { data.SendDismissTeamMemberToServer(0x100, 7); }, Line(4221, 0, N, N, Bytes().u32(0x100).u32(7))},
        {[&] { data.SendTransferTeamCaptainToServer(0x100, 7); }, Line(4222, 0, N, N, Bytes().u32(0x100).u32(7))},
        {[&] { data.SendSetTeamJoinStateToServer(1); }, Line(4238, 0, 1, N)},
        {[&] { data.QueryTeamNumberPos(); }, Line(4361, N, N, N)},
        {[&] { data.SendSetMakeFriendToServer(0); }, Line(4254, 0, 0, 0)},
        {[&] { data.SendMakeFriendResultToServer(9, 1, 4); }, Line(4256, 1, 0, 4, Bytes().u32(9))},
        {[&] { data.SendSetPKToServer(1); }, Line(4253, 1, 0, 0)},
        {[&] { data.SendSetTradeToServer(0); }, Line(4252, 0, 0, 0)},
        {[&] { data.SendCanBeRelivedByOthers(0); }, Line(4539, 0, 0, 0)},
        {[&] { data.QueryOtherPlayerInfo(0x55, 0, 3, 9); },
         Line(4395, 61, 3, 0, Bytes().u32(0x79C0000B).u32(0x55).u32(0x7))},
        {[&] { data.QueryOtherPlayerInfo(0x55, 1, 3, 9); },
         Line(4395, 61, 3, 1, Bytes().u32(0x8003FF80).u32(0x55).u32(0x8))},
        {[&] { data.QueryOtherPlayerInfo(0x55, 2, 3, 9); },
         Line(4395, 62, 3, 9, Bytes().u32(0x03FC0003).u32(0x55).u32(0))},
        {[&] { data.QueryOtherPlayerInfo(0x55, 3, 3, 9); },
         Line(4395, 59, 3, 9, Bytes().u32(0x01000003).u32(0x55).u32(0))},
        {[&] { data.QueryOtherPlayerInfo(0x55, 4, 3, 9); },
         Line(4395, 63, 3, 9, Bytes().u32(0x04000001).u32(0x55).u32(0))},
        {[&] { data.SendChangeChatChannelToServer(1, 2, 3, 4); }, Line(4255, 2, 1, 3)},
        {[&] { data.QueryVipListToServer(301); }, Line(18207, 301, 0, 0)},
    };
    for (const Case& c : cases)
    {
        c.send();
        const std::vector<std::string> sent = Sent();
        EXPECT_EQ(sent, std::vector<std::string>{c.expected});
    }
    EXPECT_EQ(data.GetPKSwitchValue(), 3);
    EXPECT_EQ(data.IsDisableTeam(), 0);
    EXPECT_EQ(data.IsDisableFriend(), 1);
    EXPECT_EQ(data.IsDisablePK(), 0);
    EXPECT_EQ(data.IsDisableTrade(), 1);
    EXPECT_EQ(data.IsDisableReliveByOthers(), 1);
    EXPECT_EQ(data.GetOtherPlayerInfo().dwQueryID, 0x55u);

    // Requests that send nothing.
    data.SendGetPDItemInfoMsgToServer(52, 0, 0, 0);
    data.SendGetPDItemInfoMsgToServer(-1, 1, 0, 0);
    data.SendAddSkillStepMsgToServer(20, 1);
    data.SendShortCutPosToServer(bag, 0);  // not on a quick bar
    data.SendUsePDItemMsgToServer(bag);    // not of type 0
    data.SendChangeChatChannelToServer(1, 0, 3, 4);
    data.QueryOtherPlayerInfo(1, 5, 0, 0);
    data.SendSellItemMsgToServer(1, 2, 3);
    data.SendSelectInquiryMsgToServer("option");  // no NPC name
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerDataRequestTest, PanelContentIsAskedOncePerPanel)
{
    CPlayerData data;
    data.SendGetPDItemInfoMsgToServer(17, 1, 0, 0);
    data.SendGetPDItemInfoMsgToServer(17, 1, 0, 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{Line(4278, 17, 1, N)}));
    EXPECT_EQ(data.IsPanelRequested(17), 1);

    data.SendInitPlayerDataMsgToServer();
    std::vector<std::string> expected;
    for (int pass = 0; pass < 2; ++pass)
        for (int panel = 4; panel <= 8; ++panel) expected.push_back(Line(4278, panel, 1, N));
    EXPECT_EQ(Sent(), expected);
    data.SendInitPlayerDataMsgToServer();  // the second round only asks the unmarked panels again
    EXPECT_EQ(Sent().size(), 5u);
}

TEST_F(PlayerDataRequestTest, PositionFlushSendsNineteenEntriesAPack)
{
    CPlayerData data;
    std::vector<SPDItem*> items;
    for (int i = 0; i < 40; ++i) items.push_back(Place(data, 100 + i, 1, i % 10, i / 10));
    SPDItem* unchanged = Place(data, 200, 2, 0, 0);
    systest::DrainSysMsgQueue();

    data.SetUpdatePDItemPosMsg(0);
    for (int i = 0; i < 40; ++i)
    {
        SPDItemPos to;
        to.nPanel = 16;
        to.byX = static_cast<uint8_t>(i % 10);
        to.byY = static_cast<uint8_t>(i / 10);
        data.ChangePDItemPos(items[static_cast<size_t>(i)], &to, 1, 1);
    }
    data.ChangePDItemPos(unchanged, &unchanged->GetConstCurPos(), 1, 0);  // queued though unchanged
    EXPECT_TRUE(Sent().empty());                                          // the switch is off: the list waits

    data.SetUpdatePDItemPosMsg(1);
    const std::vector<systest::QueuedPack> packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 3u);
    const int counts[] = {19, 19, 2};
    for (size_t p = 0; p < 3; ++p)
    {
        EXPECT_EQ(packs[p].id, 4212);
        EXPECT_EQ(packs[p].param1, counts[p]);
        EXPECT_EQ(packs[p].param2, 0);
        EXPECT_EQ(packs[p].param3, 0);
        EXPECT_EQ(packs[p].body.size(), static_cast<size_t>(counts[p]) * 24);
    }
    // The 20th item (index 19) opens the second pack.
    std::vector<uint8_t> first(packs[1].body.begin(), packs[1].body.begin() + 24);
    EXPECT_EQ(kvtest::Hex(first), kvtest::Hex(kvtest::Bytes().u32(1).u32(9).u32(1).u32(16).u32(9).u32(1)));
    for (SPDItem* item : items) EXPECT_EQ(item->GetConstServerPos(), item->GetConstCurPos());

    data.SendUpdatePDItemPosMsgToServer();  // the list was emptied
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerDataRequestTest, DepotPasswordRules)
{
    CPlayerData data;
    const std::string fifteen(15, 'a');
    const std::string sixteen(16, 'b');
    struct Case
    {
        int mode;
        const char* password;
        const char* newPassword;
        std::string expected;  // empty: nothing sent
    };
    const std::vector<Case> cases = {
        {0, fifteen.c_str(), nullptr, Line(4264, 1, N, N, kvtest::Bytes().str(fifteen))},
        {0, sixteen.c_str(), nullptr, ""},
        {0, "", nullptr, ""},
        {0, nullptr, nullptr, ""},
        {1, "old", "new1", Line(4264, 0, N, N, kvtest::Bytes().str("old new1"))},
        {1, nullptr, "new", ""},
        {1, sixteen.c_str(), "new", ""},
        {2, "old", "", ""},
        {2, "old", sixteen.c_str(), ""},
        {2, fifteen.c_str(), fifteen.c_str(), Line(4264, 0, N, N, kvtest::Bytes().str(fifteen + " " + fifteen))},
    };
    for (const Case& c : cases)
    {
        data.SendDepotPasswordMsgToServer(c.mode, c.password, c.newPassword);
        const std::vector<std::string> sent = Sent();
        if (c.expected.empty())
            EXPECT_TRUE(sent.empty()) << c.mode;
        else
            EXPECT_EQ(sent, std::vector<std::string>{c.expected});
    }
}

TEST_F(PlayerDataRequestTest, TeamNameIsCutToItsRecord)
{
    CPlayerData data;
    data.SendSetTeamNameToServer(u"Ab");
    EXPECT_EQ(Sent(), std::vector<std::string>{Line(4238, 1, 3, N, kvtest::Bytes().u16('A').u16('b').u16(0))});

    const std::u16string longName(300, u'x');
    data.SendSetTeamNameToServer(longName.c_str());
    const std::vector<systest::QueuedPack> packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].param2, 32);
    ASSERT_EQ(packs[0].body.size(), 64u);
    EXPECT_EQ(packs[0].body.substr(60), std::string("x\0\0\0", 4));
}

TEST_F(PlayerDataRequestTest, ShortcutPositionsAndInquiryChoice)
{
    CPlayerData data;
    SSvrItem svr;
    svr.dwExcelID = 0x01020304;
    svr.nPanel = 1;
    svr.byX = 4;
    svr.byY = 2;
    SPDItem shortcut;
    shortcut.Init(svr);
    shortcut.GetCurPos().nPanel = 6;
    shortcut.GetCurPos().byX = 3;
    shortcut.GetCurPos().byY = 0;
    data.SendShortCutPosToServer(&shortcut, 5);
    EXPECT_EQ(Sent(), std::vector<std::string>{Line(
                          4302, 1, N, N, kvtest::Bytes().u8(1).u8(6).u8(3).u8(0).u8(1).u8(4).u8(2).u32(0x01020304))});

    data.GetInquiry().SetNpcName("Smith");
    data.SendSelectInquiryMsgToServer("buy");
    EXPECT_EQ(Sent(), std::vector<std::string>{Line(4277, N, N, N, kvtest::Bytes().str("Smith buy").u8(0))});
    data.SendSelectInquiryMsgToServer("");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayerDataRequestTest, ChatRecordsWithinOnePack)
{
    CPlayerData data;
    data.SendChatMsgToServer(3, 0, 0, 0x22, 0x11, 0, u"Bo", u"hello");
    const std::vector<systest::QueuedPack> packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].id, 4223);
    EXPECT_EQ(packs[0].param1, 0xFFFF);
    EXPECT_EQ(data.GetChatSent().wChannel, 3);
    EXPECT_EQ(data.GetChatSent().dwParam, 0x11u);
    EXPECT_EQ(data.GetChatSent().dwTarget, 0x22u);
    // The record starts with its channel and its text and name lengths.
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(packs[0].body.begin(), packs[0].body.begin() + 6)),
              kvtest::Hex(kvtest::Bytes().u16(3).u16(12).u16(6)));

    const int shown = data.GetRollMessageCount();
    data.SendChatMsgToServer(3, 0, 0, 0, 0, 0, u"Bo", std::u16string(239, u'w').c_str());
    EXPECT_TRUE(Sent().empty());  // too long for one pack: the player is told instead
    EXPECT_EQ(data.GetRollMessageCount(), shown + 1);
    // The limit is a system message's 474-byte body: 473 bytes go, 475 are refused.
    data.SendChatMsgToServer(3, 0, 0, 0, 0, 0, u"Bo", std::u16string(219, u'w').c_str());
    const std::vector<systest::QueuedPack> fit = systest::DrainSysMsgQueue();
    ASSERT_EQ(fit.size(), 1u);
    EXPECT_EQ(fit[0].body.size(), 473u);
    data.SendChatMsgToServer(3, 0, 0, 0, 0, 0, u"Bo", std::u16string(220, u'w').c_str());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(data.GetRollMessageCount(), shown + 2);
}

TEST_F(PlayerDataRequestTest, ActionsGoThroughTheChecker)
{
    CPlayerData data;
    data.SendPlayerAction(195, 3);  // no checker
    data.CloseAllSkillSwitch();
    EXPECT_TRUE(Sent().empty());

    systest::TestChecker checker;
    checker.SetCurrentPlayerCRID(0x77);
    data.SendPlayerAction(189, 3);
    data.SendPlayerAction(211, 3);
    data.CloseAllSkillSwitch();  // the current player's CRID names no object
    EXPECT_TRUE(Sent().empty());
    data.SendPlayerAction(210, 3);
    const std::vector<systest::QueuedPack> packs = systest::DrainSysMsgQueue();
    ASSERT_EQ(packs.size(), 1u);
    ASSERT_GE(packs[0].body.size(), 8u);
    EXPECT_EQ(kvtest::Hex(std::vector<uint8_t>(packs[0].body.begin(), packs[0].body.begin() + 8)),
              kvtest::Hex(kvtest::Bytes().u32(32).u32(0x77)));
}
