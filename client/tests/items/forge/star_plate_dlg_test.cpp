#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brelix/KVString.h"
#include "client/items/forge/LookStarDlg.h"
#include "client/items/forge/StarPlateDlg.h"
#include "client/items/tooltips/EffectAttribText.h"
#include "client/notices/UIWindowMng.h"
#include "client/tests/support/hud_player_world.h"
#include "client/tests/support/sys_msg_drain.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/SkillTables.h"
#include "system/core/SysGlobals.h"
#include "testing/base/table_load.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"

namespace
{
using SPlateRequest = hudtest::SSentInts;

std::vector<SPlateRequest> PlateRequests()
{
    return hudtest::DrainSysMessageInts();
}

class StarPlate : public hudtest::HudPlayerWorld
{
protected:
    StarPlate()
    {
        m_savedRunMode = g_SysGobals.nRunMode;
        g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
        m_savedParams = gFormulaParaSet;
        gFormulaParaSet.XingChenOpen.XingChenOpen = 1;
        for (int i = 0; i < 7; ++i) gFormulaParaSet.XingPanOpenLevel[i] = 10 * (i + 1);
        for (int i = 0; i < 9; ++i) gFormulaParaSet.XingPanPos_2[i] = i == 1 ? 1 : 0;
        for (int i = 0; i < 5; ++i) gFormulaParaSet.ExpStarExecelId[i] = 700 + i;
        gFormulaParaSet.MaxXingHunLevel = 10;
        if (!CPlayerData::GetPlayerData()) m_ownData = std::make_unique<CPlayerData>();
        m_data = CPlayerData::GetPlayerData();
        EXPECT_EQ(m_wnd.Create(), 0);
        m_player.OnNewObjAttrib();
        m_player.SetLevel(15);
        kvtest::LayoutWriter writer;
        const uint32_t label = writer.AddClass(11);
        const uint32_t button = writer.AddClass(1);
        const uint32_t pic = writer.AddClass(12);
        kvtest::LayoutDialog d;
        d.name = "StarPlateDlg";
        d.width = 400;
        d.height = 400;
        for (int i = 0; i < 115; ++i)
        {
            uint32_t cls = label;
            if ((i >= 25 && i <= 33) || i >= 106) cls = button;
            if ((i >= 34 && i <= 76) || i == 103 || i == 105) cls = pic;
            d.ctrls.push_back({cls, 20, 10, 0, 0, 3 * i, 2 * i, "c" + std::to_string(i)});
        }
        writer.AddDialog(d);
        m_layouts = std::make_unique<CUIResourceFile>();
        CFile file;
        EXPECT_TRUE(file.Open(writer.Write(m_dir.File("UIResource.dat")).c_str(), CFile::modeRead));
        EXPECT_EQ(1, m_layouts->ParseUIResourceFile(file));
        PlateRequests();
    }
    ~StarPlate() override
    {
        PlateRequests();
        gFormulaParaSet = m_savedParams;
        g_SysGobals.nRunMode = m_savedRunMode;
    }
    SPDItem* Put(int panel, int x, int y, DWORD excelID = 500)
    {
        static int32_t s_nextPlateKVID = 19000;
        SPDItem item;
        item.SetType(8);
        item.m_dwExcelID = excelID;
        item.m_nKVID = s_nextPlateKVID++;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.GetCurPos().byY = static_cast<uint8_t>(y);
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, y);
    }
    std::u16string LastRoll() const
    {
        const char16_t* text = m_data->GetLastRollText();
        return text ? text : u"";
    }

    int m_savedRunMode = 0;
    SFormulaParameter m_savedParams;
    std::unique_ptr<CPlayerData> m_ownData;
    CPlayerData* m_data = nullptr;
    CUIWindowMng m_wnd;
    std::unique_ptr<CUIResourceFile> m_layouts;
};

// The window stays closed unless XingChenOpen is 1, and so does the divination button.
TEST_F(StarPlate, ClosedUnlessSwitchedOn)
{
    CStarPlateDlg dlg;
    CLookStarDlg look;
    ASSERT_TRUE(dlg.InitDialog());
    gFormulaParaSet.XingChenOpen.XingChenOpen = 0;
    dlg.ShowWindow(1);
    EXPECT_EQ(dlg.IsShown(), 0);
    dlg.OnChildClick(CStarPlateDlg::kOpenDivination, 1);
    EXPECT_EQ(LastRoll(), u"该功能暂未开放！");
    gFormulaParaSet.XingChenOpen.XingChenOpen = 1;
    dlg.ShowWindow(1);
    EXPECT_EQ(dlg.IsShown(), 1);
    dlg.OnChildClick(CStarPlateDlg::kClose, 1);
    EXPECT_EQ(dlg.IsShown(), 0);
}

