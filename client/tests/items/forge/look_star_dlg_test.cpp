#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/items/forge/LookStarDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysGlobals.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace
{
using SStarRequest = hudtest::SSentInts;

std::vector<SStarRequest> StarRequests()
{
    return hudtest::DrainSysMessageInts();
}

std::vector<uint8_t> StarInts(std::initializer_list<int32_t> values)
{
    std::vector<uint8_t> out;
    for (int32_t v : values)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b)));
    return out;
}

class LookStar : public hudtest::HudPlayerWorld
{
protected:
    LookStar()
    {
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_savedParams = gFormulaParaSet;
        for (int i = 0; i < 5; ++i)
        {
            gFormulaParaSet.AuguryMoney[i] = 10000 * (i + 1);
            gFormulaParaSet.ExpStarExecelId[i] = 700 + i;
        }
        gFormulaParaSet.AuguryNumPerDay = 10;
        gFormulaParaSet.AuguryMoneyAddRate = 20.0f;
        gFormulaParaSet.AuguryMoneyAddMaxRate = 200.0f;
        if (!CPlayerData::GetPlayerData()) m_ownData = std::make_unique<CPlayerData>();
        m_data = CPlayerData::GetPlayerData();
        EXPECT_EQ(m_wnd.Create(), 0);
        kvtest::LayoutWriter writer;
        const uint32_t label = writer.AddClass(11);
        const uint32_t button = writer.AddClass(1);
        const uint32_t pic = writer.AddClass(12);
        const uint32_t drop = writer.AddClass(7);
        kvtest::LayoutDialog d;
        d.name = "LookStarDlg";
        d.width = 400;
        d.height = 300;
        for (int i = 0; i < 66; ++i)
        {
            uint32_t cls = label;
            if (i == 1 || i == 14 || i == 15 || i == 17 || i == 18 || i == 42 || (i >= 53 && i <= 57)) cls = button;
            if ((i >= 2 && i <= 13) || i == 63) cls = pic;
            if (i == 41) cls = drop;
            d.ctrls.push_back({cls, 20, 10, 0, 0, 10 * i, 5 * i, "c" + std::to_string(i)});
        }
        writer.AddDialog(d);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        EXPECT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        EXPECT_EQ(1, m_layouts->ParseUIResourceFile(file));
        StarRequests();
        CStarParticleMng::Get().Clear();
    }
    ~LookStar() override
    {
        StarRequests();
        CStarParticleMng::Get().Clear();
        gFormulaParaSet = m_savedParams;
        g_SysGobals.nRunMode = m_savedRunMode;
    }
    void Put(int panel, int x, int y, DWORD excelID = 500)
    {
        SPDItem item = MakeStarItem(panel, x, y);
        item.m_dwExcelID = excelID;
        ASSERT_EQ(m_data->InsertItem(&item), S_OK);
    }
    static SPDItem MakeStarItem(int panel, int x, int y)
    {
        static int32_t s_nextKVID = 9000;
        SPDItem item;
        item.SetType(8);
        item.m_dwExcelID = 500;
        item.m_nKVID = s_nextKVID++;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.GetCurPos().byY = static_cast<uint8_t>(y);
        return item;
    }
    std::u16string LastRoll() const
    {
        const char16_t* text = m_data->GetLastRollText();
        return text ? text : u"";
    }
    void Divine(int p1, int p2, const std::vector<uint8_t>& data)
    {
        m_data->OnMsgFormServer(13280, p1, p2, 0, data.empty() ? nullptr : data.data(), static_cast<int>(data.size()),
                                nullptr);
    }

    int m_savedRunMode = 0;
    SFormulaParameter m_savedParams;
    std::unique_ptr<CPlayerData> m_ownData;
    CPlayerData* m_data = nullptr;
    CUIWindowMng m_wnd;
    std::unique_ptr<CUIResourceFile> m_layouts;
};

