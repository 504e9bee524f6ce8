#include "client/items/forge/NUIEquipForgeGroup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/items/forge/NUIConSolBookDlg.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/notices/PlayerDataUICallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "client/tests/support/upgrade_windows_fixture.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/functions/KVFunc_Switch.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
using itemtest::SItemRequest;
using itemtest::TextOf;
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

// A page layout: `count` children, labels unless named a button, radio or picture.
struct SForgeLayoutSpec
{
    const char* name;
    int count;
    std::set<int> buttons, radios, pictures;
};

void AddForgeLayouts(kvtest::LayoutWriter& w)
{
    const uint32_t label = w.AddClass(11);
    const uint32_t button = w.AddClass(1);
    const uint32_t radio = w.AddClass(4, {0, 0, 0, 0});
    const uint32_t pic = w.AddClass(12, {0});
    const SForgeLayoutSpec specs[] = {
        {"NUI_EQUIP_REFINE", 112, {1, 9}, {35, 36, 37, 38, 39}, {102, 103, 104, 105, 106, 107, 108}},
        {"NUI_EQUIP_DECOMPOSE", 83, {1, 5}, {15, 16, 17, 18, 19}, {78, 79, 80}},
        {"NUI_EQUIP_COMBINE", 90, {1, 5, 88, 89}, {15, 16, 17, 18, 19}, {83, 84, 85, 86, 87}},
        {"NUI_SCROLL_CONSOL", 118, {1, 9, 112}, {35, 36, 37, 38, 39}, {102, 103, 104, 105, 106, 107, 108}},
        {"NUI_EQUIP_STILETTO", 28, {1, 3, 27}, {4, 5, 6, 7, 8}, {13, 14, 23, 24, 25, 26}},
    };
    for (const SForgeLayoutSpec& s : specs)
    {
        kvtest::LayoutDialog d;
        d.name = s.name;
        d.width = 400;
        d.height = 200;
        for (int i = 0; i < s.count; ++i)
        {
            uint32_t kind = label;
            if (s.buttons.count(i)) kind = button;
            if (s.radios.count(i)) kind = radio;
            if (s.pictures.count(i)) kind = pic;
            d.ctrls.push_back({kind, 10, 10, 0, 0, (i % 20) * 14, (i / 20) * 14 + 10, "c" + std::to_string(i)});
        }
        w.AddDialog(d);
    }
}

class ForgeSoldier : public playertest::TestSoldier
{
public:
    void SetLogic(int logic) { m_eBattleUnitLogic = static_cast<ENUM_BATTLEUNIT_LOGIC>(logic); }
};

class ForgeWindows : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_data->SetUICallBackFunc(&PlayerDataUICallBack);
        m_data->SetMsgCallBackFunc(&PlayerDataMsgCallBack);
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        kvtest::LayoutWriter writer;
        AddForgeLayouts(writer);
        // The windows the combine and socket pages open.
        std::map<int, uint32_t> treasureKinds = {{1, 1}, {3, 1}};
        for (int id : CNUIFaBaoDlg::kCellPictures) treasureKinds[id] = 12;
        upgradetest::AddIdLayout(writer, "NUI_FABAO", 141, treasureKinds);
        upgradetest::AddIdLayout(writer, "NUI_JiangHunUpdateLevel", 102, {{1, 1}, {3, 1}, {81, 12}, {84, 12}});
        upgradetest::AddIdLayout(writer, "NUI_STILETTO_CONSOL", 21,
                                 {{1, 1}, {2, 1}, {12, 12}, {13, 12}, {14, 12}, {20, 12}});
        BuildUI(writer);
        ASSERT_EQ(m_group.Create(), 1);
        ForgeSharedClickRate() = SForgeClickRate{};  // no click of another suite's clock
        m_clock.Advance(1000);                       // clear of any earlier click
    }
    SPDItem* Add(int panel, int x, uint32_t id, int kind = 9, int y = 0)
    {
        SPDItem item;
        item.SetType(kind);
        item.m_dwExcelID = id;
        item.m_nKVID = ++m_kvid;
        item.m_nContain = 1;
        item.m_nCanRefine = 1;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.GetCurPos().byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.GetCurPos();
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        m_data->RefreshPanel(panel, static_cast<BYTE>(x), static_cast<BYTE>(y));
        return m_data->GetPDItem(panel, x, y);
    }
    void Remove(int panel, int x)
    {
        m_data->DeleteItem(m_data->GetPDItem(panel, x, 0));
        m_data->RefreshPanel(panel, static_cast<BYTE>(x), 0);
    }
    std::vector<SItemRequest> Requests(WORD first, WORD last)
    {
        std::vector<SItemRequest> out;
        for (const SItemRequest& r : Sent())
            if (r.id >= first && r.id <= last) out.push_back(r);
        return out;
    }
    std::vector<WORD> ForgeIds()
    {
        std::vector<WORD> ids;
        for (const SItemRequest& r : Requests(4567, 4574)) ids.push_back(r.id);
        return ids;
    }
    void Click(CUIWndDialog& page, int child)
    {
        m_clock.Advance(600);
        bagtest::ClickControl(page, child);
    }
    static CUIMessageBoxDlg* Boxes() { return CUIMessageBoxDlg::GetMessageBoxDlg(); }
    static std::u16string BoxText() { return Boxes()->GetLogicMessageBox()->GetLabel()->GetLabelString().GetString(); }
    static void PressOK() { Boxes()->GetLogicMessageBox()->KeyDown(13); }
    static void PressCancel() { Boxes()->GetLogicMessageBox()->KeyDown(27); }
    std::u16string Caption(CUIWndDialog& page, int child) { return page.GetChild(child)->GetCaption(); }
    std::u16string LastBall()
    {
        const auto texts = BallTexts();
        return texts.empty() ? u"" : texts.back();
    }

    plat::TestClock m_clock;
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    ForgeSoldier m_me;
    systest::TestChecker m_checker;
    CNUIEquipForgeGroup m_group;
    int m_kvid = 0;
};

