// Placement rules of one object: ownership and state, the type groups, equipment slots and
// weapon pairing, horse and soldier-soul slots, hireling slots, work panels and star plates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::RecordingHost;
using testing::ElementsAre;

class OperatorMngPlacementTest : public testing::Test
{
protected:
    // An item of that Excel ID on the player's panel, storable in the depot, not worn out.
    CKVItem* At(int excelID, int panel, int x, int y)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, x, y);
        item->SetInt(48, 1);
        item->SetInt(25, 1);
        return item;
    }
    void SetUp() override { m_player->GetDepotState().dwFlags = CKVPlayer::DEPOT_FLAG_OPEN; }
    int Put(int p1, int x1, int y1, int p2, int x2, int y2)
    {
        return m_mng->TryPutPDItemTo(m_player, p1, x1, y1, p2, x2, y2);
    }

    kvtest::FormulaParaGuard m_para;
    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equipRows{
        g_EquipTable, kvtest::FreeItemRows({20001, 20002, 30001, 40001, 40002, 40003, 70001, 70002, 80001, 80002,
                                            210001, 210002, 290001, 450010, 1200001, 1200002, 1220001})};
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVPlayer* m_player = m_world.Player(15, 1015);
};

TEST_F(OperatorMngPlacementTest, TypeGroupsAgainstTargets)
{
    struct Case
    {
        int excelID;
        int target, x;
        int code;
        int special = 0;
    };
    const Case cases[] = {
        {440001, 9, 0, 1},       // general into the depot
        {440001, 1, 0, 1},       // general into a bag page
        {440001, 2, 0, -23},     // ordinary item into the special bag
        {440001, 2, 0, 1, 7},    // special item into the special bag
        {440001, 1, 0, -22, 7},  // special item into a bag page
        {440001, 3, 0, -24},     // general into equipment
        {410001, 5, 0, 1},       // potion onto a shortcut bar
        {410001, 3, 0, -27},     // potion into equipment
        {410001, 23, 0, -30},    // potion into the education panel
        {290001, 1, 0, 1},       // equipment into a bag page
        {290001, 22, 0, -21},    // equipment into the hireling slots
        {290001, 2, 0, -20},     // ordinary equipment into the special bag
        {470001, 1, 0, -30},     // money belongs nowhere
        {1200001, 1, 0, 1},      // a star soul goes anywhere
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.excelID << " -> " << c.target);
        CKVItem* item = At(c.excelID, 0, 0, 0);
        item->SetInt(98, c.special);
        EXPECT_EQ(Put(0, 0, 0, c.target, c.x, 0), c.code);
        m_player->GetItemPanel(0)->RemoveChild(item->ID());
    }
}

TEST_F(OperatorMngPlacementTest, OwnershipStateAndTheMovingObject)
{
    CKVItem* item = At(440001, 1, 0, 0);
    EXPECT_EQ(m_mng->TryPutPDItemTo(m_world.Person(), 1, 0, 0, 9, 0, 0), -7);
    EXPECT_EQ(Put(1, 0, 0, 13, 0, 0), -222);  // no mount for horse equipment
    EXPECT_EQ(Put(4, 0, 0, 1, 0, 0), -10);    // a skill is not an item
    EXPECT_EQ(Put(1, 5, 5, 9, 0, 0), -10);    // nothing there
    item->SetInt(30, 1);
    EXPECT_EQ(Put(1, 0, 0, 12, 0, 0), -11);  // no forge item: the compound panel is not open
    At(static_cast<int>(GetForgeItemExcelID()), 2, 5, 5);
    EXPECT_EQ(Put(1, 0, 0, 12, 0, 0), -77);
    item->SetInt(48, 0);
    EXPECT_EQ(Put(1, 0, 0, 9, 0, 0), -89);
    EXPECT_EQ(Put(1, 0, 0, 15, 0, 0), -11);  // no horse: no horse bag
    CKVItem* mount = At(450001, 3, 9, 0);
    EXPECT_EQ(Put(1, 0, 0, 15, 0, 0), -89);
    item->SetInt(48, 1);
    m_player->SetInt(98, 7);
    EXPECT_EQ(Put(1, 0, 0, 25, 1, 0), -1007);
    m_player->SetInt(98, 0);
    m_player->SetHaveKill(1);
    EXPECT_EQ(Put(1, 0, 0, 22, 3, 0), -1007);
    m_player->SetHaveKill(0);
    EXPECT_NE(mount, nullptr);
    m_player->SetInt(200, 1);
    EXPECT_EQ(Put(3, 9, 0, 1, 4, 4), -333);
}