// cost = truncate(base x min((1 + G%)^(N / S), M%)); a step below 1 becomes 10; other balls cost 0.
TEST_F(LookStar, DivineCostGrowsByStepsUpToTheCap)
{
    struct SCase
    {
        int count, step, ball, cost;
    };
    for (const SCase& c : {SCase{25, 10, 0, 14400}, SCase{9, 10, 0, 10000}, SCase{100, 10, 1, 40000},
                           SCase{25, 0, 0, 14400}, SCase{25, 10, 5, 0}, SCase{25, 10, -1, 0}})
    {
        gFormulaParaSet.AuguryNumPerDay = c.step;
        m_data->SetAuguryNum(c.count);
        EXPECT_EQ(CLookStarDlg::GetDivineCost(c.ball), c.cost) << c.count << " " << c.step << " " << c.ball;
    }
    EXPECT_EQ(gFormulaParaSet.AuguryNumPerDay, 10);  // written back, as the rules do
}

// Ball 53 always divines with ball 0, the lit ball with itself, other balls nothing; money
// below the base cost and a full grid refuse.
TEST_F(LookStar, BallClicksDivine)
{
    CLookStarDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.ShowWindow(1);
    Divine(1, 0, StarInts({0}));  // ball 1 lit and kept
    EXPECT_EQ(dlg.GetLitBall(), 1);
    EXPECT_EQ(m_data->GetAuguryLevel(), 1);
    EXPECT_EQ(dlg.GetButton(54).IsDisableWindow(), 0);
    EXPECT_EQ(dlg.GetButton(55).IsDisableWindow(), 1);
    dlg.OnChildClick(53, 1);
    EXPECT_EQ(LastRoll(), u"占卜资金不足！");
    m_data->SetMoney(20000);
    // The money reads as the bag's.
    dlg.ShowWindow(1);
    EXPECT_EQ(std::u16string(dlg.GetLabel(CLookStarDlg::kMoneyLabel).GetCaption()), u"20,000");
    dlg.OnChildClick(56, 1);  // neither 53 nor the lit ball
    dlg.OnChildClick(53, 1);
    dlg.OnChildClick(54, 1);
    auto sent = StarRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 4914);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[1].p1, 1);
    EXPECT_TRUE(sent[1].ints.empty());
    for (int i = 0; i < 10; ++i) Put(49, i % 5, i / 5);
    dlg.OnChildClick(53, 1);
    EXPECT_EQ(LastRoll(), u"星尘数量已满，无法占卜！");
    EXPECT_TRUE(StarRequests().empty());
}

// 4916: pick up and sell one dust carry the cell; the others their p2; empty panels refuse.
TEST_F(LookStar, DustCommands)
{
    CLookStarDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.OnChildClick(14, 1);
    EXPECT_EQ(LastRoll(), u"请放入合成材料！");
    dlg.OnChildClick(17, 1);
    EXPECT_EQ(LastRoll(), u"没有可拾取的材料！");
    dlg.OnChildClick(18, 1);
    EXPECT_EQ(LastRoll(), u"请放入合成材料！");
    EXPECT_TRUE(StarRequests().empty());
    Put(49, 1, 1);
    Put(50, 0, 0);
    dlg.OnChildClick(27, 1);  // pick up cell (1, 1)
    dlg.OnChildClick(33, 1);  // sell cell (2, 0)
    dlg.OnChildClick(14, 1);  // white: quality data 0
    dlg.OnChildClick(15, 1);
    dlg.OnChildClick(17, 1);
    dlg.OnChildClick(18, 1);
    const auto sent = StarRequests();
    ASSERT_EQ(sent.size(), 6u);
    const int subs[6] = {5, 6, 1, 2, 4, 3};
    const int p2s[6] = {0xFFFF, 0xFFFF, 1, 0, 0xFFFF, 0xFFFF};
    for (size_t i = 0; i < sent.size(); ++i)
    {
        EXPECT_EQ(sent[i].id, 4916);
        EXPECT_EQ(sent[i].p1, subs[i]);
        EXPECT_EQ(sent[i].p2, p2s[i]);
        EXPECT_EQ(sent[i].p3, 0xFFFF);
    }
    EXPECT_EQ(sent[0].ints, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(sent[1].ints, (std::vector<int32_t>{2, 0}));
    EXPECT_TRUE(sent[2].ints.empty());
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 6; ++y) Put(47, x, y);
    dlg.OnChildClick(17, 1);
    EXPECT_EQ(LastRoll(), u"星图星尘数量已满！");
    EXPECT_TRUE(StarRequests().empty());
}

