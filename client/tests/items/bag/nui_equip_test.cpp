#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "base/time/GameClock.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/forge/NUIInlayDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "objects/playerdata/PDItem.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlPic.h"

namespace
{
using itemtest::SItemRequest;

// Equipment rows without needs for the ids the tests wear.
std::string EquipTestRows()
{
    std::string rows;
    for (const char* id : {"90001", "90002", "100001", "170001", "220001", "20001", "30001", "40001", "50001", "60001",
                           "130001", "210001"})
        rows += kvtest::TableRow(40, {{1, id}, {10, "0"}, {12, "-1"}});
    return rows;
}

// "NUI_EQUIP_MAN": every id 0-91 a picture but the buttons 0, 1, 39, 40, the radios 51-55,
// check box 86 and label 87.
void AddEquipLayout(kvtest::LayoutWriter& writer)
{
    const uint32_t button = writer.AddClass(1);
    const uint32_t check = writer.AddClass(3);
    const uint32_t radio = writer.AddClass(4);
    const uint32_t label = writer.AddClass(11);
    const uint32_t picture = writer.AddClass(12);
    kvtest::LayoutDialog d;
    d.name = "NUI_EQUIP_MAN";
    d.width = 300;
    d.height = 400;
    for (int i = 0; i <= 91; ++i)
    {
        uint32_t cls = picture;
        if (i == 0 || i == 1 || i == 39 || i == 40) cls = button;
        if (i >= 51 && i <= 55) cls = radio;
        if (i == 86) cls = check;
        if (i == 87) cls = label;
        d.ctrls.push_back({cls, 24, 24, 0, 0, (i % 10) * 26, (i / 10) * 26, "c" + std::to_string(i)});
    }
    writer.AddDialog(d);
}

class EquipWindow : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({18259, 18576, 18579, 18580, 30688, 30689});
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(30);
        m_checker = std::make_unique<RepairChecker>();
        m_checker->SetCurrentPlayerCRID(m_me.GetCRID());
        kvtest::LayoutWriter writer;
        AddEquipLayout(writer);
        bagtest::AddBagLayout(writer);
        BuildUI(writer);
        ASSERT_EQ(1, m_bag.Create());
        ASSERT_EQ(1, m_equip.CreateAll());
        ASSERT_EQ(1, m_equip.IsCreated());
        m_equip.ShowWindow(1);
        Sent();
    }
    void TearDown() override
    {
        m_equip.ShowWindow(0);
        m_checker.reset();
        ItemsFixture::TearDown();
    }

    SPDItem* Add(int type, DWORD excelID, int panel, int x, int y = 0, int count = 1)
    {
        SPDItem item;
        item.SetType(type);
        item.m_dwExcelID = excelID;
        item.m_nKVID = ++m_kvid;
        item.GetCurPos().nPanel = panel;
        item.GetCurPos().byX = static_cast<uint8_t>(x);
        item.GetCurPos().byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.GetCurPos();
        item.m_nWear = 1;
        item.SetCurNum(static_cast<DWORD>(count));
        EXPECT_EQ(m_data->InsertItem(&item), S_OK);
        return m_data->GetPDItem(panel, x, y);
    }
    SPDItem* Hand(int type, DWORD excelID) { return Add(type, excelID, 0, 0); }
    SPDItem* Slot(int slot) { return m_data->GetPDItem(3, slot, 0); }
    void ClickSlot(int slot, DWORD button = 1) { m_equip.OnChildClick(CNUIEquip::SlotPicture(slot), button); }
    void FillBag()
    {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x) Add(2, 1, 1, x, y);
    }
    DWORD LastSound() const { return g_CfgMirvane.m_Audio.dwUISoundID; }
    void ClearSound() { g_CfgMirvane.m_Audio.dwUISoundID = 0; }

    SFormulaParameter m_savedParams = gFormulaParaSet;
    kvtest::ScopedTableLoad<CItemAttribTable> m_table{g_EquipTable, EquipTestRows()};
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    playertest::TestSoldier m_me;
    struct RepairChecker : playertest::TestCheckerEx
    {
        int Mark() const { return m_bItemCellHover; }
    };
    std::unique_ptr<RepairChecker> m_checker;  // made after the player data it must not replace
    CNUIItem m_bag;
    CNUIEquip m_equip;
    int m_kvid = 100;
};

