#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/tests/support/hud_layouts.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/sys_msg_drain.h"
#include "client/tests/support/trade_layouts.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"
#include "win32/clock.h"

namespace
{
using hudtest::SSentMsg;
using hudtest::TextOf;

// "NewApplyDlg": 1 close button, 21-30 picture rows, 31-34 check boxes, 35 the scroll bar.
std::unique_ptr<CUIResourceFile> LoadTeamAskLayout(const std::string& path)
{
    kvtest::LayoutWriter writer;
    const uint32_t button = writer.AddClass(1);
    const uint32_t check = writer.AddClass(3);
    const uint32_t bar = writer.AddClass(9);
    const uint32_t pic = writer.AddClass(12, {0});
    kvtest::LayoutDialog d;
    d.name = "NewApplyDlg";
    d.width = 220;
    d.height = 260;
    for (int id = 0; id <= 35; ++id)
    {
        const std::string name = "c" + std::to_string(id);
        if (id >= 21 && id <= 30)
            d.ctrls.push_back({pic, 150, 16, 0, 0, 10, 40 + (id - 21) * 18, name});
        else if (id >= 31 && id <= 34)
            d.ctrls.push_back({check, 12, 12, 0, 0, 10 + (id - 31) * 30, 230, name});
        else if (id == 35)
            d.ctrls.push_back({bar, 16, 180, 0, 0, 190, 40, name});
        else
            d.ctrls.push_back({button, 8, 8, 0, 0, id * 2, 4, name});
    }
    writer.AddDialog(d);
    tradetest::AddPlayerTradeLayout(writer);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

class TeamAskTest : public hudtest::HudPlayerWorld
{
protected:
    TeamAskTest()
    {
        LoadTexts({1983,  1985,  1986,  4535,  7119,  7121,  7124,  7125,  7126,  7127,  7128,  7129,  7131,
                   7132,  7141,  7163,  7164,  7166,  7167,  7168,  15301, 15302, 15303, 15304, 15305, 15306,
                   15307, 15313, 15316, 15317, 16114, 16115, 16116, 16118, 16119, 16120, 42006, 49232});
        m_layouts = LoadTeamAskLayout(m_dir.File("UIResource.dat"));
        EXPECT_EQ(1, m_ask.Create());
        Sent();
    }
    ~TeamAskTest() override { Sent(); }

    // A received request of the kind from the player `id` (CRID id, global id id + 100).
    void Receive(int kind, DWORD id, const char16_t* name = u"Bo")
    {
        auto* info = new SApplyInfo;
        info->SetType(kind);
        info->SetCRID(id);
        info->SetGlobleID(id + 100);
        info->SetName(name);
        if (m_data.InsertApplyData(info) != S_OK) delete info;
    }
    void SendOwn(int kind, DWORD id)
    {
        SApplyInfo* slot = m_data.GetSentApply(kind);
        slot->SetType(kind);
        slot->SetCRID(id);
        slot->SetGlobleID(id + 100);
    }
    static std::vector<SSentMsg> Sent() { return hudtest::DrainSysMessages(); }
    static std::vector<WORD> SentIds()
    {
        std::vector<WORD> ids;
        for (const SSentMsg& m : Sent()) ids.push_back(m.id);
        return ids;
    }
    std::u16string RowCaption(int row) { return m_ask.GetStaticPic(21 + row).GetCaption(); }
    int RowShown(int row) { return m_ask.GetStaticPic(21 + row).IsRender(); }
    // Opens the row's question box and answers it: OK (Enter) or Cancel (Escape).
    void Answer(int row, bool ok)
    {
        m_ask.OnChildClick(21 + row);
        ASSERT_GE(m_boxes.GetMessageBoxNumb(), 1);
        m_boxes.GetLogicMessageBox()->KeyDown(ok ? 13 : 27);
    }

    CPlayerData& m_data = m_checker;  // the controller holds the player data
    CUIMessageBoxDlg m_boxes;
    CNUIQuickBar m_bar;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CNUITeamAsk m_ask;
    hudtest::AudioGuard m_audio;
};

// Received requests first, then the sent ones; twelve entries scroll 0..2 and the wheel moves
// the ten rows one entry at a time; rows beyond the list are hidden with no caption.
TEST_F(TeamAskTest, RowsListReceivedThenSentAndScroll)
{
    for (DWORD id = 1; id <= 10; ++id) Receive(id % 2 ? 0 : 3, id, u"Ann");
    ASSERT_EQ(CPlayerData::GetPlayerData(), &m_data);
    ASSERT_EQ(10, m_data.GetApplyNum());
    ASSERT_EQ(1, m_ask.IsBuild());
    m_ask.Refresh(0, 0);
    EXPECT_EQ(10, m_ask.GetRowCount());
    EXPECT_EQ(0, m_ask.GetScrollBar(35).GetMaxVal());
    EXPECT_EQ(u"Ann" + TextOf(7127), RowCaption(0));
    EXPECT_EQ(TextOf(15307) + u"Ann", m_ask.GetStaticPic(21).GetTootips().GetString());
    EXPECT_EQ(u"Ann" + TextOf(7131), RowCaption(1));

    SendOwn(2, 50);
    SendOwn(3, 51);
    m_data.GetSentApply(4)->SetType(4);  // never listed
    m_data.GetSentApply(4)->SetCRID(52);
    m_ask.Refresh(0, 0);
    ASSERT_EQ(12, m_ask.GetRowCount());
    EXPECT_EQ(1u, m_ask.GetRow(10)->dwSent);
    EXPECT_EQ(2u, m_ask.GetRow(10)->dwSource);
    EXPECT_EQ(2, m_ask.GetScrollBar(35).GetMaxVal());

    m_ask.MouseOn(-1, -1, -1);
    EXPECT_EQ(1, m_ask.GetScrollPos());
    EXPECT_EQ(u"Ann" + TextOf(7131), RowCaption(0));
    EXPECT_EQ(TextOf(7166), RowCaption(9));
    EXPECT_EQ(TextOf(15305) + u"", m_ask.GetStaticPic(30).GetTootips().GetString());
    m_ask.MouseOn(-1, -1, -1);
    m_ask.MouseOn(-1, -1, -1);  // already at the end
    EXPECT_EQ(2, m_ask.GetScrollPos());
    EXPECT_EQ(TextOf(7167), RowCaption(9));
    m_ask.MouseOn(-1, -1, 1);
    EXPECT_EQ(1, m_ask.GetScrollPos());

    m_ask.ResetAll();
    EXPECT_EQ(0, m_ask.GetRowCount());
    for (int row = 0; row < 10; ++row)
    {
        EXPECT_EQ(0, RowShown(row)) << row;
        EXPECT_EQ(u"", RowCaption(row)) << row;
    }
}

// The description of a received request names the player, the global id, the kind and the
// profession; a sent one is one text. Accepting a sent one withdraws it.
TEST_F(TeamAskTest, DescriptionAndWithdrawal)
{
    Receive(3, 7, u"Cy");
    SendOwn(0, 9);
    m_ask.Refresh(0, 0);
    EXPECT_EQ(TextOf(16114) + u"Cy\n" + TextOf(16115) + u"107\n" + TextOf(16116) + TextOf(16118),
              m_ask.BuildDescription(0));
    EXPECT_EQ(TextOf(7163), m_ask.BuildDescription(1));

    m_ask.OnChildClick(22);
    ASSERT_EQ(1, m_boxes.GetMessageBoxNumb());
    EXPECT_EQ(1u, m_boxes.GetLogicMessageBox()->GetData());
    EXPECT_EQ(TextOf(7163), m_boxes.GetLogicMessageBox()->GetLabel()->GetLabelString().GetString());
    EXPECT_EQ(TextOf(15301), m_boxes.GetLogicMessageBox()->GetOkButon()->GetTootips().GetString());
    m_boxes.GetLogicMessageBox()->KeyDown(27);  // refusing keeps a sent request
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(2, m_ask.GetRowCount());
    Answer(1, true);
    EXPECT_EQ(std::vector<WORD>{4234}, SentIds());
    EXPECT_EQ(1, m_ask.GetRowCount());
}

// Each kind is answered as its own: team requests with 4239 and {CRID, global id}, kinds 7 and
// 8 with 4377 and the global id; a refusal drops the record, an accepted team or friend request
// goes, an accepted PK challenge stays.
TEST_F(TeamAskTest, AnswersByKind)
{
    const struct
    {
        int kind;
        bool ok;
        WORD id, p1, p2, p3;
        int bodyWords;
        int left;
    } cases[] = {
        {0, true, 4239, 0, 1, 0xFFFF, 2, 0},    {6, false, 4239, 1, 0, 0xFFFF, 2, 0},
        {1, true, 4259, 1, 0, 0, 1, 1},         {3, false, 4256, 0, 0, 0, 1, 0},
        {3, true, 4256, 1, 0, 0, 1, 0},         {7, true, 4377, 1, 0xFFFF, 204, 1, 1},
        {8, false, 4377, 0, 0xFFFF, 205, 1, 0}, {2, false, 4235, 3, 0, 0, 1, 0},
    };
    for (const auto& c : cases)
    {
        while (m_data.GetApplyNum() > 0) m_data.RemoveApplyData(m_data.GetApplyData(0));
        Receive(c.kind, 5);
        m_ask.Refresh(0, 0);
        Answer(0, c.ok);
        const std::vector<SSentMsg> sent = Sent();
        ASSERT_EQ(1u, sent.size()) << c.kind;
        EXPECT_EQ(c.id, sent[0].id) << c.kind;
        EXPECT_EQ(c.p1, sent[0].p1) << c.kind;
        EXPECT_EQ(c.p2, sent[0].p2) << c.kind;
        EXPECT_EQ(c.p3, sent[0].p3) << c.kind;
        ASSERT_EQ(static_cast<size_t>(c.bodyWords * 4), sent[0].body.size()) << c.kind;
        uint32_t words[2] = {};
        std::memcpy(words, sent[0].body.data(), sent[0].body.size());
        if (c.id == 4239)
        {
            EXPECT_EQ(5u, words[0]);
        }
        EXPECT_EQ(c.id == 4239 || c.id == 4256 || c.id == 4377 ? 105u : 5u, words[c.id == 4239 ? 1 : 0]) << c.kind;
        EXPECT_EQ(c.left, m_data.GetApplyNum()) << c.kind;
        EXPECT_EQ(c.left, m_ask.GetRowCount()) << c.kind;
    }
}

// A trade is not accepted beside an open trade or depot window, nor from more than 7 units
// away (sound 570, nothing sent); an item on the cursor turns the acceptance into a refusal.
TEST_F(TeamAskTest, TradeAcceptanceChecks)
{
    playertest::TestSoldier other;
    m_world.Place(&other, 17.5f, 10.5f);  // exactly 7 units
    Receive(2, other.GetCRID());
    m_ask.Refresh(0, 0);
    {
        CPlayerTradeDlg trade;
        ASSERT_EQ(trade.InitDialog(), 1);
        trade.CUIWndBase::ShowWindow(1);  // shown without a UI core's layers
        ASSERT_EQ(trade.IsShown(), 1);
        Answer(0, true);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(std::vector<std::u16string>{TextOf(42006)}, TakeBalls());
        EXPECT_EQ(570u, g_CfgMirvane.m_Audio.dwUISoundID);
        EXPECT_EQ(1, m_data.GetApplyNum());
    }
    other.SetPos(17.51f, 10.5f, 1);
    Answer(0, true);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(std::vector<std::u16string>{TextOf(15317)}, TakeBalls());

    other.SetPos(17.5f, 10.5f, 1);
    Answer(0, true);
    EXPECT_EQ(std::vector<WORD>{18204}, SentIds());
    EXPECT_EQ(1, m_data.GetApplyNum());  // an accepted trade stays until the server answers

    SPDItem held;
    held.SetType(9);
    held.m_dwExcelID = 90001;
    held.m_nKVID = 1;
    held.SetCurNum(1);
    ASSERT_EQ(S_OK, m_data.InsertItem(&held));
    ASSERT_NE(nullptr, m_data.GetMousePDItem());
    Answer(0, true);
    const std::vector<SSentMsg> sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4235, sent[0].id);
    EXPECT_EQ(3, sent[0].p1);
    EXPECT_EQ(std::vector<std::u16string>{TextOf(49232)}, TakeBalls());
    EXPECT_EQ(0, m_data.GetApplyNum());
}

// Ball links: codes 8 to 11 refuse, others accept; a trade link matches the first trade request
// whatever its id; a link matching nothing does nothing; no link shows the dialog.
TEST_F(TeamAskTest, RequestLinksAnswerTheirEntry)
{
    Receive(3, 1);
    Receive(3, 2);
    Receive(7, 3);
    const auto link = [](uint32_t id, uint32_t kind)
    {
        std::u16string units(4, u'\0');
        std::memcpy(units.data(), &id, 4);
        std::memcpy(units.data() + 2, &kind, 4);
        return units;
    };
    std::u16string l = link(102, 3);
    m_ask.OpenRequestFromLink(9, l.c_str(), 4);
    std::vector<SSentMsg> sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4256, sent[0].id);
    EXPECT_EQ(0, sent[0].p1);
    EXPECT_EQ(2, m_data.GetApplyNum());
    EXPECT_EQ(1u, m_data.GetApplyData(0)->GetCRID());