// A level-15 player can choose only plate 0; plate 1's mask locks cell (0, 1) under mark 37.
TEST_F(StarPlate, PlateButtonsAndLockMarks)
{
    CStarPlateDlg dlg;
    ASSERT_TRUE(dlg.InitDialog());
    dlg.ShowWindow(1);
    EXPECT_EQ(dlg.GetTopPlate(), 0);
    EXPECT_EQ(dlg.GetButton(25).IsDisableWindow(), 0);
    for (int id = 26; id <= 31; ++id) EXPECT_EQ(dlg.GetButton(static_cast<DWORD>(id)).IsDisableWindow(), 1) << id;
    EXPECT_EQ(CStarPlateDlg::IsCellLocked(41, 0, 1), 1);
    EXPECT_EQ(CStarPlateDlg::IsCellLocked(41, 1, 0), 0);
    dlg.OnChildClick(26, 1);
    EXPECT_EQ(dlg.GetPlatePanel(), 41);
    for (int mark = 34; mark <= 42; ++mark) EXPECT_EQ(dlg.GetChild(mark)->IsRender(), mark == 37 ? 1 : 0) << mark;
    EXPECT_EQ(dlg.GetChild(37)->GetX(), dlg.GetChild(70)->GetX());
    EXPECT_EQ(std::u16string(dlg.GetLabel(90).GetCaption()), u"等级:0");  // fewer than five souls
    EXPECT_EQ(CStarPlateDlg::GetPlateLevel(41), 0);
}

// The cells of the plate shown, the bag and the upgrade slot carry their souls' tooltips: on
// show, on a cell callback and on a change of plate; hiding clears them.
TEST_F(StarPlate, CellsShowTheirSouls)
{
    CStarPlateDlg dlg;
    ASSERT_TRUE(dlg.InitDialog());
    gFormulaParaSet.XingChenOpen.XingChenOpen = 1;
    Put(40, 1, 1);
    Put(47, 3, 5);
    dlg.ShowWindow(1);
    const auto tip = [&](int picture) { return dlg.GetStaticPic(static_cast<DWORD>(picture)).GetItemTips(); };
    EXPECT_NE(tip(71), nullptr);  // plate 40, cell (1, 1)
    EXPECT_NE(tip(66), nullptr);  // bag cell (3, 5)
    EXPECT_EQ(tip(76), nullptr);
    Put(48, 0, 0);
    dlg.UpdateSlot(48, 0, 0);
    EXPECT_NE(tip(76), nullptr);
    Put(41, 0, 0);
    dlg.UpdateSlot(41, 0, 0);  // not the plate shown
    EXPECT_EQ(tip(67), nullptr);
    dlg.ShowPlate(41);
    EXPECT_NE(tip(67), nullptr);
    EXPECT_EQ(tip(71), nullptr);
    dlg.ShowWindow(0);
    for (int picture : {66, 67, 76}) EXPECT_EQ(tip(picture), nullptr) << picture;
}

// The first five souls of the plate shown, rows first, write their attribute lines into labels
// 80-88 (even), one line a slot; slots without an attribute or without a text row add nothing.
TEST_F(StarPlate, AttributeLabelsListTheFirstFiveSouls)
{
    const auto row = [](int id) {
        return kvtest::TableRow(6, {{0, std::to_string(id)}, {1, "0"}, {2, "0"}, {3, "0"}, {4, "0"}, {5, "1"}});
    };
    kvtest::ScopedTableLoad<CEffectTooltipsTable> table(g_EffectTooltipsTable, row(1) + row(2));
    CKVStringW one, two;
    FormatEffectAttribText(&g_EffectTooltipsTable, g_EffectTooltipsTable.FindLn(0, 1), 5.0f, one);
    FormatEffectAttribText(&g_EffectTooltipsTable, g_EffectTooltipsTable.FindLn(0, 2), 7.0f, two);
    CStarPlateDlg dlg;
    ASSERT_TRUE(dlg.InitDialog());
    for (int i = 0; i < 6; ++i)
    {
        SPDItem* soul = Put(40, i % 3, i / 3);
        for (int slot = 0; slot < 8; ++slot) soul->m_nEffectID[slot] = -1;
        soul->m_nEffectID[0] = 1;
        soul->m_fEffectValue[0] = 5.0f;
        if (i == 0)
        {
            soul->m_nEffectID[3] = 2;
            soul->m_fEffectValue[3] = 7.0f;
            soul->m_nEffectID[5] = 99;  // no text row
        }
    }
    dlg.ShowPlate(40);
    const auto caption = [&](int id) { return std::u16string(dlg.GetLabel(static_cast<DWORD>(id)).GetCaption()); };
    EXPECT_EQ(caption(80), std::u16string(one.GetString()) + u"\n" + two.GetString());
    for (int id : {82, 84, 86, 88}) EXPECT_EQ(caption(id), one.GetString()) << id;
    for (int id : {79, 81, 83}) EXPECT_EQ(caption(id), u"") << id;
    dlg.ShowPlate(41);
    EXPECT_EQ(caption(80), u"");
}