TEST(EquipKinds, KindAndTwoHandedTables)
{
    const struct
    {
        DWORD id;
        int kind, twoHanded;
    } rows[] = {{0, 0, 0},       {0xFFFFFFFFu, 0, 0}, {90001, 9, 0},   {210001, 21, 1}, {270000, 27, 1},
                {280000, 28, 0}, {340001, 34, 1},     {400009, 40, 1}, {410000, 41, 0}, {430001, 43, 1},
                {490001, 41, 0}, {580001, 43, 1},     {590001, 42, 0}, {50001, 5, 0}};
    for (const auto& r : rows)
    {
        EXPECT_EQ(r.kind, GetItemKindByID(r.id)) << r.id;
        EXPECT_EQ(r.twoHanded, IsTwoHandedWeaponID(r.id)) << r.id;
    }
    const DWORD a[6] = {1, 2, 0xFFFFFFFFu, 4, 9, 9};
    const DWORD b[6] = {1, 2, 4, 7, 8, 0xFFFFFFFFu};
    EXPECT_EQ(1, HasThreeCommonIDs(a, b));  // 1, 2 and 4 once each
    const DWORD c[6] = {1, 1, 2, 4, 8, 8};
    EXPECT_EQ(0, HasThreeCommonIDs(a, c));  // 1 twice, 2, 4, 9 never: 4
}

// Put, pick up and unequip into the bag; a refused put plays the item sound.
TEST_F(EquipWindow, SlotPutPickUpAndUnequip)
{
    Hand(9, 90001);
    ClickSlot(0);
    ASSERT_NE(Slot(0), nullptr);
    EXPECT_EQ(90001u, Slot(0)->GetExcelID());
    EXPECT_EQ(nullptr, m_data->GetMousePDItem());

    ClickSlot(0);  // empty hand: picked up
    ASSERT_NE(m_data->GetMousePDItem(), nullptr);
    EXPECT_EQ(nullptr, Slot(0));
    ClearSound();
    ClickSlot(1);  // a helmet slot refuses it
    EXPECT_EQ(570u, LastSound());
    ClickSlot(0);
    ASSERT_NE(Slot(0), nullptr);

    ClickSlot(0, 3);  // without the in-game shell it stays
    EXPECT_NE(nullptr, Slot(0));
    CNUIShellDlg shell;
    ClickSlot(0, 3);
    EXPECT_EQ(nullptr, Slot(0));
    EXPECT_EQ(1, m_bag.IsShown());
    SPDItem* inBag = m_data->GetPDItem(1, 0, 0);
    ASSERT_NE(inBag, nullptr);
    EXPECT_EQ(90001u, inBag->GetExcelID());
}

// While the player trade is shown only slot 15 answers; a dead player's clicks do nothing.
TEST_F(EquipWindow, TradeAndDeathRefuseSlotClicks)
{
    Add(9, 90001, 3, 0);
    CPlayerTradeDlg trade;
    trade.ShowWindow(1);
    ClickSlot(0);
    ClickSlot(0, 3);
    EXPECT_NE(Slot(0), nullptr);
    EXPECT_EQ(nullptr, m_data->GetMousePDItem());
    EXPECT_EQ(std::vector<std::u16string>{itemtest::TextOf(18576)}, BallTexts());

    Add(22, 220001, 3, 15);
    m_data->SetEquipShowSwitch(1);
    ClickSlot(15);
    EXPECT_NE(Slot(15), nullptr);
    EXPECT_EQ(u"激活状态，不能摘除将魂", BallTexts().back());
    trade.ShowWindow(0);

    m_me.Kill();
    ClickSlot(0);
    ClickSlot(0, 3);
    EXPECT_NE(Slot(0), nullptr);
    EXPECT_EQ(nullptr, m_data->GetMousePDItem());
}

// The horse slot refuses pick-up and unequip while riding.
TEST_F(EquipWindow, HorseSlotRefusedWhileRiding)
{
    Add(17, 170001, 3, 9);
    m_me.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(17));
    ClickSlot(9);
    ClickSlot(9, 3);
    EXPECT_NE(Slot(9), nullptr);
    EXPECT_EQ(nullptr, m_data->GetMousePDItem());
    EXPECT_EQ(std::vector<std::u16string>{itemtest::TextOf(18259)}, BallTexts());
}