std::u16string Padded(const std::u16string& text)
{
    return text + std::u16string(60, u' ');
}
}  // namespace

// The first opening shows the decompose page, a later one the page selected last; a tab click
// switches pages at the same place and swaps the open panel with sound 574; the page number
// is clamped; a close button hides the whole group.
TEST_F(ForgeWindows, OpenSwitchAndClose)
{
    EXPECT_EQ(CNUIEquipForgeGroup::GetInstance(), &m_group);
    m_group.Open(1);
    EXPECT_EQ(m_group.m_Decompose.IsShown(), 1);
    EXPECT_EQ(m_group.m_Refine.IsShown(), 0);
    m_group.m_Decompose.SetWindowPosition(30, 40);
    Click(m_group.m_Decompose, 16);  // the refine tab
    EXPECT_EQ(m_group.GetCurrentPage(), 0);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwPrevUISoundID, 574u);  // then the page's own opening sound
    EXPECT_EQ(m_group.m_Decompose.IsShown(), 0);
    ASSERT_EQ(m_group.m_Refine.IsShown(), 1);
    LONG x = 0, y = 0;
    m_group.m_Refine.GetWindowPosition(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(Caption(m_group.m_Refine, 38), u"强化");
    EXPECT_EQ(Caption(m_group.m_Refine, 39), u"优化");

    EXPECT_EQ(m_group.SelectPage(9), 4);
    EXPECT_EQ(m_group.m_Stiletto.IsShown(), 1);
    EXPECT_EQ(m_group.SelectPage(-3), 0);
    Click(m_group.m_Refine, 1);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(m_group.GetPageDlg(p)->IsShown(), 0) << p;
    EXPECT_EQ(m_group.IsOpen(), 0);
    m_group.Open(1);
    EXPECT_EQ(m_group.m_Refine.IsShown(), 1);
    EXPECT_EQ(m_group.m_Decompose.IsShown(), 0);
}

// The pages' labels take the caption styles of their tables: hints and captions laid out from
// the left (0), placeholders and values centred (1).
TEST_F(ForgeWindows, LabelsTakeTheirCaptionStyles)
{
    const struct
    {
        CUIWndDialog* page;
        std::vector<int> left, centred;
    } pages[] = {
        {&m_group.m_Refine, {111}, {95, 96, 101}},
        {&m_group.m_Decompose, {81}, {75, 76, 77}},
        {&m_group.m_Combine, {82}, {75, 80, 81}},
        {&m_group.m_Consolidate, {111, 113, 114, 116}, {115, 117}},
        {&m_group.m_Stiletto, {11, 12}, {9, 19, 20, 21, 22}},
    };
    for (const auto& p : pages)
    {
        for (int id : p.left) EXPECT_EQ(p.page->GetLabel(static_cast<DWORD>(id)).GetCaptionStyle(), 0) << id;
        for (int id : p.centred) EXPECT_EQ(p.page->GetLabel(static_cast<DWORD>(id)).GetCaptionStyle(), 1) << id;
    }
}

