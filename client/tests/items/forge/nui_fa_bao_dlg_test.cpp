#include "client/items/forge/NUIFaBaoDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "client/tests/support/upgrade_windows_fixture.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "testing/base/table_load.h"

namespace
{
using upgradetest::AddIdLayout;

class FaBaoWindow : public upgradetest::UpgradeFixture
{
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        LoadTexts({53850});
        kvtest::LayoutWriter writer;
        std::map<int, uint32_t> kinds = {{1, 1}, {3, 1}};
        for (int id : CNUIFaBaoDlg::kCellPictures) kinds[id] = 12;
        AddIdLayout(writer, "NUI_FABAO", 141, kinds);
        AddIdLayout(writer, "NUI_JiangHunUpdateLevel", 102, {{1, 1}, {3, 1}, {81, 12}, {84, 12}});
        BuildUI(writer);
        ASSERT_EQ(m_dlg.Create(), 1);
        ASSERT_EQ(m_soul.Create(), 1);
    }
    // A treasure in slot 0 with its experience and strengthening degree.
    SPDItem* AddTreasure(uint32_t id, int exp, int degree)
    {
        SPDItem* t = Add(31, 0, id, 1, 19);
        t->m_nScroll[4] = exp;
        t->m_nScroll[0] = degree;
        return t;
    }

    CNUIFaBaoDlg m_dlg;
    CNUIJiangHunUpdateLevelDlg m_soul;
};

// Grades and caps by the id blocks; ids outside the blocks, and the eighth of each group of
// the last block, are grade 1.
TEST_F(FaBaoWindow, GradeAndCapByID)
{
    const struct
    {
        DWORD id;
        int grade, cap;
    } rows[] = {{431565, 15, 2500000},  {431640, 15, 2500000},  {431692, 16, 4000000}, {431706, 20, 30000000},
                {431748, 24, 46000000}, {431759, 25, 90000000}, {590072, 2, 0},        {590078, 8, 0},
                {590079, 1, 0},         {590150, 8, 0},         {590151, 1, 0},        {431566, 1, 0}};
    for (const auto& r : rows)
    {
        int cap = -1;
        EXPECT_EQ(CNUIFaBaoDlg::GetTreasureGrade(r.id, cap), r.grade) << r.id;
        EXPECT_EQ(cap, r.cap) << r.id;
    }
}

// The information: name, grade, experience against the cap ("fabaoexp" overriding it) and the
// gain, type-1 items counted 1.5 times; without the treasure everything goes back.
TEST_F(FaBaoWindow, InformationFromTables)
{
    kvtest::ScopedTableLoad<CScrollCPTable> cp(g_ScrollCPTable, "900001\t100\t1\n900002\t100\t2\n");
    AddTreasure(431748, 5000, 7);
    Add(31, 1, 900001);
    Add(31, 2, 900002);
    Add(31, 3, 900003);  // no row: nothing
    {
        kvtest::ScopedTableLoad<CFaBaoExpTable> exp(g_FaBaoExpTable, "1\t431700\t5\n");
        m_dlg.ShowWindow(1);
        EXPECT_EQ(Caption(m_dlg, 78), u"等级:24");
        EXPECT_EQ(Caption(m_dlg, 135), u"当前经验:5000/46000000");
        EXPECT_EQ(Caption(m_dlg, 140), u"得到经验:250");
        EXPECT_EQ(m_dlg.GetValue(), 7);
        EXPECT_EQ(m_dlg.GetCell(0).GetItem(), m_data->GetPDItem(31, 0, 0));
        EXPECT_EQ(m_dlg.GetChild(80)->IsRender(), 0);
        EXPECT_EQ(m_dlg.GetChild(95)->IsRender(), 1);
    }
    {
        kvtest::ScopedTableLoad<CFaBaoExpTable> exp(g_FaBaoExpTable, "1\t431748\t777\n");
        m_dlg.RefreshInfo();
        EXPECT_EQ(Caption(m_dlg, 135), u"当前经验:5000/777");
    }
    m_data->TakeupPDItem(m_data->GetPDItem(31, 0, 0), 0);
    m_dlg.RefreshInfo();
    EXPECT_EQ(Caption(m_dlg, 135), u"");
    EXPECT_EQ(Caption(m_dlg, 77), u"名称:");
    EXPECT_EQ(Caption(m_dlg, 78), u"等级:");
    EXPECT_EQ(m_dlg.GetValue(), 0);
}

