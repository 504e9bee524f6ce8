#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "client/items/boards/PublicMessageDlg.h"
#include "client/items/shops/NUIRechargeActivity.h"
#include "client/tests/support/items_fixture.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

std::string RechargeSummaryRow(int id, int text, int order)
{
    return TableRow(7, {{0, std::to_string(id)},
                        {1, "1"},
                        {2, "2024-3-1 0:00:00"},
                        {3, "2024-3-10 12:00:00"},
                        {4, std::to_string(text)},
                        {5, std::to_string(order)},
                        {6, "-1"}});
}

struct SRechargeContent
{
    int activity, reward, limit, item, kind, price, profession;
};

std::string RechargeContentRows(const std::vector<SRechargeContent>& rows)
{
    std::string text;
    for (const SRechargeContent& c : rows)
    {
        std::map<int, std::string> cells;
        for (int col = 0; col < 18; ++col) cells[col] = "0";
        cells[0] = cells[2] = std::to_string(c.reward);
        cells[1] = std::to_string(c.activity);
        cells[3] = std::to_string(c.limit);
        for (int k = 0; k < 4; ++k)
        {
            cells[4 + 2 * k] = std::to_string(k == 0 ? c.item : -1);
            cells[5 + 2 * k] = std::to_string(k == 0 ? 2 : 0);
        }
        cells[12] = "700";
        cells[14] = std::to_string(c.kind);
        cells[15] = std::to_string(c.price);
        cells[16] = std::to_string(c.profession);
        text += TableRow(18, cells);
    }
    return text;
}

STOC_CurrencyActivityInfo Records(const std::vector<std::vector<int>>& rows)
{
    STOC_CurrencyActivityInfo info;
    for (const auto& r : rows)
    {
        SCurrencyActivityEntry e;
        for (size_t i = 0; i < r.size() && i < 5; ++i) e.nValue[i] = r[i];
        info.lstActivity.push_back(e);
    }
    return info;
}

int32_t BodyInt(const std::string& body)
{
    int32_t v = 0;
    if (body.size() == 4) std::memcpy(&v, body.data(), 4);
    return v;
}

class RechargeActivity : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_clock.SetTime(1709640000);  // 5 March 2024, inside the activities' time
        LoadTexts({900, 901, 700, 54894, 55330, 55331, 16063, 53309, 22176});
        kvtest::LayoutWriter writer;
        const uint32_t label = writer.AddClass(itemtest::kLayoutLabel);
        const uint32_t button = writer.AddClass(itemtest::kLayoutButton);
        const uint32_t pic = writer.AddClass(12);
        auto dialog =
            [&](const std::string& name, int count, const std::vector<int>& buttons, const std::vector<int>& pics)
        {
            kvtest::LayoutDialog d;
            d.name = name;
            d.width = 200;
            d.height = 40;
            for (int i = 0; i < count; ++i)
            {
                uint32_t cls = label;
                for (int b : buttons)
                    if (b == i) cls = button;
                for (int p : pics)
                    if (p == i) cls = pic;
                d.ctrls.push_back({cls, 20, 10, 0, 0, i, i, "c" + std::to_string(i)});
            }
            writer.AddDialog(d);
        };
        dialog("RechargeActivity", 7, {6}, {});
        dialog("publicMessageWnd", 0, {}, {});
        dialog("RECHARGEACTIVITY_Button_UNIT", 3, {0}, {1});
        dialog("RECHARGEACTIVITY_ITEM_UNIT", 22, {15, 16}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 21});
        dialog("RECHARGEACTIVITY_ITEM_UNIT_BUY", 11, {8}, {2, 3, 4});
        BuildUI(writer);
        m_boxes = std::make_unique<CUIMessageBoxDlg>();
    }
    void TearDown() override
    {
        m_boxes.reset();
        ItemsFixture::TearDown();
    }
    // The texts of the boxes shown, oldest first, each answered with OK.
    std::vector<std::u16string> Boxes()
    {
        std::vector<std::u16string> out;
        while (m_boxes->GetMessageBoxNumb() > 0)
        {
            CUICtrlMessageBox* box = m_boxes->GetLogicMessageBox();
            out.emplace_back(box->GetLabel()->GetCaption());
            box->KeyDown(13);
        }
        return out;
    }

    ScopedTableLoad<CActivitySummaryTable> m_summary{g_ActivitySummaryTable,
                                                     RechargeSummaryRow(100, 900, 2) + RechargeSummaryRow(200, 901, 1),
                                                     ScopedTableLoad<CActivitySummaryTable>::TEXT};
    ScopedTableLoad<CActivityContentTable> m_content{g_ActivityContentTable,
                                                     RechargeContentRows({{100, 1, 100, 440001, 0, -1, 0xFFFF},
                                                                          {100, 2, 3, 440002, 2, 50, 0xFFFF},
                                                                          {200, 3, 5, 440003, 1, 10, 0xFFFF},
                                                                          {300, 4, 5, 440003, 1, 10, 0xFFFF}})};
    std::unique_ptr<CUIMessageBoxDlg> m_boxes;
    plat::TestClock m_clock;
};

