#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
std::string PagesEquipRows()
{
    std::string rows;
    for (const char* id : {"510001", "170001"}) rows += kvtest::TableRow(40, {{1, id}, {10, "0"}, {12, "-1"}});
    return rows;
}

// A layout of `count` pictures (kind 12) but the given buttons and labels.
void AddPageLayout(kvtest::LayoutWriter& writer, const char* name, int count, std::vector<int> buttons,
                   std::vector<int> labels)
{
    const uint32_t button = writer.AddClass(itemtest::kLayoutButton);
    const uint32_t label = writer.AddClass(itemtest::kLayoutLabel);
    const uint32_t picture = writer.AddClass(12);
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = 240;
    d.height = 300;
    for (int i = 0; i < count; ++i)
    {
        uint32_t cls = picture;
        for (int b : buttons)
            if (b == i) cls = button;
        for (int l : labels)
            if (l == i) cls = label;
        d.ctrls.push_back({cls, 24, 24, 0, 0, (i % 8) * 26, (i / 8) * 26, "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
}

class EquipPages : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({15479});
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(30);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
        kvtest::LayoutWriter writer;
        AddPageLayout(writer, "NUI_HorseEquip", 43, {0}, {});
        AddPageLayout(writer, "NUI_BINGHUN_DLG", 40, {4}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
        BuildUI(writer);
        ASSERT_EQ(1, m_equip.CreateAll());
        ASSERT_EQ(1, m_horse.IsCreated());
        ASSERT_EQ(1, m_soul.IsCreated());
    }

    SPDItem* Add(int type, DWORD excelID, int panel, int x, uint32_t effectFlag = 0)
    {
        SPDItem item;
        item.SetType(type);
        item.m_dwExcelID = excelID;
        item.m_nKVID = ++m_kvid;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.m_ServerPos = item.GetCurPos();
        item.m_nWear = 1;
        item.m_dwEffectFlag = effectFlag;
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, 0);
    }
    std::u16string TakeBoxText()
    {
        CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg();
        if (!boxes || boxes->GetMessageBoxNumb() == 0) return u"";
        CUICtrlMessageBox* box = boxes->GetLogicMessageBox();
        std::u16string text = box->GetLabel()->GetLabelString().GetString();
        box->KeyDown(27);
        return text;
    }

    kvtest::ScopedTableLoad<CItemAttribTable> m_table{g_EquipTable, PagesEquipRows()};
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier m_me;
    systest::TestChecker m_checker;
    CHorseEquip m_horse;
    CPlayerBingHunEquip m_soul;
    CNUIEquip m_equip;
    int m_kvid = 400;
};

// Without a horse every marked slot shows its mark and a fitting is refused with sound 570
// and text 15479; the radios switch the pages through the equipment window.
TEST_F(EquipPages, HorseItemsNeedAHorse)
{
    m_equip.SelectTab(2);
    Sent();
    EXPECT_EQ(1, m_horse.IsShown());
    EXPECT_EQ(0, m_soul.IsShown());
    EXPECT_EQ(2, m_equip.GetCurPage());
    for (int slot : {0, 1, 3, 4, 5, 6, 7, 8}) EXPECT_EQ(1, m_horse.GetChild(CHorseEquip::SlotMark(slot))->IsRender());
    Add(25, 510001, 0, 0);
    g_CfgMirvane.m_Audio.dwUISoundID = 0;
    m_horse.OnChildClick(CHorseEquip::SlotPicture(0), 1);
    EXPECT_EQ(570u, g_CfgMirvane.m_Audio.dwUISoundID);
    EXPECT_EQ(std::vector<std::u16string>{itemtest::TextOf(15479)}, BallTexts());
    EXPECT_EQ(nullptr, m_data->GetPDItem(13, 0, 0));
    EXPECT_TRUE(Sent().empty());

    m_horse.OnChildClick(15, 1);  // the soul page's radio
    EXPECT_EQ(3, m_equip.GetCurPage());
    EXPECT_EQ(0, m_horse.IsShown());
    EXPECT_EQ(1, m_soul.IsShown());
}

// A tab shows its page in the window's place and the window's open flag follows the page, so that the key that
// toggles the window (Open with the opposite of IsShown) hides the page and shows it again; the Gear tab brings the
// window back at the horse page's place.
TEST_F(EquipPages, TabsShowThePagesInOnePlaceAndTheWindowReopensOnThem)
{
    m_equip.SetWindowPosition(120, 80);
    m_equip.SetOpenFlag(1);
    const struct
    {
        int page;
        CUIWndDialog* shown;
    } pages[] = {{2, &m_horse}, {3, &m_soul}};
    for (const auto& p : pages)
    {
        m_equip.SelectTab(p.page);
        ASSERT_EQ(1, p.shown->IsRender()) << p.page;
        EXPECT_EQ(120, p.shown->GetX()) << p.page;
        EXPECT_EQ(80, p.shown->GetY()) << p.page;
        EXPECT_EQ(1, m_equip.IsShown()) << p.page;
        m_equip.Open(m_equip.IsShown() ? 0 : 1);
        EXPECT_EQ(0, p.shown->IsRender()) << p.page;
        EXPECT_EQ(0, m_equip.IsShown()) << p.page;
        m_equip.Open(m_equip.IsShown() ? 0 : 1);
        EXPECT_EQ(1, p.shown->IsRender()) << p.page;
        EXPECT_EQ(1, m_equip.IsShown()) << p.page;
    }
    m_horse.SetWindowPosition(200, 100);
    m_equip.SelectTab(0);
    EXPECT_EQ(0, m_soul.IsRender());
    EXPECT_EQ(200, m_equip.GetX());
    EXPECT_EQ(100, m_equip.GetY());
    EXPECT_EQ(0, m_equip.GetCurPage());
}

// A soul dropped on an upper cell goes to the cell twelve below unless a set lies there; a
// set needs a six-star soul of level 15.
TEST_F(EquipPages, SoulsAndSoulSets)
{
    m_equip.SelectTab(3);
    Sent();
    EXPECT_EQ(0, CPlayerBingHunEquip::GetSoulCellOfCell(12));
    EXPECT_EQ(10, CPlayerBingHunEquip::GetSoulCellOfCell(22));
    Add(34, 800300, 0, 0);  // a soul of trait 3 for cell 2
    m_soul.OnChildClick(CPlayerBingHunEquip::CellPicture(14), 1);
    ASSERT_NE(nullptr, m_data->GetPDItem(37, 2, 0));
    EXPECT_EQ(800300u, m_data->GetPDItem(37, 2, 0)->GetExcelID());
    Sent();
    // The soul's own cell and the upper cell both tell of it; an empty soul cell says nothing.
    m_soul.RefreshAll();
    EXPECT_NE(nullptr, m_soul.GetChild(CPlayerBingHunEquip::CellPicture(2))->GetItemTips());
    EXPECT_NE(nullptr, m_soul.GetChild(CPlayerBingHunEquip::CellPicture(14))->GetItemTips());
    EXPECT_EQ(nullptr, m_soul.GetChild(CPlayerBingHunEquip::CellPicture(4))->GetItemTips());

    Add(39, 7199950, 0, 0);  // a soul set
    m_soul.OnChildClick(CPlayerBingHunEquip::CellPicture(14), 1);
    EXPECT_EQ(u"该位置兵魂不足6星或等级不足15级,无法装备", TakeBoxText());
    EXPECT_EQ(nullptr, m_data->GetPDItem(37, 14, 0));
    EXPECT_TRUE(Sent().empty());

    Add(39, 7199951, 37, 16);  // a set already on the upper cell of soul cell 4
    m_data->DeleteItem(m_data->GetMousePDItem());
    Add(35, 800301, 0, 0);
    m_soul.OnChildClick(CPlayerBingHunEquip::CellPicture(16), 1);
    EXPECT_EQ(u"该位置兵魂已有兵魂套,无法装备", TakeBoxText());
    EXPECT_EQ(nullptr, m_data->GetPDItem(37, 4, 0));
}

// Four souls of a suit fill label 18 with the suit's column-3 text; six fill label 19 too.
TEST_F(EquipPages, SoulSuitTexts)
{
    LoadTexts({712, 713});
    kvtest::ScopedTableLoad<CSoldierSoulSuitTable> suits(
        g_SoldierSoulSuitTable,
        kvtest::TableRow(g_SoldierSoulSuitTable.GetMaxCol(), {{0, "1"}, {1, "3"}, {2, "61"}, {3, "62"}, {4, "63"}}));
    std::string levels;
    for (int e = 0; e < 3; ++e)
        levels += kvtest::TableRow(g_JingLianJingJieTable.GetMaxCol(),
                                   {{0, std::to_string(61 + e)}, {12, std::to_string(711 + e)}});
    kvtest::ScopedTableLoad<CJingLianJingJieTable> texts(g_JingLianJingJieTable, levels);
    auto label = [this](int id) { return std::u16string(m_soul.GetChild(id)->GetCaption()); };
    for (int k = 0; k < 6; ++k)
    {
        Add(33 + k, 800003u + 10u * static_cast<DWORD>(k), 37, 2 * k);
        m_soul.RefreshSuitInfo();
        EXPECT_EQ(k == 3 || k == 4 || k == 5 ? itemtest::TextOf(712) : u"", label(18)) << k;
        EXPECT_EQ(k == 5 ? itemtest::TextOf(713) : u"", label(19)) << k;
    }
    EXPECT_EQ(711, GetJingLianTextID(61));
    EXPECT_EQ(-1, GetJingLianTextID(99));
}

// A broken horse item is reported once, a worn one that needs repair once, a mended one
// clears the state.
TEST_F(EquipPages, HorseWearWarnings)
{
    SPDItem* saddle = Add(25, 510001, 13, 0);
    saddle->SetExcelWearMax(1000);
    saddle->m_nCanRepair = 1;
    saddle->m_nWear = 0;
    const int before = m_data->GetRollMessageCount();
    for (int i = 0; i < 2; ++i) m_horse.CheckSlotWear(0);
    EXPECT_EQ(2, m_horse.GetWarnState(0));
    EXPECT_EQ(before + 1, m_data->GetRollMessageCount());
    saddle->m_nWear = 50;
    for (int i = 0; i < 2; ++i) m_horse.CheckSlotWear(0);
    EXPECT_EQ(1, m_horse.GetWarnState(0));
    EXPECT_EQ(before + 2, m_data->GetRollMessageCount());
    saddle->m_nWear = 1000;
    m_horse.CheckSlotWear(0);
    EXPECT_EQ(0, m_horse.GetWarnState(0));
    EXPECT_EQ(before + 2, m_data->GetRollMessageCount());
}
}  // namespace