// Cells take the held item and give it back; the highlight follows the drop test and
// leaving the window clears it; the cell callback of panels 25-29 redraws the cells.
TEST_F(ForgeWindows, CellsPutTakeAndHighlight)
{
    CNUIEquipRefineDlg& refine = m_group.m_Refine;
    m_group.SelectPage(0);
    SPDItem* held = Add(0, 0, 210001);
    SMOUSEINFO m;
    m.x = refine.GetChild(102)->GetX() + 2;
    m.y = refine.GetChild(102)->GetY() + 2;
    refine.ForceLogicChild(m, 102);
    refine.MouseOn(m.x, m.y, 0);
    EXPECT_EQ(refine.GetCell(0)->GetHighlightColor(), kUpgradeAcceptColor);
    m.x = refine.GetChild(103)->GetX() + 2;  // a stone cell refuses equipment
    m.y = refine.GetChild(103)->GetY() + 2;
    refine.ForceLogicChild(m, 103);
    refine.MouseOn(m.x, m.y, 0);
    EXPECT_EQ(refine.GetCell(0)->GetHighlightColor(), 0u);
    EXPECT_EQ(refine.GetCell(1)->GetHighlightColor(), kUpgradeRefuseColor);
    refine.MouseOut();
    EXPECT_EQ(refine.GetCell(1)->GetHighlightColor(), 0u);
    g_CfgMirvane.m_Audio.dwUISoundID = 0;
    Click(refine, 103);
    EXPECT_EQ(g_CfgMirvane.m_Audio.dwUISoundID, 570u);
    EXPECT_EQ(m_data->GetPDItem(25, 1, 0), nullptr);

    Click(refine, 102);
    EXPECT_EQ(m_data->GetMousePDItem(), nullptr);
    SPDItem* placed = m_data->GetPDItem(25, 0, 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetExcelID(), held ? 210001u : 0u);
    EXPECT_EQ(refine.GetCell(0)->GetItem(), placed);
    EXPECT_EQ(refine.GetChild(95)->IsRender(), 0);
    Click(refine, 102);
    EXPECT_NE(m_data->GetMousePDItem(), nullptr);

    // Every page redraws from its own panel.
    const int panels[5][2] = {{25, 102}, {26, 78}, {27, 83}, {28, 102}, {29, 13}};
    for (int p = 0; p < 5; ++p)
    {
        SPDItem* item = Add(panels[p][0], 0, 210002 + p);
        const auto* cell = dynamic_cast<CUICtrlPicTreasure*>(m_group.GetPageDlg(p)->GetChild(panels[p][1]));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetItem(), item) << p;
    }
}

// The guards in order: a dead player or an open trade refuses cells and the action with the
// page's text, tabs still switch; a pending refine blocks everything but tabs and close; the
// scroll page shares its click time with the magic-treasure and general-soul windows.
TEST_F(ForgeWindows, ClickGuards)
{
    LoadTexts({45401, 45402, 45435});
    CNUIEquipRefineDlg& refine = m_group.m_Refine;
    m_group.SelectPage(0);
    Add(0, 0, 210001);
    m_me.SetLogic(8);
    Click(refine, 102);
    EXPECT_EQ(LastBall(), TextOf(45401));
    EXPECT_EQ(m_data->GetPDItem(25, 0, 0), nullptr);
    Click(refine, 35);
    EXPECT_EQ(m_group.GetCurrentPage(), 1);
    Click(m_group.m_Decompose, 5);
    EXPECT_EQ(LastBall(), TextOf(45435));
    Click(m_group.m_Combine, 83);
    EXPECT_EQ(LastBall(), u"您已经死亡，暂时不能进行合成操作！");
    m_me.SetLogic(0);

    CPlayerTradeDlg trade;
    trade.SetRenderState(1);
    Click(m_group.m_Consolidate, 102);
    EXPECT_EQ(LastBall(), u"您正在和其他玩家交易，暂时不能进行强化操作！");
    trade.SetRenderState(0);

    // Pending: nothing moves until the answer.
    m_group.SelectPage(0);
    refine.SendRefine();
    const std::vector<SItemRequest> sent = Requests(4567, 4567);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    EXPECT_EQ(refine.GetRequestState(), 1);
    Click(refine, 102);
    EXPECT_EQ(m_data->GetPDItem(25, 0, 0), nullptr);
    refine.OnNotice(0, 99, 0);
    Click(refine, 102);
    EXPECT_NE(m_data->GetPDItem(25, 0, 0), nullptr);

    // The shared 500 ms: a scroll-page click holds the other windows' clicks.
    m_clock.Advance(600);
    bagtest::ClickControl(m_group.m_Consolidate, 1);
    m_clock.Advance(499);
    EXPECT_EQ(ForgeSharedClickPassed(), 0);
    m_clock.Advance(1);
    EXPECT_EQ(ForgeSharedClickPassed(), 1);
    m_group.Open(1);
    bagtest::ClickControl(m_group.m_Consolidate, 1);  // within 500 ms of the last: ignored
    EXPECT_EQ(m_group.IsOpen(), 1);
}

