#include <gtest/gtest.h>

#include <string>

#include "../core/game_obj_test_env.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/tests/input/test_checker.h"
#include "testing/base/table_load.h"

namespace
{
// Equipment rows with no profession or sex need for every id the cases wear.
std::string PlaceEquipRows()
{
    std::string rows;
    for (const char* id : {"1", "20001", "30001", "40001", "50001", "60001", "70001", "80001", "90001", "100001",
                           "150001", "170001", "180001", "190001", "200001", "210001", "220001", "230001", "430001"})
        rows += kvtest::TableRow(40, {{1, id}, {10, "0"}, {12, "-1"}});
    return rows;
}

// The local player is a soldier of level 30 on a blank map; the formula parameters the rules
// read are set and put back.
class PlayerDataPlaceTest : public ::testing::Test
{
protected:
    PlayerDataPlaceTest() : m_savedParams(gFormulaParaSet)
    {
        gFormulaParaSet.XingChenOpen.XingChenOpen = 1;
        for (int32_t& level : gFormulaParaSet.XingPanOpenLevel) level = 10;
        for (int32_t& slot : gFormulaParaSet.XingPanPos_1) slot = 0;
        for (int32_t& slot : gFormulaParaSet.XingPanPos_2) slot = 0;
        gFormulaParaSet.BaseRateUpItemID = 443000;
        gFormulaParaSet.EquipComSaveAttNeedID = 443001;
        gFormulaParaSet.SCROLLSYS.Begin = 431800;
        gFormulaParaSet.SCROLLSYS.End = 431810;
        m_world.Place(&m_me, 5.5f, 5.5f);
        m_me.OnNewObjAttrib();
        m_me.SetLevel(30);
        m_checker.SetCurrentPlayerCRID(m_me.GetCRID());
    }
    ~PlayerDataPlaceTest() override { gFormulaParaSet = m_savedParams; }

    // A record of a kind and Excel id inserted at (panel, x, y); the inserted copy.
    SPDItem* Add(int kind, DWORD excelID, int panel, int x, int y = 0, int trueType = 0)
    {
        SPDItem item;
        item.m_nType = kind;
        item.m_nTrueItemType = trueType;
        item.m_dwExcelID = excelID;
        item.m_nKVID = ++m_kvid;
        item.m_CurPos.nPanel = panel;
        item.m_CurPos.byX = static_cast<uint8_t>(x);
        item.m_CurPos.byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.m_CurPos;
        item.m_nWear = 1;
        EXPECT_EQ(m_data.InsertItem(&item), S_OK);
        return m_data.GetPDItem(panel, x, y);
    }
    // A record at the next free cell of bag 1 (actions and skills in their own panels).
    SPDItem* Bag(int kind, DWORD excelID, int trueType = 0)
    {
        if (kind == 40) return Add(kind, excelID, 57, 0);
        if (kind == 41) return Add(kind, excelID, 4, 0);
        const int cell = m_cell++;
        return Add(kind, excelID, 1, cell % 10, cell / 10, trueType);
    }