// A weapon dropped on the other weapon slot goes to the slot of its type.
TEST_F(EquipWindow, WeaponsGoToTheSlotOfTheirType)
{
    Hand(13, 20001);
    ClickSlot(5);
    ASSERT_NE(Slot(4), nullptr);
    EXPECT_EQ(20001u, Slot(4)->GetExcelID());
    EXPECT_EQ(nullptr, Slot(5));
    Hand(14, 50001);  // kind 5 takes kind-2 ammunition
    ClickSlot(4);
    ASSERT_NE(Slot(5), nullptr);
    EXPECT_EQ(50001u, Slot(5)->GetExcelID());
    EXPECT_EQ(20001u, Slot(4)->GetExcelID());
}

// A kind-5 weapon first moves kind-3 ammunition into the bag.
TEST_F(EquipWindow, AmmunitionMakesRoom)
{
    Add(13, 30001, 3, 4, 0, 80);
    Hand(14, 50001);
    ClickSlot(5);
    ASSERT_NE(Slot(5), nullptr);
    EXPECT_EQ(50001u, Slot(5)->GetExcelID());
    EXPECT_EQ(nullptr, Slot(4));
    ASSERT_NE(m_data->GetPDItem(1, 0, 0), nullptr);
    EXPECT_EQ(30001u, m_data->GetPDItem(1, 0, 0)->GetExcelID());
}

// A two-handed weapon is drawn in both pictures with its tooltip; either picture picks it up.
TEST_F(EquipWindow, TwoHandedWeaponFillsBothPictures)
{
    Add(14, 210001, 3, 5);
    m_equip.RefreshAll();
    EXPECT_EQ(1, m_equip.IsTwoHandedDrawn());
    auto* four = dynamic_cast<CUICtrlPic*>(m_equip.GetChild(CNUIEquip::SlotPicture(4)));
    ASSERT_NE(four, nullptr);
    EXPECT_NE(nullptr, four->GetItemTips());
    ClickSlot(4);
    ASSERT_NE(m_data->GetMousePDItem(), nullptr);
    EXPECT_EQ(210001u, m_data->GetMousePDItem()->GetExcelID());
    m_equip.RefreshSlot(5, 0, 0);
    EXPECT_EQ(0, m_equip.IsTwoHandedDrawn());
    EXPECT_EQ(nullptr, four->GetItemTips());
}

// The weapon switch sends 4351 once per half second of game time, never while dead or riding.
TEST_F(EquipWindow, WeaponSwitchPacedAndRefused)
{
    plat::TestClock clock;
    CGameClock local;
    CGameClock& game = *CGameClock::GetClock();
    game.StartAppClock(1);
    game.Run();
    m_equip.OnChildClick(39, 1);
    m_equip.OnChildClick(40, 1);
    std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(4351, sent[0].id);
    EXPECT_EQ(2, sent[0].p1);
    EXPECT_EQ(0, sent[0].p2);
    EXPECT_EQ(0, sent[0].p3);
    clock.Advance(600);
    game.Run();
    OnSwitchWeaponHotKey();
    EXPECT_EQ(1u, Sent().size());

    clock.Advance(600);
    game.Run();
    m_me.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(18));
    m_equip.SwitchWeapon();
    m_me.SetState(static_cast<ENUM_BATTLEUNIT_STATE>(0));
    m_me.Kill();
    m_equip.SwitchWeapon();
    EXPECT_TRUE(Sent().empty());
    if (&game != &local) game.StartAppClock(0);
}

// The weapon slots' groups stand at the anchors of their set (plus 2, 2) within the window, wherever the window
// lies: anchors 11 and 13 in set 1, 10 and 12 in set 2.
TEST_F(EquipWindow, WeaponGroupsStandAtTheAnchorsOfTheirSet)
{
    const auto at = [this](int child) {
        return std::pair{m_equip.GetChild(child)->GetX(), m_equip.GetChild(child)->GetY()};
    };
    const struct
    {
        uint32_t set;
        LONG windowX;
        int five, four;  // the anchors of slots 5 and 4
    } cases[] = {{1, 67, 11, 13}, {2, 67, 10, 12}, {1, 300, 11, 13}};
    for (const auto& c : cases)
    {
        m_equip.SetWindowPosition(c.windowX, 94);
        m_data->SetEquip(c.set);
        m_equip.ApplyWeaponSet();
        const auto five = at(c.five), four = at(c.four);
        for (const int child : {26, 15, 14, 43, 58})
            EXPECT_EQ(at(child), std::pair(five.first + 2, five.second + 2)) << c.set << " " << child;
        for (const int child : {29, 19, 18, 44, 59})
            EXPECT_EQ(at(child), std::pair(four.first + 2, four.second + 2)) << c.set << " " << child;
        m_data->SetEquip(0);
        m_equip.ApplyWeaponSet();
    }
}