    l = link(999, 7);
    m_ask.OpenRequestFromLink(0, l.c_str(), 4);
    m_ask.OpenRequestFromLink(0, l.c_str(), 3);  // too short to name a request
    EXPECT_TRUE(Sent().empty());
    l = link(103, 7);
    m_ask.OpenRequestFromLink(0, l.c_str(), 4);
    sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4377, sent[0].id);
    EXPECT_EQ(1, sent[0].p1);

    Receive(2, 4);
    l = link(12345, 2);
    m_ask.OpenRequestFromLink(10, l.c_str(), 4);
    EXPECT_EQ(std::vector<WORD>{4235}, SentIds());

    EXPECT_EQ(0, m_ask.IsShown());
    m_ask.OpenRequestFromLink(2, nullptr, 0);
    EXPECT_EQ(1, m_ask.IsShown());
}

// The switches send 4238, 4253, 4252 and 4254; turning one off refuses every pending request
// of its kind (the team kinds together); toggling the main switches flips team, friend, trade.
TEST_F(TeamAskTest, SwitchesSendAndRefuse)
{
    Receive(0, 1);
    Receive(6, 2);
    Receive(3, 3);
    EXPECT_EQ(1, m_ask.GetSwitch(0));
    m_ask.SetSwitch(0, 0);
    EXPECT_EQ(0, m_ask.GetSwitch(0));
    EXPECT_EQ(0, m_ask.GetCheckBox(32).IsSelect());
    EXPECT_EQ((std::vector<WORD>{4238, 4239, 4239}), SentIds());
    ASSERT_EQ(1, m_data.GetApplyNum());
    EXPECT_EQ(3, m_data.GetApplyData(0)->GetType());

    m_ask.ToggleMainSwitches();  // team on, friend off, trade off
    EXPECT_EQ((std::vector<WORD>{4238, 4254, 4256, 4252}), SentIds());
    EXPECT_EQ(0, m_data.GetApplyNum());
    m_ask.SetSwitch(1, 0);
    EXPECT_EQ(std::vector<WORD>{4253}, SentIds());
    EXPECT_EQ(TextOf(7126), m_ask.GetCheckBox(33).GetTootips().GetString());
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0}),
              (std::vector<int>{m_ask.GetSwitch(0), m_ask.GetSwitch(1), m_ask.GetSwitch(2), m_ask.GetSwitch(3)}));
}