// The rate and cost: the base of the star row plus each fitting stone's rate (above 100
// counting 0), clamped to 100; the hints of the unfit cases.
TEST_F(ForgeWindows, RefineRateAndCost)
{
    LoadTexts({2206, 45424, 45425, 45426, 45434});
    const auto equipRow = [](int id, int group) {
        return TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, std::to_string(id)}, {90, std::to_string(group)}});
    };
    ScopedTableLoad<CItemAttribTable> equips(g_EquipTable, equipRow(210001, 4));
    ScopedTableLoad<CItemAttribTable> gems(g_GemTable, equipRow(430001, 4) + equipRow(430002, 4) + equipRow(430003, 5));
    // kind, star, odds, fee, then stone ids and rates of types 1-5.
    ScopedTableLoad<CStoneConditionExc> stones(
        g_StoneConditionExc,
        TableRow(14, {{0, "9"}, {1, "3"}, {2, "20"}, {3, "500"}, {4, "430001"}, {5, "50"}, {8, "430002"}, {9, "150"}}) +
            TableRow(14, {{0, "9"}, {1, "10"}, {2, "5"}, {3, "900"}, {4, "430001"}, {5, "50"}}),
        ScopedTableLoad<CStoneConditionExc>::TEXT);
    CNUIEquipRefineDlg& refine = m_group.m_Refine;
    m_group.SelectPage(0);
    refine.RefreshInfo();
    EXPECT_EQ(Caption(refine, 111), Padded(TextOf(45424)));
    Add(25, 1, 430001, 3);
    refine.RefreshInfo();
    EXPECT_EQ(Caption(refine, 111), Padded(TextOf(45426)));

    SPDItem* equip = Add(25, 0, 210001, 9);
    equip->m_byFlag[2] = 3;
    refine.RefreshInfo();
    EXPECT_EQ(refine.GetRate(), 70);
    EXPECT_EQ(Caption(refine, 109), u"70%");
    EXPECT_EQ(Caption(refine, 110), u"500" + TextOf(2206));
    EXPECT_EQ(Caption(refine, 111), Padded(TextOf(45434)));
    Add(25, 2, 430002, 3);  // a rate above 100 counts 0
    refine.RefreshInfo();
    EXPECT_EQ(refine.GetRate(), 70);
    Add(25, 3, 430001, 3);
    refine.RefreshInfo();
    EXPECT_EQ(refine.GetRate(), 100);
    EXPECT_EQ(Caption(refine, 109), u"100%");

    equip->m_byFlag[2] = 10;  // a type-1 stone does not fit level 10
    refine.RefreshInfo();
    EXPECT_EQ(Caption(refine, 111), Padded(TextOf(45425)));
    EXPECT_EQ(Caption(refine, 109), u"");
    equip->m_byFlag[2] = 20;
    refine.RefreshInfo();
    EXPECT_EQ(Caption(refine, 111), Padded(TextOf(45424)));
    equip->m_byFlag[2] = 3;
    Add(25, 4, 430003, 3);  // another matching group
    refine.RefreshInfo();
    EXPECT_EQ(Caption(refine, 111), Padded(TextOf(45425)));
}