// The upgrade button: code 10 without a treasure or material, else request 4582; the guards
// stop it for a dead player and in a trade.
TEST_F(FaBaoWindow, UpgradeButtonAndGuards)
{
    m_dlg.ShowWindow(1);
    Click(m_dlg, 3);
    EXPECT_EQ(BallTexts().back(), u"没有强化材料");
    AddTreasure(431565, 0, 0);
    Click(m_dlg, 3);
    EXPECT_TRUE(SentIds().empty());
    Add(31, 6, 900001);
    Click(m_dlg, 3);
    const std::vector<hudtest::SSentMsg> sent = hudtest::DrainSysMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4582);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());

    m_me.SetLogic(8);
    Click(m_dlg, 3);
    EXPECT_EQ(BallTexts().back(), u" 您已经死亡，暂时不能进行操作！");
    EXPECT_TRUE(SentIds().empty());
    Click(m_dlg, 1);  // close is not guarded
    EXPECT_EQ(m_dlg.IsShown(), 0);
}

// The result texts; a clear resets the degree and the status label.
TEST_F(FaBaoWindow, ResultTexts)
{
    const struct
    {
        int result, code;
        const char16_t* text;
    } rows[] = {{1, 25, u"强化度清除成功"},  {1, 30, u"大成功"},
                {1, 33, u"品质升级"},        {1, 13, u"强化成功"},
                {1, 99, u"强化成功"},        {0, 1, u"升级成功"},
                {0, 24, u" 没有足够的点数"}, {0, 41, u"级别达到相应品级的满级，请合成到更高品级"}};
    for (const auto& r : rows)
    {
        m_dlg.OnNotice(r.result, r.code, 0);
        EXPECT_EQ(BallTexts().back(), r.text) << r.result << " " << r.code;
    }
    EXPECT_EQ(Caption(m_dlg, 79), u"冷却:");
    const size_t before = BallTexts().size();
    m_dlg.OnNotice(0, 99, 0);
    m_dlg.OnNotice(2, 1, 0);
    EXPECT_EQ(BallTexts().size(), before);
}

// The treasure and general-soul windows share one click time: a click on either within 500 ms
// of the last one that passed is ignored.
TEST_F(FaBaoWindow, SharedClickRate)
{
    m_dlg.ShowWindow(1);
    m_soul.ShowWindow(1);
    Click(m_dlg, 3);
    const size_t balls = BallTexts().size();
    m_clock.Advance(100);
    bagtest::ClickControl(m_soul, 1);
    EXPECT_EQ(m_soul.IsShown(), 1);
    m_clock.Advance(400);
    bagtest::ClickControl(m_soul, 1);
    EXPECT_EQ(m_soul.IsShown(), 0);
    m_clock.Advance(499);
    bagtest::ClickControl(m_dlg, 3);
    EXPECT_EQ(BallTexts().size(), balls);
}

// Cells: a held item goes into its slot (the cell then shows it), an empty hand takes it up;
// a held item over a cell tints it by whether it may go there, leaving clears the tint.
TEST_F(FaBaoWindow, CellsPutTakeAndHighlight)
{
    m_dlg.ShowWindow(1);
    SPDItem* held = Add(0, 0, 431565, 1, 5);
    Hover(m_dlg, 82);
    EXPECT_EQ(m_dlg.GetCell(0).GetHighlightColor(), kUpgradeRefuseColor);
    held->SetType(19);
    held->m_dwExcelID = 431565;
    Hover(m_dlg, 82);
    EXPECT_EQ(m_dlg.GetCell(0).GetHighlightColor(), kUpgradeAcceptColor);
    m_dlg.MouseOut();
    EXPECT_EQ(m_dlg.GetCell(0).GetHighlightColor(), 0u);

    Click(m_dlg, 82);
    ASSERT_NE(m_data->GetPDItem(31, 0, 0), nullptr);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);
    m_data->UINotice(2, 31, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(m_dlg.GetCell(0).GetItem(), m_data->GetPDItem(31, 0, 0));
    Click(m_dlg, 82);
    EXPECT_NE(m_data->GetMousePDItem(), nullptr);
    EXPECT_EQ(m_data->GetPDItem(31, 0, 0), nullptr);
}
}  // namespace