// A scene change drops the first trade request; while hidden with requests pending, button 31
// blinks once 18 000 ms have passed; showing stops it; an empty list stops it too.
TEST_F(TeamAskTest, FrameLogicDropsTradesAndReminds)
{
    Receive(3, 1);
    Receive(2, 2);
    Receive(2, 3);
    m_ask.Refresh(0, 0);
    m_ask.SetLastScene(m_player.GetSceneID() + 1);
    m_ask.FrameLogic();
    ASSERT_EQ(2, m_data.GetApplyNum());
    EXPECT_EQ(3u, m_data.GetApplyData(1)->GetCRID());
    EXPECT_EQ(m_player.GetSceneID(), m_ask.GetLastScene());
    m_ask.FrameLogic();
    EXPECT_EQ(2, m_data.GetApplyNum());

    // The first frame with requests pending reminds at once; then every 18 000 ms.
    EXPECT_EQ(1, m_bar.IsButtonBlinking(31));
    EXPECT_EQ(GetTickCount(), m_ask.GetReminderTick());
    m_bar.StopBlink(31);
    plat::AdvanceClock(18000);
    m_ask.FrameLogic();
    EXPECT_EQ(0, m_bar.IsButtonBlinking(31));
    plat::AdvanceClock(1);
    m_ask.FrameLogic();
    EXPECT_EQ(1, m_bar.IsButtonBlinking(31));
    EXPECT_EQ(GetTickCount(), m_ask.GetReminderTick());

    m_ask.ShowWindow(1);
    EXPECT_EQ(0, m_bar.IsButtonBlinking(31));
    m_ask.ShowWindow(0);
    m_ask.Refresh(1, 0);
    EXPECT_EQ(1, m_bar.IsButtonBlinking(31));
    while (m_data.GetApplyNum() > 0) m_data.RemoveApplyData(m_data.GetApplyData(0));
    m_ask.Refresh(1, 0);
    EXPECT_EQ(0, m_bar.IsButtonBlinking(31));
}