// The refine action: its refusals by text and code, the protective item that sends at once,
// the question by level band whose Cancel gives the button back and whose OK sends; notice
// 13801 through the message callback.
TEST_F(ForgeWindows, RefineAction)
{
    LoadTexts({45403, 45405, 45406, 45409, 45410, 45411, 45413, 45414, 45415, 45416, 45417, 45419, 45420, 51917});
    const auto row = [](int id, int group, int cls)
    {
        return TableRow(g_EquipTable.GetMaxCol(),
                        {{0, "1"}, {1, std::to_string(id)}, {90, std::to_string(group)}, {91, std::to_string(cls)}});
    };
    ScopedTableLoad<CItemAttribTable> equips(g_EquipTable, row(210001, 4, 1) + row(210009, 4, 6));
    ScopedTableLoad<CItemAttribTable> gems(g_GemTable, row(430001, 4, 0) + row(430002, 7, 0));
    ScopedTableLoad<CStoneConditionExc> stones(g_StoneConditionExc,
                                               TableRow(14, {{0, "9"}, {1, "3"}, {4, "430001"}, {5, "10"}}) +
                                                   TableRow(14, {{0, "9"}, {1, "11"}, {8, "430001"}, {9, "10"}}) +
                                                   TableRow(14, {{0, "9"}, {1, "14"}, {4, "429001"}, {5, "10"}}),
                                               ScopedTableLoad<CStoneConditionExc>::TEXT);
    CNUIEquipRefineDlg& refine = m_group.m_Refine;
    m_group.SelectPage(0);
    const auto act = [&] { Click(refine, 9); };
    act();
    EXPECT_EQ(LastBall(), TextOf(45409));
    SPDItem* equip = Add(25, 0, 210001, 20);
    act();
    EXPECT_EQ(LastBall(), TextOf(45405));
    equip->SetType(9);
    equip->m_nCanRefine = 0;
    act();
    EXPECT_EQ(LastBall(), TextOf(45406));
    equip->m_nCanRefine = 1;
    equip->m_byFlag[2] = 20;
    act();
    EXPECT_EQ(LastBall(), TextOf(45415));
    equip->m_byFlag[2] = 3;
    act();
    EXPECT_EQ(LastBall(), TextOf(45410));  // code 10: no stone
    SPDItem* stone = Add(25, 1, 430001, 4);
    act();
    EXPECT_EQ(LastBall(), TextOf(45413));  // code 16: not a material
    stone->SetType(3);
    stone->m_dwExcelID = 430002;
    act();
    EXPECT_EQ(LastBall(), TextOf(45416));  // code 20: another group
    stone->m_dwExcelID = 430001;
    equip->m_byFlag[2] = 14;
    act();
    EXPECT_EQ(LastBall(), TextOf(45417));  // code 21: no type at level 14
    equip->m_byFlag[2] = 3;
    EXPECT_TRUE(ForgeIds().empty());
    EXPECT_EQ(refine.IsActionActive(), 1);

    SPDItem* guard = Add(25, 6, 430563, 3);
    act();
    EXPECT_EQ(LastBall(), TextOf(45414));  // code 17: the class-6 item on ordinary equipment
    guard->m_dwExcelID = 430399;
    act();
    EXPECT_EQ(ForgeIds(), std::vector<WORD>{4567});
    EXPECT_EQ(refine.GetRequestState(), 1);
    EXPECT_EQ(refine.IsActionActive(), 0);
    m_data->OnMsgFormServer(13801, 1, 13, 0, nullptr, 0, nullptr);
    EXPECT_EQ(refine.GetRequestState(), 2);
    EXPECT_EQ(refine.IsActionActive(), 1);
    EXPECT_EQ(LastBall(), TextOf(45403));
    refine.Render(0, 0);  // no frames: the success effect ends at once
    EXPECT_EQ(refine.GetDrawnGfx(), 110u);
    EXPECT_EQ(refine.GetRequestState(), 0);

    Remove(25, 6);
    act();
    EXPECT_EQ(BoxText(), TextOf(45419));
    PressCancel();
    EXPECT_EQ(refine.IsActionActive(), 1);
    EXPECT_TRUE(ForgeIds().empty());
    m_data->GetPDItem(25, 0, 0)->m_byFlag[2] = 11;
    act();
    EXPECT_EQ(BoxText(), TextOf(45420));
    PressOK();
    EXPECT_EQ(ForgeIds(), std::vector<WORD>{4567});
    refine.Render(0, 0);
    EXPECT_EQ(refine.GetDrawnGfx(), 109u);
    m_data->OnMsgFormServer(13801, 0, 12, 0, nullptr, 0, nullptr);
    EXPECT_EQ(refine.GetRequestState(), 0);
    EXPECT_EQ(LastBall(), TextOf(45411));

    Remove(25, 0);
    Add(25, 0, 210009, 9)->m_byFlag[2] = 14;  // class 6: its own texts
    act();
    EXPECT_EQ(BoxText(), TextOf(51917));
}