    SFormulaParameter m_savedParams;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equip{g_EquipTable, PlaceEquipRows()};
    objtest::World m_world{4, CODE_WORKMODE_CLIENT};
    CSoldier m_me;
    systest::TestChecker m_checker;
    CPlayerData m_data;
    int m_kvid = 100;
    int m_cell = 0;
};

struct SlotCase
{
    int panel;
    int x;
    int kind;
    DWORD excelID;
    int amulet;
    int expected;
};

TEST_F(PlayerDataPlaceTest, UpgradePanelsTakeTheirKindsPerSlot)
{
    const SlotCase cases[] = {
        // hireling panel: x 0 an amulet, 1 kind 6, 2 kind 1, 3 kind 0, 4-5 kind 2
        {22, 0, 1, 410001, 0, 0},  {22, 0, 2, 410001, 3, 1},  {22, 0, 0, 440600, -1, 1}, {22, 0, 0, 410001, -1, 0},
        {22, 1, 6, 410001, 0, 1},  {22, 1, 1, 410001, 0, 0},  {22, 2, 1, 410001, 0, 1},  {22, 3, 0, 440600, -2, 1},
        {22, 4, 2, 410001, 0, 1},  {22, 5, 2, 410001, 0, 1},  {22, 6, 2, 410001, 0, 0},  {23, 0, 0, 440600, 2, 1},
        {23, 6, 0, 440600, -1, 1}, {23, 7, 0, 440600, -1, 0}, {23, 0, 0, 440600, 0, 0},  {23, 0, 1, 410001, 0, 0},
        {25, 0, 9, 1, 0, 1},       {25, 0, 3, 1, 0, 0},       {25, 6, 3, 1, 0, 1},       {25, 7, 3, 1, 0, 0},
        {26, 0, 35, 1, 0, 1},      {26, 2, 3, 1, 0, 1},       {26, 3, 3, 1, 0, 0},       {27, 2, 18, 1, 0, 1},
        {27, 3, 0, 443000, 0, 1},  {27, 3, 0, 443001, 0, 0},  {27, 4, 3, 443001, 0, 1},  {27, 5, 18, 443001, 0, 0},
        {27, 0, 19, 1, 0, 0},      {28, 0, 18, 1, 0, 1},      {28, 1, 0, 431805, 0, 1},  {28, 6, 20, 431800, 0, 1},
        {28, 1, 20, 1, 0, 0},      {28, 7, 0, 431805, 0, 0},  {29, 0, 16, 1, 0, 1},      {29, 1, 19, 1, 0, 1},
        {29, 1, 0, 443553, 0, 0},  {29, 1, 0, 443554, 0, 1},  {29, 1, 0, 443555, 0, 1},  {29, 2, 19, 1, 0, 0},
        {30, 0, 19, 1, 0, 1},      {30, 1, 0, 443549, 0, 1},  {30, 2, 0, 443549, 0, 0},  {30, 3, 19, 443586, 0, 1},
        {30, 3, 3, 443586, 0, 0},  {31, 3, 41, 1, 0, 1},      {31, 0, 3, 1, 0, 1},       {31, 0, 20, 1, 0, 1},
        {31, 0, 19, 431750, 0, 1}, {31, 0, 19, 431760, 0, 0}, {31, 0, 19, 431525, 0, 1}, {31, 0, 0, 431750, 0, 0},
        {31, 0, 19, 431706, 0, 1}, {31, 0, 19, 431707, 0, 0}, {31, 7, 3, 1, 0, 0},       {34, 8, 3, 431671, 0, 1},
        {34, 9, 3, 431671, 0, 0},  {34, 14, 3, 431672, 0, 1}, {34, 17, 3, 431691, 0, 1}, {34, 18, 3, 431691, 0, 0},
        {34, 0, 0, 431662, 0, 0},  {35, 0, 0, 431666, 0, 1},  {35, 0, 0, 431672, 0, 0},  {35, 0, 0, 431682, 0, 1},
        {35, 1, 0, 443614, 0, 1},  {35, 2, 0, 443614, 0, 0},  {36, 0, 3, 1, 0, 0},       {38, 0, 33, 1, 0, 1},
        {38, 1, 33, 1, 0, 0},      {38, 2, 0, 443664, 0, 1},  {39, 2, 38, 1, 0, 1},      {39, 1, 38, 1, 0, 0},
        {39, 0, 39, 1, 0, 0},      {51, 0, 22, 1, 0, 1},      {51, 1, 0, 423502, 0, 1},  {51, 1, 0, 423503, 0, 0},
        {51, 2, 22, 1, 0, 0},      {47, 5, 8, 1200001, 0, 1}, {50, 0, 9, 1, 0, 0},
    };
    for (const SlotCase& c : cases)
    {
        m_data.Cleanup();
        m_cell = 0;
        SPDItem* item = Bag(c.kind, c.excelID);
        ASSERT_NE(item, nullptr);
        item->m_nAmuletType = c.amulet;
        EXPECT_EQ(m_data.TryPutPDItemTo(item, c.panel, static_cast<BYTE>(c.x), 0, nullptr), c.expected)
            << "panel " << c.panel << " x " << c.x << " kind " << c.kind << " id " << c.excelID;
    }
}

struct KindCase
{
    int kind;
    int trueType;
    int suit;
    int canRefine;
    int panel;
    int expected;
};

TEST_F(PlayerDataPlaceTest, PanelsByKind)
{
    const KindCase cases[] = {
        {0, 0, 0, 0, 1, 1},   {4, 0, 0, 0, 33, 1},  {19, 0, 0, 0, -1, 1}, {5, 0, 0, 0, 12, 0},  {5, 0, 0, 1, 12, 1},
        {6, 0, 0, 0, 5, 0},   {3, 0, 0, 0, 14, 0},  {1, 1, 0, 0, 5, 1},   {1, 1, 3, 0, 6, 0},   {7, 1, 4, 0, 7, 0},
        {7, 7, 0, 0, 7, 1},   {1, 1, 0, 0, -1, 1},  {1, 1, 0, 0, 8, 0},   {12, 0, 0, 0, 1, 1},  {12, 0, 0, 0, -1, 0},
        {23, 0, 0, 1, 12, 1}, {28, 0, 0, 0, 21, 1}, {28, 0, 0, 0, 3, 0},  {33, 0, 0, 0, 12, 1}, {39, 0, 0, 0, 14, 0},
        {40, 0, 0, 0, 6, 1},  {40, 0, 0, 0, 1, 1},  {40, 0, 0, 0, -1, 0}, {41, 0, 0, 0, 8, 1},  {41, 0, 0, 0, -1, 0},
        {24, 0, 0, 0, 1, 0},  {32, 0, 0, 0, 1, 0},  {43, 0, 0, 0, 1, 0},
    };
    for (const KindCase& c : cases)
    {
        m_data.Cleanup();
        m_cell = 0;
        SPDItem* item = Bag(c.kind, 410001, c.trueType);
        ASSERT_NE(item, nullptr);
        item->m_nSuitID = c.suit;
        item->m_nCanRefine = c.canRefine;
        EXPECT_EQ(m_data.TryPutPDItemTo(item, c.panel, 0, 0, nullptr), c.expected)
            << "kind " << c.kind << " panel " << c.panel;
    }
}

struct EquipCase
{
    int panel;
    int x;
    int kind;
    DWORD excelID;
    DWORD slot4;  // Excel id of the item in equipment slot 4, 0 for none
    DWORD slot5;
    int riding;
    int expected;
};

TEST_F(PlayerDataPlaceTest, EquipmentMountAndSoulSlots)
{
    const EquipCase cases[] = {
        {3, 0, 9, 90001, 0, 0, 0, 1},
        {3, 0, 10, 100001, 0, 0, 0, 0},
        {3, 7, 15, 150001, 0, 0, 0, 1},
        {3, 9, 17, 170001, 0, 0, 0, 1},
        {3, 9, 17, 170001, 0, 0, 1, 0},
        {3, 10, 18, 180001, 0, 0, 1, 1},
        {3, 11, 18, 180001, 0, 0, 0, 0},
        {3, 12, 19, 190001, 0, 0, 0, 0},
        {3, 13, 20, 200001, 0, 0, 0, 1},
        {3, 16, 23, 230001, 0, 0, 0, 1},
        {3, 17, 23, 230001, 0, 0, 0, 0},
        // two-slot classes fit unless both hands are taken
        {3, 4, 13, 210001, 0, 50001, 0, 1},
        {3, 5, 14, 430001, 20001, 0, 0, 1},
        {3, 4, 13, 210001, 0, 0, 0, 1},
        {3, 5, 14, 210001, 20001, 50001, 0, 0},
        // the off hand: class 5 with class 2, class 4 with class 3, others refuse 2 and 3
        {3, 5, 14, 50001, 0, 0, 0, 1},
        {3, 5, 14, 50001, 20001, 0, 0, 1},
        {3, 5, 14, 50001, 30001, 0, 0, 0},
        {3, 5, 14, 40001, 30001, 0, 0, 1},
        {3, 5, 14, 40001, 20001, 0, 0, 0},
        {3, 5, 14, 60001, 20001, 0, 0, 0},
        {3, 5, 14, 60001, 70001, 0, 0, 1},
        // the main hand: classes 2 and 3 with a matching or two-slot off hand
        {3, 4, 13, 20001, 0, 50001, 0, 1},
        {3, 4, 13, 20001, 0, 40001, 0, 0},
        {3, 4, 13, 30001, 0, 40001, 0, 1},
        {3, 4, 13, 30001, 0, 220001, 0, 1},
        {3, 4, 13, 80001, 0, 50001, 0, 0},
        {3, 4, 13, 80001, 0, 60001, 0, 1},
        // mount equipment (panel 13) and soldier souls (panel 37)
        {13, 0, 25, 1, 0, 0, 0, 1},
        {13, 5, 27, 1, 0, 0, 0, 1},
        {13, 2, 27, 1, 0, 0, 0, 0},
        {13, 7, 30, 1, 0, 0, 0, 1},
        {13, 9, 31, 1, 0, 0, 0, 0},
        {37, 0, 33, 1, 0, 0, 0, 1},
        {37, 10, 38, 1, 0, 0, 0, 1},
        {37, 22, 39, 1, 0, 0, 0, 1},
        {37, 1, 33, 1, 0, 0, 0, 0},
        {37, 24, 39, 1, 0, 0, 0, 0},
    };
    for (const EquipCase& c : cases)
    {
        CPlayerData& data = m_data;
        data.Cleanup();
        m_cell = 0;
        if (c.slot4) Add(13, c.slot4, 3, 4);
        if (c.slot5) Add(14, c.slot5, 3, 5);
        m_me.SetBattleUnitState(static_cast<ENUM_BATTLEUNIT_STATE>(c.riding ? 17 : 0));
        SPDItem* item = Bag(c.kind, c.excelID);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(data.TryPutPDItemTo(item, c.panel, static_cast<BYTE>(c.x), 0, nullptr), c.expected)
            << "panel " << c.panel << " x " << c.x << " kind " << c.kind << " id " << c.excelID;
    }
    m_me.SetBattleUnitState(static_cast<ENUM_BATTLEUNIT_STATE>(0));

    // Without a local player nothing is usable, so no slot takes anything.
    m_checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    SPDItem* sword = Bag(9, 90001);
    EXPECT_EQ(m_data.TryPutPDItemTo(sword, 3, 0, 0, nullptr), 0);
    EXPECT_EQ(m_data.TryPutPDItemTo(sword, 1, 0, 0, nullptr), 1);
}

TEST_F(PlayerDataPlaceTest, StarPlates)
{
    Add(8, 1200001, 41, 0, 0);  // type 1 at (0, 0) of plate 41
    SPDItem* same = Bag(8, 1200002);
    SPDItem* other = Bag(8, 1220001);

    // Another slot with the same type refused with the message; the cell holding it is not compared.
    EXPECT_EQ(m_data.TryPutPDItemTo(same, 41, 2, 1, nullptr), 0);
    EXPECT_EQ(m_data.GetRollMessageCount(), 1);
    EXPECT_EQ(std::u16string(m_data.GetLastRollText()), u"不能放入相同类型的星魂！");
    EXPECT_EQ(m_data.TryPutPDItemTo(same, 41, 0, 0, nullptr), 1);
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 41, 2, 1, nullptr), 1);
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 41, 3, 0, nullptr), 0);
    EXPECT_EQ(m_data.TryPutPDItemTo(Bag(9, 1220001), 41, 1, 1, nullptr), 0);

    // A closed slot: XingPanPos_2 at x * 3 + y.
    gFormulaParaSet.XingPanPos_2[5] = 1;
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 41, 1, 2, nullptr), 0);
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 41, 2, 1, nullptr), 1);

    // Level below the plate's: the message of text 64043, type 13.
    gFormulaParaSet.XingPanOpenLevel[1] = 31;
    const int shown = m_data.GetRollMessageCount();
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 41, 2, 1, nullptr), 0);
    EXPECT_EQ(m_data.GetRollMessageCount(), shown + 1);
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 40, 2, 1, nullptr), 1);

    // Closed star system: plates 40-46 refuse, 47-50 still take star souls; no player, no plate.
    gFormulaParaSet.XingChenOpen.XingChenOpen = 0;
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 40, 2, 1, nullptr), 0);
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 48, 2, 1, nullptr), 1);
    gFormulaParaSet.XingChenOpen.XingChenOpen = 1;
    m_checker.SetCurrentPlayerCRID(0xFFFFFFFFu);
    EXPECT_EQ(m_data.TryPutPDItemTo(other, 40, 2, 1, nullptr), 0);
    EXPECT_EQ(m_data.GetRollMessageCount(), shown + 1);
}