// Notice 13280: 12 bytes make a rising gold text (at most 30, each rising 75 pixels in half a
// second); 0xFFFF/1 rolls text 55737; other sizes change nothing.
TEST_F(LookStar, DivineResultsBySize)
{
    LoadTexts({55737});
    CLookStarDlg dlg;
    ASSERT_TRUE(dlg.Create());
    CStarParticleMng& mng = CStarParticleMng::Get();
    Divine(2, 0, StarInts({1, 1, 12345}));
    ASSERT_EQ(mng.GetTexts().size(), 1u);
    const sParticleNodeTxt& node = mng.GetTexts().front();
    EXPECT_EQ(node.amount, 12345);
    EXPECT_FLOAT_EQ(node.y, static_cast<float>(dlg.GetY() + 5 * (4 + 6)));  // cell 6 is control 10
    const float start = node.start;
    const float top = node.y;
    mng.Update(start + 0.25f);
    EXPECT_NEAR(mng.GetTexts().front().y, top - 37.5f, 0.05f);
    mng.Update(start + 0.5f);
    EXPECT_NEAR(mng.GetTexts().front().y, top - 75.0f, 0.05f);
    mng.Update(start + 0.6f);  // its life is over: gone by the next frame
    mng.Update(start + 0.7f);
    EXPECT_TRUE(mng.GetTexts().empty());
    for (int i = 0; i < 31; ++i) Divine(2, 0, StarInts({9, 9, 1}));  // a cell past 9: cell 0
    EXPECT_EQ(mng.GetTexts().size(), 30u);

    Divine(0xFFFF, 1, {});
    EXPECT_EQ(LastRoll(), u"T55737");
    const int lit = dlg.GetLitBall();
    Divine(3, 0, StarInts({0, 0}));  // 8 bytes
    Divine(3, 0, {1, 2, 3});         // 3 bytes
    Divine(7, 0, StarInts({0}));     // no such ball
    EXPECT_EQ(dlg.GetLitBall(), lit);
    EXPECT_EQ(m_data->GetAuguryLevel(), 0);
    Divine(3, 0, StarInts({0}));
    EXPECT_EQ(dlg.GetLitBall(), 3);
}

// Cells: an item in a dust cell shows its pick-up, sell and name labels through the player
// data's cell callback; an experience soul on the cursor is refused. The quality list and the
// close button between the labels stay shown, and the close button hides the window.
TEST_F(LookStar, CellsFollowThePlayerData)
{
    CLookStarDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetChild(28)->IsRender(), 0);
    EXPECT_EQ(dlg.GetChild(41)->IsRender(), 1);
    EXPECT_EQ(dlg.GetChild(42)->IsRender(), 1);
    Put(49, 2, 1);
    m_data->UINotice(2, 49, 2, 1, nullptr, nullptr, 0);
    EXPECT_EQ(dlg.GetChild(28)->IsRender(), 1);
    EXPECT_EQ(dlg.GetChild(38)->IsRender(), 1);
    EXPECT_EQ(dlg.GetChild(50)->IsRender(), 1);
    EXPECT_NE(dlg.GetStaticPic(11).GetItemTips(), nullptr);  // the cell's picture and tooltip
    EXPECT_EQ(dlg.GetStaticPic(3).GetItemTips(), nullptr);
    Put(50, 0, 0);
    m_data->UINotice(2, 50, 0, 0, nullptr, nullptr, 0);
    EXPECT_NE(dlg.GetStaticPic(3).GetItemTips(), nullptr);
    dlg.ShowWindow(0);
    EXPECT_EQ(dlg.GetChild(28)->IsRender(), 0);
    EXPECT_EQ(dlg.GetStaticPic(11).GetItemTips(), nullptr);
    EXPECT_EQ(dlg.GetStaticPic(3).GetItemTips(), nullptr);

    Put(0, 0, 0, 702);  // an experience soul on the cursor
    dlg.OnChildClick(3, 1);
    EXPECT_EQ(LastRoll(), u"经验星魂不能放入！");

    dlg.ShowWindow(1);
    ASSERT_EQ(dlg.IsShown(), 1);
    dlg.OnChildClick(42, 1);
    EXPECT_EQ(dlg.IsShown(), 0);
}
}  // namespace