// Leaving the world withdraws every sent and received request with 4308 (p1 16, p3 0) and
// the 16-byte body {other's global id, own id card, own CRID, 1}, and empties them.
TEST_F(TeamAskTest, ResetAllWithdrawsEveryRequest)
{
    m_ask.SetLastScene(5);
    m_data.GetSentApply(2)->SetType(2);
    m_data.GetSentApply(2)->SetCRID(40);
    m_data.GetSentApply(3)->SetType(3);
    m_data.GetSentApply(3)->SetGlobleID(41);
    Receive(0, 50);
    Receive(0, 51);
    m_ask.ResetAll();
    std::vector<uint32_t> withdrawn;
    std::vector<WORD> switches;
    for (const SSentMsg& m : Sent())
    {
        if (m.id != 4308)
        {
            switches.push_back(m.id);
            continue;
        }
        EXPECT_EQ(16, m.p1);
        EXPECT_EQ(0xFFFF, m.p2);
        EXPECT_EQ(0, m.p3);
        ASSERT_EQ(16u, m.body.size());
        uint32_t body[4];
        std::memcpy(body, m.body.data(), sizeof body);
        EXPECT_EQ(m_player.GetCRID(), body[2]);
        EXPECT_EQ(1u, body[3]);
        withdrawn.push_back(body[0]);
    }
    EXPECT_EQ((std::vector<WORD>{4238, 4254, 4252, 4253}), switches);
    EXPECT_EQ((std::vector<uint32_t>{0xFFFFFFFFu, 41u, 150u, 151u}), withdrawn);
    EXPECT_EQ(0, m_data.GetApplyNum());
    EXPECT_EQ(0xFFFFFFFFu, m_data.GetSentApply(2)->GetCRID());
    EXPECT_EQ(0xFFFFFFFFu, m_ask.GetLastScene());
    EXPECT_EQ(0, m_ask.GetRowCount());
}
}  // namespace