// Activities are listed once each in the order of the summary's key; two records of one
// activity make two units; claim and redeem units show their states and texts. Buttons and units
// made while the window's pictures are loaded load theirs.
TEST_F(RechargeActivity, ListsActivitiesAndTheirRewards)
{
    CNUIRechargeActivity dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.QueryPic();
    dlg.SetActivityList(Records({{100, 1, 0, 150}, {200, 3, 0, 2}, {100, 2, 0, 3}, {200, 3, 0, 2}}));
    ASSERT_EQ(dlg.GetButtonCount(), 2);
    EXPECT_EQ(dlg.GetActivityButton(1)->IsQuery(), 1);
    ASSERT_NE(dlg.GetBuyUnit(0), nullptr);
    EXPECT_EQ(dlg.GetBuyUnit(0)->IsQuery(), 1);
    EXPECT_EQ(dlg.GetShownActivities(), (std::vector<int>{200, 100}));
    ASSERT_EQ(dlg.GetButtonCount(), 2);
    EXPECT_EQ(dlg.GetActivityButton(0)->m_nActivityId, 200);
    EXPECT_EQ(std::u16string(dlg.GetActivityButton(0)->GetLabel(2).GetCaption()), u"T901");
    EXPECT_EQ(dlg.GetSelected(), 0);
    EXPECT_EQ(dlg.GetActivityButton(0)->m_bSelected, 1);
    // Activity 200: two records of one reward, one purchase unit each.
    ASSERT_EQ(dlg.GetUnitCount(), 2);
    ASSERT_NE(dlg.GetBuyUnit(0), nullptr);
    EXPECT_EQ(dlg.GetRewardUnit(0), nullptr);
    EXPECT_NE(dlg.GetBuyUnit(0)->GetChild(4)->GetItemTips(), nullptr);

    dlg.GetActivityButton(1)->OnChildClick(0);
    EXPECT_EQ(dlg.GetSelected(), 1);
    EXPECT_EQ(dlg.GetActivityButton(0)->m_bSelected, 0);
    EXPECT_EQ(dlg.GetRewardIds(), (std::vector<int>{1, 2}));
    ASSERT_EQ(dlg.GetUnitCount(), 2);
    CTongbaoListUnit* claim = dlg.GetRewardUnit(0);
    CTongbaoListUnit* redeem = dlg.GetRewardUnit(1);
    ASSERT_NE(claim, nullptr);
    ASSERT_NE(redeem, nullptr);
    EXPECT_EQ(std::u16string(dlg.GetLabel(4).GetCaption()),
              u"活动时间:&20002550002024-3-1 0:00:00至2024-3-10 12:00:00T700");
    dlg.Render(0, 0);
    EXPECT_EQ(std::u16string(claim->GetLabel(14).GetCaption()), u"100/100");
    EXPECT_EQ(claim->GetButton(15).IsDisableWindow(), 0);
    EXPECT_EQ(redeem->GetButton(16).IsDisableWindow(), 1);  // progress 3 of limit 3
    EXPECT_EQ(std::u16string(redeem->GetLabel(20).GetCaption()), u"50");
    // Each unit's item: its picture has the item's tooltip; the empty pairs hide theirs.
    EXPECT_NE(claim->GetChild(6)->GetItemTips(), nullptr);
    EXPECT_EQ(claim->GetChild(7)->IsRender(), 0);

    dlg.RefreshActivityList(Records({{100, 1, 0, 40}, {100, 2, 1, 3}}));
    dlg.Render(0, 0);
    EXPECT_EQ(std::u16string(claim->GetLabel(14).GetCaption()), u"40/100");
    EXPECT_EQ(claim->GetButton(15).IsDisableWindow(), 1);
    EXPECT_EQ(std::u16string(redeem->GetLabel(19).GetCaption()), u"3/3");
}