TEST_F(PlayerDataPlaceTest, ShortcutsFollowTheirTrueItem)
{
    EXPECT_EQ(m_data.TryPutPDItemTo(nullptr, 1, 0, 0, nullptr), 0);

    // A skill shortcut on the right-button bar: refused skill types show 41239.
    SPDItem* skill = Add(41, 5001, 4, 2);
    ASSERT_NE(skill, nullptr);
    SPDItem* cut = Add(42, 5001, 5, 0, 0);
    ASSERT_NE(cut, nullptr);
    cut->m_ServerPos.nPanel = 4;
    for (int type : {1, 3, 4, 5, 7, 8})
    {
        skill->m_nSkillType = type;
        EXPECT_EQ(m_data.TryPutPDItemTo(cut, 8, 0, 0, nullptr), 0) << type;
        EXPECT_EQ(m_data.GetLastRollCode(), 41239);
    }
    const int shown = m_data.GetRollMessageCount();
    skill->m_nSkillType = 2;
    EXPECT_EQ(m_data.TryPutPDItemTo(cut, 8, 0, 0, nullptr), 1);
    EXPECT_EQ(m_data.TryPutPDItemTo(cut, 6, 3, 0, nullptr), 1);
    EXPECT_EQ(m_data.TryPutPDItemTo(cut, 1, 0, 0, nullptr), 0);
    EXPECT_EQ(m_data.GetRollMessageCount(), shown);

    // A drug shortcut without its stack goes on; any other dangling shortcut is deleted.
    SPDItem* drug = Add(42, 7001, 6, 1, 0, 1);
    ASSERT_NE(drug, nullptr);
    drug->m_ServerPos.nPanel = 1;
    EXPECT_EQ(m_data.TryPutPDItemTo(drug, 7, 2, 0, nullptr), 1);
    SPDItem* dangling = Add(42, 7002, 6, 2, 0, 0);
    ASSERT_NE(dangling, nullptr);
    dangling->m_ServerPos.nPanel = 1;
    EXPECT_EQ(m_data.TryPutPDItemTo(dangling, 7, 2, 0, nullptr), 0);
    EXPECT_EQ(m_data.GetPDItem(6, 2, 0), nullptr);
}
}  // namespace