// Picture 88: without a soul a ball; with one request 18142 at most once in two seconds.
TEST_F(EquipWindow, GeneralSoulActivation)
{
    m_equip.OnChildClick(88, 1);
    EXPECT_EQ(u"没有装备将魂，不得开启", BallTexts().back());
    EXPECT_TRUE(Sent().empty());
    Add(22, 220001, 3, 15);
    m_equip.OnChildClick(88, 1);
    m_equip.OnChildClick(88, 1);
    const std::vector<SItemRequest> sent = Sent();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(18142, sent[0].id);
    EXPECT_EQ(0xFFFF, sent[0].p1);
    EXPECT_TRUE(sent[0].body.empty());
}

// The low-ammunition message comes once until the warning states are cleared.
TEST_F(EquipWindow, AmmunitionWarningOnce)
{
    SPDItem* ammo = Add(13, 20001, 3, 4, 0, 30);
    m_equip.CheckSlotWear(4);
    EXPECT_EQ(1, m_equip.GetWarnState(4));
    EXPECT_EQ(u"30", m_equip.GetAmmoText());
    ammo->SetCurNum(200);
    m_equip.CheckSlotWear(4);
    ammo->SetCurNum(20);
    m_equip.CheckSlotWear(4);
    EXPECT_EQ(1, m_data->GetRollMessageCount());
    m_equip.ClealLogicData();
    m_equip.CheckSlotWear(4);
    EXPECT_EQ(2, m_data->GetRollMessageCount());
}
}  // namespace

// A changed slot that the inlay popup shows is redrawn there at once.
TEST_F(EquipWindow, RefreshSlotRedrawsTheInlayPopup)
{
    CNUIInlayDlg inlay;
    SPDItem* armour = Add(9, 90001, 3, 0);
    armour->m_nMaxStoneNum = 1;
    armour->m_pInlaid[0] = new SPDItem();  // an empty socket record
    for (const auto& [key, value] : {std::pair<int, uintptr_t>{0, 3}, {1, 1}, {2, 0}, {3, 0}})
        inlay.SetWindowData(key, value);
    inlay.ShowWindow(1);
    armour->GetInlaidItem(0)->m_dwExcelID = 430001;  // a gem is set
    EXPECT_EQ(inlay.GetSlotItem(0), nullptr);
    m_equip.RefreshSlot(1, 0, 0);  // another slot: nothing
    EXPECT_EQ(inlay.GetSlotItem(0), nullptr);
    m_equip.RefreshSlot(0, 0, 0);
    EXPECT_EQ(inlay.GetSlotItem(0), armour->GetInlaidItem(0));
    inlay.ShowWindow(0);
}

// In the repair cursor an empty hand over a slot marks whether its item needs repair; leaving
// the window clears the mark.
TEST_F(EquipWindow, RepairCursorMarksWornItemsThatNeedRepair)
{
    SPDItem* worn = Add(9, 90001, 3, 0);
    worn->m_nCanRepair = 1;
    worn->SetExcelWearMax(-5);
    worn->SetWear(-300);
    m_equip.OnChildMouseOn(CNUIEquip::SlotPicture(0));
    EXPECT_EQ(m_checker->Mark(), 0);  // not in the repair cursor
    m_checker->SetAbsCmd_Repair();
    m_equip.OnChildMouseOn(CNUIEquip::SlotPicture(0));
    EXPECT_EQ(m_checker->Mark(), 1);
    m_equip.OnChildMouseOn(CNUIEquip::SlotPicture(1));  // an empty slot
    EXPECT_EQ(m_checker->Mark(), 0);
    m_equip.OnChildMouseOn(CNUIEquip::SlotPicture(0));
    m_equip.MouseOut();
    EXPECT_EQ(m_checker->Mark(), 0);
}