// Claims send 4918, redemptions 4937 after the question (refused first for too few points or
// another profession), purchases 4920; a pending unit sends nothing until its answer.
TEST_F(RechargeActivity, RequestsAndPendingUnits)
{
    CNUIRechargeActivity dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.SetActivityList(Records({{100, 1, 0, 150}, {100, 2, 0, 0}, {200, 3, 0, 0}}));
    dlg.SelectActivity(1);
    CTongbaoListUnit* claim = dlg.GetRewardUnit(0);
    CTongbaoListUnit* redeem = dlg.GetRewardUnit(1);
    ASSERT_NE(claim, nullptr);
    ASSERT_NE(redeem, nullptr);
    claim->OnChildClick(15);
    claim->OnChildClick(15);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4918);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(BodyInt(sent[0].body), 1);
    dlg.ShowResult(9);  // nothing, the unit stays pending
    EXPECT_TRUE(Boxes().empty());
    claim->OnChildClick(15);
    EXPECT_TRUE(Sent().empty());
    dlg.ClearPendingBuy(1);
    claim->OnChildClick(15);
    EXPECT_EQ(Sent().size(), 1u);

    redeem->OnChildClick(16);  // no points
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"T54894"}));
    m_data->SetMoneyPoint(50);
    redeem->m_nProfession = 3;
    m_data->SetPro(2);
    redeem->OnChildClick(16);
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"T55331"}));
    EXPECT_TRUE(Sent().empty());
    redeem->m_nProfession = 0xFFFF;
    redeem->OnChildClick(16);
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"是否购买"}));  // answered OK
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4937);
    EXPECT_EQ(BodyInt(sent[0].body), 2);
    EXPECT_EQ(redeem->m_bPending, 1);

    dlg.SelectActivity(0);
    CTongbaoListUnitbuy* buy = dlg.GetBuyUnit(0);
    ASSERT_NE(buy, nullptr);
    m_data->SetMoneyPoint(5);
    CPublicMessageDlg board;
    ASSERT_TRUE(board.Create());
    buy->OnChildClick(8);  // too few points: display kind 0, nothing shown
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(board.GetMessages().empty());
    m_data->SetMoneyPoint(10);
    buy->OnChildClick(8);
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"是否购买"}));
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4920);
    EXPECT_EQ(BodyInt(sent[0].body), 3);
    buy->OnChildClick(8);
    EXPECT_TRUE(Boxes().empty());
    dlg.ClearPendingBuy(3);
    EXPECT_EQ(buy->m_bPending, 0);
}

// Results 1-8 show their texts, others nothing; an empty activity notice ends the display;
// the close button hides the window.
TEST_F(RechargeActivity, ResultsEndAndClose)
{
    CNUIRechargeActivity dlg;
    ASSERT_TRUE(dlg.Create());
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}) dlg.ShowResult(code);
    EXPECT_EQ(Boxes(),
              (std::vector<std::u16string>{u"T53309", u"当前活动已经结束！！", u"你已经领取了对应的奖励",
                                           u"条件不足，不能领取", u"已购买，不能重复购买", u"点数不足，无法购买",
                                           u"当前不在活动时间内", u"您的职业不符合活动要求"}));
    dlg.SetActivityList(Records({{100, 1, 0, 0}}));
    EXPECT_EQ(dlg.GetButtonCount(), 1);
    dlg.SetActivityList(Records({}));
    EXPECT_EQ(dlg.GetButtonCount(), 0);
    EXPECT_TRUE(dlg.GetShownActivities().empty());
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{u"当前活动已经结束！！"}));
    dlg.ShowWindow(1);
    EXPECT_EQ(dlg.IsOpen(), 1);
    dlg.OnChildClick(CNUIRechargeActivity::kCloseButton);
    EXPECT_EQ(dlg.IsOpen(), 0);
}
}  // namespace

namespace
{
// A content row listed twice makes no more units than the activity's records.
TEST_F(RechargeActivity, DuplicateRowsStayWithinTheUnits)
{
    ScopedTableLoad<CActivityContentTable> twice{g_ActivityContentTable,
                                                 RechargeContentRows({{100, 1, 100, 440001, 0, -1, 0xFFFF},
                                                                      {100, 1, 100, 440001, 0, -1, 0xFFFF},
                                                                      {100, 1, 100, 440001, 1, 10, 0xFFFF}})};
    CNUIRechargeActivity dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.SetActivityList(Records({{100, 1, 0, 5}}));
    EXPECT_EQ(dlg.GetUnitCount(), 1);
    EXPECT_NE(dlg.GetRewardUnit(0), nullptr);
    EXPECT_EQ(dlg.GetRewardList().GetCount(), 1);
    dlg.Render(0, 0);
}
}  // namespace