// Composing the whole bag needs a soul in the slot and one in the bag; composing the cursor
// soul into a bag soul asks first and sends the cell, unless the soul is at the top level.
TEST_F(StarPlate, ComposeRequests)
{
    CUIMessageBoxDlg boxes;
    CStarPlateDlg dlg;
    ASSERT_TRUE(dlg.InitDialog());
    dlg.OnChildClick(CStarPlateDlg::kComposeAll, 1);
    EXPECT_EQ(LastRoll(), u"请放入合成材料！");
    Put(48, 0, 0);
    Put(47, 1, 2);
    dlg.OnChildClick(CStarPlateDlg::kComposeAll, 1);
    auto sent = PlateRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4915);
    EXPECT_EQ(sent[0].p1, 47);
    EXPECT_EQ(sent[0].p2, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_TRUE(sent[0].ints.empty());

    Put(0, 0, 0);  // a soul on the cursor
    dlg.OnChildClick(43 + 1 + 4 * 2, 1);
    ASSERT_EQ(boxes.GetMessageBoxNumb(), 1);
    EXPECT_EQ(std::u16string(boxes.GetLogicMessageBox()->GetLabel()->GetCaption()).find(u"您将把星魂"), 0u);
    EXPECT_TRUE(PlateRequests().empty());
    boxes.GetLogicMessageBox()->KeyDown(13);
    sent = PlateRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ints, (std::vector<int32_t>{1, 2}));
    gFormulaParaSet.MaxXingHunLevel = -1;
    dlg.OnComposeConfirmed(1 + 4 * 2);
    EXPECT_EQ(LastRoll(), u"星魂已达到最大等级！");
    EXPECT_TRUE(PlateRequests().empty());

    // An experience soul is not a main material, nor put on a plate or the slot.
    Put(47, 3, 5, 701);
    dlg.OnChildClick(43 + 3 + 4 * 5, 1);
    EXPECT_EQ(LastRoll(), u"经验星魂不能当做主材料！");
}

// Notice 13281: results 1-4 roll their texts (low 16 bits of the first value), others nothing.
TEST_F(StarPlate, UpgradeResults)
{
    CStarPlateDlg dlg;
    ASSERT_TRUE(dlg.InitDialog());
    const struct
    {
        int p1;
        const char16_t* text;
    } cases[] = {{1, u"星魂升级成功！"},
                 {2, u"该功能暂未开放！"},
                 {0x10003, u"读取数据出错，升级失败！"},
                 {4, u"星魂已达到最大等级！"}};
    for (const auto& c : cases)
    {
        m_data->OnMsgFormServer(13281, c.p1, 0, 0, nullptr, 0, nullptr);
        EXPECT_EQ(LastRoll(), c.text) << c.p1;
    }
    const int rolls = m_data->GetRollMessageCount();
    m_data->OnMsgFormServer(13281, 5, 0, 0, nullptr, 0, nullptr);
    m_data->OnMsgFormServer(13281, 0, 0, 0, nullptr, 0, nullptr);
    EXPECT_EQ(m_data->GetRollMessageCount(), rolls);
}

// A dead player's clicks do nothing.
TEST_F(StarPlate, DeadPlayerClicksNothing)
{
    CStarPlateDlg dlg;
    ASSERT_TRUE(dlg.InitDialog());
    dlg.ShowWindow(1);
    m_player.SetBattleUnitLogic(BUL_DEATH);
    dlg.OnChildClick(CStarPlateDlg::kClose, 1);
    EXPECT_EQ(dlg.IsShown(), 1);
    m_player.SetBattleUnitLogic(BUL_IDLE);
    dlg.OnChildClick(CStarPlateDlg::kClose, 1);
    EXPECT_EQ(dlg.IsShown(), 0);
}
}  // namespace