TEST_F(OperatorMngPlacementTest, EquipmentSlotsAndWeaponPairing)
{
    At(290001, 1, 0, 0);  // type 9, slot 0
    EXPECT_EQ(Put(1, 0, 0, 3, 0, 0), 1);
    EXPECT_EQ(Put(1, 0, 0, 3, 1, 0), -18);
    EXPECT_EQ(Put(1, 0, 0, 3, 11, 0), -18);

    At(210001, 1, 1, 0);                  // two-slot weapon, type 14
    At(40001, 1, 2, 0);                   // kind 4, type 14
    At(20001, 1, 3, 0);                   // kind 2, type 13
    At(80001, 1, 4, 0);                   // kind 8, type 14
    EXPECT_EQ(Put(1, 1, 0, 3, 5, 0), 1);  // both hands free
    CKVItem* left = At(70001, 3, 4, 0);   // kind 7 in slot 4
    EXPECT_EQ(Put(1, 1, 0, 3, 5, 0), 1);  // slot 5 free: pairing skipped
    EXPECT_EQ(Put(1, 2, 0, 3, 5, 0), -14);
    left->SetInt(3, 20002);  // kind 2 in slot 4
    EXPECT_EQ(Put(1, 2, 0, 3, 5, 0), 1);
    EXPECT_EQ(Put(1, 4, 0, 3, 5, 0), -15);
    CKVItem* right = At(40002, 3, 5, 0);
    EXPECT_EQ(Put(1, 1, 0, 3, 5, 0), -13);
    right->SetInt(3, 80002);  // kind 8 in slot 5
    EXPECT_EQ(Put(1, 3, 0, 3, 4, 0), -16);
    right->SetInt(3, 210002);  // two-slot weapon in slot 5
    EXPECT_EQ(Put(1, 3, 0, 3, 4, 0), 1);
    left->SetInt(3, 30001);   // kind 3, type 13
    right->SetInt(3, 40003);  // kind 4
    At(70002, 1, 5, 0);       // kind 7, type 13
    EXPECT_EQ(Put(1, 5, 0, 3, 4, 0), -17);
}

TEST_F(OperatorMngPlacementTest, HorseSoldierSoulAndHirelingSlots)
{
    At(450010, 3, 9, 0);  // a mount
    At(460001, 1, 0, 0);  // a general item
    EXPECT_EQ(Put(1, 0, 0, 13, 0, 0), -24);

    // Hireling talisman slots.
    CKVItem* general = At(440001, 1, 1, 0);
    EXPECT_EQ(Put(1, 1, 0, 22, 0, 0), -1008);
    EXPECT_EQ(Put(1, 1, 0, 22, 1, 0), -1009);
    EXPECT_EQ(Put(1, 1, 0, 22, 2, 0), -1011);
    EXPECT_EQ(Put(1, 1, 0, 22, 3, 0), 1);
    EXPECT_EQ(Put(1, 1, 0, 22, 4, 0), -1013);
    EXPECT_EQ(Put(1, 1, 0, 22, 5, 0), -1014);
    general->SetInt(3, 420001);  // stuff, type 2
    EXPECT_EQ(Put(1, 1, 0, 22, 4, 0), 1);
    EXPECT_EQ(Put(1, 1, 0, 22, 3, 0), -1012);
    At(480030, 1, 2, 0);
    EXPECT_EQ(Put(1, 2, 0, 22, 5, 0), 1);
    At(480050, 1, 3, 0);
    EXPECT_EQ(Put(1, 3, 0, 22, 5, 0), -30);
}