// Decomposing: kind, required level and flag bits unless a soldier soul, the class, empty
// outputs; the hint and the count of the first output.
TEST_F(ForgeWindows, Decompose)
{
    LoadTexts({45423, 45427, 45437, 45439, 45442, 45444, 51918, 55219});
    const auto row = [](int id, int cls) {
        return TableRow(g_EquipTable.GetMaxCol(), {{0, "1"}, {1, std::to_string(id)}, {91, std::to_string(cls)}});
    };
    ScopedTableLoad<CItemAttribTable> equips(g_EquipTable,
                                             row(210001, 1) + row(210002, 6) + row(210003, 4) + row(800001, 1));
    CNUIEquipDecomposeDlg& page = m_group.m_Decompose;
    m_group.Open(1);
    const auto act = [&] { Click(page, 5); };
    act();
    EXPECT_EQ(LastBall(), TextOf(45442));
    SPDItem* equip = Add(26, 0, 210001, 20);
    act();
    EXPECT_EQ(LastBall(), TextOf(45439));
    const struct
    {
        int kind, level;
        DWORD flags;
        uint32_t id;
        DWORD hint;
        bool sends;
    } rows[] = {
        {9, 81, 0x001F0000u, 210001, 45427, true},   {33, 90, 0xF8000000u, 210002, 51918, true},
        {9, 80, 0x003F0000u, 210001, 45423, false},  {9, 81, 0x000F0000u, 210001, 45423, false},
        {16, 81, 0x001F0000u, 210003, 45423, false}, {9, 1, 0, 800001, 55219, true},
    };
    for (const auto& r : rows)
    {
        equip->SetType(r.kind);
        equip->m_nNeed[0] = r.level;
        equip->m_dwEffectFlag = r.flags;
        equip->m_dwExcelID = r.id;
        page.RefreshInfo();
        EXPECT_EQ(Caption(page, 81), Padded(TextOf(r.hint))) << r.id << " " << r.level;
        act();
        if (r.sends)
        {
            EXPECT_EQ(ForgeIds(), std::vector<WORD>{4568}) << r.id;
            page.OnNotice(0, 99, 0);
        }
        else
        {
            EXPECT_TRUE(ForgeIds().empty()) << r.id;
            EXPECT_EQ(LastBall(), TextOf(45439));
        }
    }
    SPDItem* out = Add(26, 1, 420001, 3);
    out->m_nContain = 7;
    page.RefreshInfo();
    EXPECT_EQ(Caption(page, 81), Padded(TextOf(45423)));
    // The pieces' count shows while they lie in the first output cell, equipment beside them or not.
    EXPECT_EQ(Caption(page, 82), u"7");
    act();
    EXPECT_EQ(LastBall(), TextOf(45444));  // code 18: outputs still there
    EXPECT_TRUE(ForgeIds().empty());
    EXPECT_EQ(Caption(page, 82), u"7");
    Remove(26, 0);
    page.RefreshInfo();
    EXPECT_EQ(Caption(page, 82), u"7");
    // Gone from the cell, the count goes too.
    Remove(26, 1);
    page.RefreshInfo();
    EXPECT_EQ(Caption(page, 82), u"");
    m_data->OnMsgFormServer(13802, 1, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(LastBall(), TextOf(45437));
    EXPECT_EQ(page.GetRequestState(), 2);
}

// Combining: three pieces, the scroll and point questions, the bag room, the recipe; the
// buttons that show and hide the magic-treasure and general-soul windows.
TEST_F(ForgeWindows, Combine)
{
    LoadTexts({53277});
    CNUIFaBaoDlg treasure;
    CNUIJiangHunUpdateLevelDlg soul;
    ASSERT_EQ(treasure.Create(), 1);
    ASSERT_EQ(soul.Create(), 1);
    ScopedTableLoad<CEquipupdateExTable> recipes(
        g_EquipupdateExTable,
        TableRow(g_EquipupdateExTable.GetMaxCol(), {{0, "210001"}, {1, "-1"}}) +
            TableRow(g_EquipupdateExTable.GetMaxCol(),
                     {{0, "210010"}, {1, "210011"}, {2, "210012"}, {3, "-1"}, {4, "-1"}, {5, "-1"}}));
    ScopedTableLoad<CItemAttribTable> stuff(g_StuffTable,
                                            TableRow(g_StuffTable.GetMaxCol(), {{0, "1"}, {1, "420001"}, {20, "0"}}));
    const int32_t savedCost = gFormulaParaSet.EquipComNeedPoint;
    gFormulaParaSet.EquipComNeedPoint = 50;
    CNUIEquipCombineDlg& page = m_group.m_Combine;
    m_group.SelectPage(2);
    EXPECT_EQ(Caption(page, 82), TextOf(53277) + u"  ");
    const auto act = [&] { Click(page, 5); };
    SPDItem* main = Add(27, 0, 210001);
    Add(27, 1, 210001);
    act();
    EXPECT_EQ(BoxText(), u"没有装备无法合成");
    PressOK();
    SPDItem* third = Add(27, 2, 210002);
    m_data->SetMoneyPoint(49);
    act();
    EXPECT_EQ(LastBall(), u"点数不够");
    m_data->SetMoneyPoint(50);
    act();
    EXPECT_EQ(BoxText(), u"合成装备消耗 50 点");
    PressOK();
    EXPECT_EQ(LastBall(), u"主辅装备不同不能合成");
    EXPECT_TRUE(ForgeIds().empty());
    third->m_dwExcelID = 210001;
    act();
    PressOK();
    EXPECT_EQ(ForgeIds(), std::vector<WORD>{4569});
    EXPECT_EQ(page.IsActionActive(), 0);
    m_data->OnMsgFormServer(13806, 0, 37, 0, nullptr, 0, nullptr);
    EXPECT_EQ(LastBall(), u"卷轴合成时有镶嵌物 ");
    EXPECT_EQ(page.IsActionActive(), 1);

    // A three-id recipe counts matches; a full bag (every second column) refuses a 2-wide result.
    main->m_dwExcelID = 210010;
    m_data->GetPDItem(27, 1, 0)->m_dwExcelID = 210011;
    third->m_dwExcelID = 210013;
    act();
    PressOK();
    EXPECT_EQ(LastBall(), u"不符合合成条件");
    third->m_dwExcelID = 210012;
    for (int x = 1; x < 10; x += 2)
        for (int y = 0; y < 6; ++y) Add(1, x, 420001, 3, y);
    act();
    PressOK();
    EXPECT_EQ(std::u16string(m_data->GetLastRollText()), u"背包已满，先清理背包后再进行！");
    EXPECT_EQ(BoxText(), u"清理背包");
    EXPECT_TRUE(ForgeIds().empty());
    EXPECT_EQ(page.IsActionActive(), 1);
    PressOK();
    main->m_dwExcelID = 490001;  // a scroll: no cost, a 1-wide result
    act();
    EXPECT_EQ(BoxText(), u"确定合成装备");
    PressOK();
    EXPECT_EQ(ForgeIds(), std::vector<WORD>{4569});

    Click(page, 88);
    EXPECT_EQ(treasure.IsShown(), 1);
    Click(page, 88);
    EXPECT_EQ(treasure.IsShown(), 0);
    Click(page, 89);
    EXPECT_EQ(soul.IsShown(), 1);
    EXPECT_EQ(Caption(page, 89), u"将魂升级");
    gFormulaParaSet.EquipComNeedPoint = savedCost;
}

// The scroll page: its lines, the gain with items of the scroll's type counted 1.5 times,
// the cool-down count, the refusals and the request.
TEST_F(ForgeWindows, ScrollStrengthening)
{
    ScopedTableLoad<CScrollConsolidateTable> types(g_ScrollConsolidateTable,
                                                   TableRow(3, {{0, "490001"}, {1, "2"}, {2, "4"}}));
    ScopedTableLoad<CScrollExperienceTable> exps(g_ScrollExperienceTable, TableRow(2, {{0, "40"}, {1, "900"}}));
    ScopedTableLoad<CScrollCPTable> points(g_ScrollCPTable, TableRow(3, {{0, "440001"}, {1, "10"}, {2, "2"}}) +
                                                                TableRow(3, {{0, "440002"}, {1, "7.5"}, {2, "1"}}));
    CNUIEquipConsolidateDlg& page = m_group.m_Consolidate;
    m_group.SelectPage(3);
    const auto act = [&] { Click(page, 9); };
    act();
    EXPECT_EQ(LastBall(), u"没有强化材料");
    SPDItem* scroll = Add(28, 0, 490001, 1);
    int32_t fields[5] = {3, 2, 0, 7, 120};  // degree, cool-down minutes, flag, level, experience
    for (int i = 0; i < 5; ++i) scroll->m_nScroll[i] = fields[i];
    Add(28, 1, 440001, 3);
    Add(28, 2, 440002, 3);
    page.RefreshInfo(0);
    EXPECT_EQ(Caption(page, 114), u"等级:7");
    EXPECT_EQ(Caption(page, 115), u"3");
    EXPECT_EQ(Caption(page, 109), u"120/900");
    EXPECT_EQ(page.GetGain(), 22);  // 10 x 1.5 + 7.5
    EXPECT_EQ(Caption(page, 110), u"得到:22");
    m_clock.Advance(1000);
    page.Render(0, 0);
    EXPECT_EQ(Caption(page, 117), u"冷却:\n00:01:59");
    m_clock.Advance(200000);
    page.Render(0, 0);
    EXPECT_EQ(Caption(page, 117), u"冷却:\n00:00:00");

    act();
    EXPECT_EQ(ForgeIds(), std::vector<WORD>{4570});
    scroll->m_nScroll[2] = 1;
    act();
    EXPECT_EQ(LastBall(), u"处于冷却状态不能强化");
    EXPECT_TRUE(ForgeIds().empty());
    m_data->OnMsgFormServer(13807, 1, 30, 0, nullptr, 0, nullptr);
    EXPECT_EQ(LastBall(), u"大成功");
    page.Awaited().Asked();  // another strengthening asked
    m_data->OnMsgFormServer(13807, 0, 99, 0, nullptr, 0, nullptr);
    EXPECT_EQ(LastBall(), u"合成失败");
    scroll->m_nScroll[0] = 0;
    page.RefreshInfo(0);
    page.Render(0, 0);
    EXPECT_EQ(Caption(page, 117), u"冷却:");
}

// Clearing the degree: price n for the n-th clear of the day, price 9 from the tenth, a
// balance above the price, the question, then the record and the request.
TEST_F(ForgeWindows, ScrollClearPrices)
{
    int32_t saved[10];
    for (int i = 0; i < 10; ++i)
    {
        saved[i] = gFormulaParaSet.SCROLLSYS.ClearConsolidateNP[i];
        gFormulaParaSet.SCROLLSYS.ClearConsolidateNP[i] = 10 + i;
    }
    CNUIEquipConsolidateDlg& page = m_group.m_Consolidate;
    m_group.SelectPage(3);
    SPDItem* scroll = Add(28, 0, 490001, 1);
    scroll->m_nScroll[0] = 5;
    m_data->SetMoneyPoint(10);
    Click(page, 112);
    EXPECT_EQ(LastBall(), u" 没有足够的点数");
    m_data->SetMoneyPoint(1000);
    const int today = GetToday() & 0xFFFF;
    for (int n = 0; n < 11; ++n)
    {
        Click(page, 112);
        const int price = 10 + (n < 9 ? n : 9);
        EXPECT_EQ(page.GetClearPrice(), price) << n;
        const std::string text = std::to_string(price);
        EXPECT_EQ(BoxText(), u"您是否需要消耗" + std::u16string(text.begin(), text.end()) + u"点数清空强化度");
        PressOK();
        EXPECT_EQ(ForgeIds(), std::vector<WORD>{4571});
        EXPECT_EQ(m_me.GetConsolClearInfo(), (today << 16) | (n + 1));
    }
    m_clock.SetTime(plat::Time() + 86400);  // the next day starts again at price 0
    Click(page, 112);
    EXPECT_EQ(page.GetClearPrice(), 10);
    PressOK();
    EXPECT_EQ(m_me.GetConsolClearInfo(), ((GetToday() & 0xFFFF) << 16) | 1);
    EXPECT_EQ(ForgeIds(), std::vector<WORD>{4571});
    scroll->m_nScroll[0] = 0;
    Click(page, 112);
    PressOK();
    EXPECT_EQ(LastBall(), u"装备强化度为0不需要清除");
    EXPECT_TRUE(ForgeIds().empty());
    for (int i = 0; i < 10; ++i) gFormulaParaSet.SCROLLSYS.ClearConsolidateNP[i] = saved[i];
}

// The socket page: flag 0 for three sockets in use, flag 1 for the special material, the
// refusals; cells 2-5 take nothing from the hand; the book button; the gem list.
TEST_F(ForgeWindows, SocketOptimising)
{
    CNUIConSolBookDlg book;
    ASSERT_EQ(book.Create(), 1);
    CNUIEquipStilettoDlg& page = m_group.m_Stiletto;
    m_group.SelectPage(4);
    const auto act = [&] { Click(page, 3); };
    act();
    EXPECT_EQ(LastBall(), u"没有可优化的装备");
    SPDItem* equip = Add(29, 0, 210001);
    act();
    EXPECT_EQ(LastBall(), u"没有可辅助优化的材料");
    SPDItem* material = Add(29, 1, 440001, 3);
    const auto inlay = [&](int n)
    {
        for (int i = 0; i < SPDItem::MAX_INLAID; ++i)
        {
            if (!equip->m_pInlaid[i]) equip->m_pInlaid[i] = new SPDItem;
            equip->m_pInlaid[i]->m_dwExcelID = i < n ? 430001u : 0xFFFFFFFFu;
        }
    };
    inlay(2);
    act();
    EXPECT_EQ(LastBall(), u"三孔以上才可以");
    inlay(3);
    act();
    std::vector<SItemRequest> sent = Requests(4574, 4574);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_TRUE(sent[0].body.empty());
    inlay(4);
    act();
    EXPECT_EQ(LastBall(), u"无需再优化");
    material->m_dwExcelID = 443555;
    act();
    sent = Requests(4574, 4574);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p1, 1);
    m_data->OnMsgFormServer(13811, 0, 47, 0, nullptr, 0, nullptr);
    EXPECT_EQ(LastBall(), u"类型不匹配");

    Add(0, 0, 440002, 3);
    Click(page, 24);
    EXPECT_EQ(m_data->GetPDItem(29, 3, 0), nullptr);
    EXPECT_NE(m_data->GetMousePDItem(), nullptr);
    Click(page, 27);
    EXPECT_EQ(book.IsShown(), 1);
    Click(page, 27);
    EXPECT_EQ(book.IsShown(), 0);
    EXPECT_EQ(m_group.m_Stiletto.IsShown(), 1);
    // The page keeps its own click time: a second click within 500 ms is ignored, the shared
    // time is untouched.
    EXPECT_EQ(ForgeSharedClickPassed(), 1);
    bagtest::ClickControl(page, 27);
    EXPECT_EQ(book.IsShown(), 0);

    ScopedTableLoad<CStilettoTable> gems(
        g_StilettoTable, TableRow(2, {{0, "431002"}}) + TableRow(2, {{0, "-1"}}) + TableRow(2, {{0, "431001"}}));
    page.LoadGemList();
    EXPECT_EQ(page.GetGemList(), (std::vector<uint32_t>{431001, 431002}));
    EXPECT_EQ(CNUIEquipStilettoDlg::GetInstance()->IsGemListed(431002), 1);
    EXPECT_EQ(page.IsGemListed(431003), 0);
}