TEST_F(OperatorMngPlacementTest, WorkPanels)
{
    struct Case
    {
        int excelID;
        int target, slot;
        int code;
    };
    const Case cases[] = {
        {290001, 25, 0, 1},     {290001, 25, 1, -1015}, {432001, 25, 1, 1},     {290001, 26, 0, 1},
        {290001, 30, 0, -21},   {431541, 30, 0, 1},     {440001, 30, 0, -1015}, {443548, 30, 1, 1},
        {443552, 30, 3, 1},     {431662, 34, 8, 1},     {431662, 34, 9, -1015}, {431672, 34, 9, 1},
        {443664, 38, 2, 1},     {443664, 38, 1, -1015}, {443612, 35, 1, 1},     {440001, 51, 1, 1},
        {440001, 51, 0, -1015},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.excelID << " -> " << c.target << "/" << c.slot);
        CKVItem* item = At(c.excelID, 1, 0, 0);
        EXPECT_EQ(Put(1, 0, 0, c.target, c.slot, 0), c.code);
        m_player->GetItemPanel(1)->RemoveChild(item->ID());
    }
}

TEST_F(OperatorMngPlacementTest, StarPlates)
{
    gFormulaParaSet.XingChenOpen.XingChenOpen = 0;
    At(1200001, 1, 0, 0);
    EXPECT_EQ(Put(1, 0, 0, 40, 0, 0), 0);
    const auto closed = m_host.PacksOf(13281);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(std::vector<int>({closed[0].p1, closed[0].p2, closed[0].p3}), (std::vector<int>{2, 0xFFFF, 0xFFFF}));

    gFormulaParaSet.XingChenOpen.XingChenOpen = 1;
    for (int& level : gFormulaParaSet.XingPanOpenLevel) level = 0;
    for (int& id : gFormulaParaSet.ExpStarExecelId) id = -1;
    for (int32_t* plate : {gFormulaParaSet.XingPanPos_1, gFormulaParaSet.XingPanPos_2, gFormulaParaSet.XingPanPos_3,
                           gFormulaParaSet.XingPanPos_4, gFormulaParaSet.XingPanPos_5, gFormulaParaSet.XingPanPos_6,
                           gFormulaParaSet.XingPanPos_7})
        for (int i = 0; i < 9; ++i) plate[i] = 0;
    gFormulaParaSet.XingPanPos_6[4] = 1;
    EXPECT_EQ(Put(1, 0, 0, 40, 1, 1), 1);
    {
        kvtest::ErrorLogCapture capture;
        EXPECT_EQ(Put(1, 0, 0, 46, 1, 1), -1);  // plate 7 follows the sixth list
        EXPECT_EQ(Put(1, 0, 0, 45, 1, 1), -1);
        gFormulaParaSet.XingPanOpenLevel[0] = 10;
        EXPECT_EQ(Put(1, 0, 0, 40, 0, 0), -1);
        gFormulaParaSet.XingPanOpenLevel[0] = 0;
        At(1200002, 40, 2, 2);  // the same star-soul type on plate 1
        EXPECT_EQ(Put(1, 0, 0, 40, 0, 0), -1);
        At(440001, 1, 1, 0);
        EXPECT_EQ(Put(1, 1, 0, 41, 0, 0), -1);
        EXPECT_THAT(capture.Texts(), ElementsAre("Error： 7 位置不能摆放星魂 ", "Error： 6 位置不能摆放星魂 ",
                                                 "Error： 角色等级过低，功能尚未开启 ",
                                                 "Error： 星魂不能放入相同类型的!", "Error： 不是星魂，不能装备"));
    }
    const auto rolls = m_host.PacksOf(13372);
    ASSERT_EQ(rolls.size(), 1u);
    EXPECT_EQ(rolls[0].p1, 17);
    // Another type goes beside it; the moving soul itself does not count against its cell.
    At(1220001, 1, 2, 0);
    EXPECT_EQ(Put(1, 2, 0, 40, 0, 0), 1);
    EXPECT_EQ(Put(40, 2, 2, 40, 2, 2), 1);
    gFormulaParaSet.ExpStarExecelId[2] = 1220001;
    EXPECT_EQ(Put(1, 2, 0, 40, 0, 0), -1);
}
}  // namespace
