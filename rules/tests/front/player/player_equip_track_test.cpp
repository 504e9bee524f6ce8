// The equipment others see: changed cells marked after a recomputation and flushed as one
// host message each, and the ride item and its kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using EquipWords = std::vector<int>;

class PlayerEquipTrackTest : public testing::Test
{
protected:
    PlayerEquipTrackTest()
    {
        CORE_Init();
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
    }
    ~PlayerEquipTrackTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    CKVItem* Wear(int excelID, int panel, int cell)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, cell, 0);
        item->SetInt(99, 1);
        item->SetInt(25, 100);
        return item;
    }
    std::vector<EquipWords> Flush()
    {
        m_host.messages.clear();
        m_player->ChangeGSEquipItem();
        return m_host.SentWords(1017);
    }
    EquipWords Cell(int panel, int cell, int item) const { return {m_player->ID(), panel, cell, item, 1}; }

    kvtest::TypeTablesGuard m_types;
    kvtest::ErrorLogCapture m_log;
    // Worn items without use requirements keep their effects through the recalculations.
    kvtest::ScopedTableLoad<CItemAttribTable> m_rows{
        g_EquipTable, kvtest::FreeItemRows({450001, 450002, 450003, 450004, 450005, 450006, 450007, 450008, 450010,
                                            450011, 450012, 450013, 450014})};
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerEquipTrackTest, ChangedCellsAreSentOnceEach)
{
    CKVItem* weapon = Wear(450001, 3, 2);
    m_player->CheckEquipItemChange(0, 0);
    EXPECT_THAT(Flush(), ElementsAre(Cell(3, 2, weapon->ID())));
    EXPECT_THAT(Flush(), IsEmpty());

    // Replaced, emptied and filled cells of the three rows: the emptied ones of a row first.
    m_player->RemoveItem(weapon->ID(), 3);
    CKVItem* other = Wear(450002, 3, 2);
    CKVItem* saddle = Wear(450003, 13, 4);
    CKVItem* soul = Wear(450004, 37, 22);
    CKVItem* ring = Wear(450005, 3, 7);
    m_player->CheckEquipItemChange(0, 0);
    EXPECT_THAT(Flush(), ElementsAre(Cell(3, 2, other->ID()), Cell(3, 7, ring->ID()), Cell(13, 4, saddle->ID()),
                                     Cell(37, 22, soul->ID())));
    m_player->RemoveItem(saddle->ID(), 13);
    m_player->RemoveItem(ring->ID(), 3);
    CKVItem* boots = Wear(450006, 3, 1);
    m_player->CheckEquipItemChange(0, 0);
    // Taking equipment off runs the removing pass, which takes every soldier soul's effect off
    // too: its cell counts as emptied.
    EXPECT_THAT(Flush(), ElementsAre(Cell(3, 7, -1), Cell(3, 1, boots->ID()), Cell(13, 4, -1), Cell(37, 22, -1)));

    // Not worn, or lying past the row: not counted.
    CKVItem* loose = Wear(450007, 3, 3);
    loose->SetInt(99, 0);
    Wear(450008, 13, 9);
    m_player->CheckEquipItemChange(0, 0);
    EXPECT_THAT(Flush(), IsEmpty());
}

TEST_F(PlayerEquipTrackTest, HandCellsAndRecordingWithoutMarkingSendNothing)
{
    CKVItem* left = Wear(450010, 3, 11);
    Wear(450011, 3, 12);
    m_player->CheckEquipItemChange(0, 0);
    EXPECT_THAT(Flush(), IsEmpty());
    m_player->RemoveItem(left->ID(), 3);
    m_player->CheckEquipItemChange(0, 0);
    EXPECT_THAT(Flush(), IsEmpty());

    // Entering the game records what is worn; only later changes are sent.
    Wear(450012, 3, 0);
    Wear(450013, 37, 0);
    m_player->CheckEquipItemChange(1, 0);
    EXPECT_THAT(Flush(), IsEmpty());
    // Forgetting the equipment and horse rows marks them again; the soul row stays known.
    CKVItem* helmet = Wear(450014, 13, 0);
    m_player->CheckEquipItemChange(1, 0);
    m_player->CheckEquipItemChange(0, 1);
    std::vector<EquipWords> sent = Flush();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], Cell(13, 0, helmet->ID()));
    EXPECT_EQ(sent[0][1], 3);
}

TEST_F(PlayerEquipTrackTest, TheRideItemAndItsKind)
{
    EXPECT_EQ(m_player->GetRideItem(), nullptr);
    EXPECT_EQ(m_player->GetRideItemExcelID(), -1);
    EXPECT_EQ(m_player->GetRideItemKind(), RIDE_KIND_NONE);  // no table
    kvtest::ScopedTableLoad<CRideItemExtraAttribTable> rides(g_RideItemExtraAttribTable,
                                                             kvtest::TableRow(27, {{0, "450100"}, {25, "0"}}) +
                                                                 kvtest::TableRow(27, {{0, "450101"}, {25, "5"}}) +
                                                                 kvtest::TableRow(27, {{0, "450102"}, {25, "-3"}}));
    EXPECT_EQ(m_player->GetRideItemKind(), RIDE_KIND_NONE);  // no ride item
    const struct
    {
        int excelID;
        ENUM_RIDE_KIND kind;
    } cases[] = {{450100, RIDE_KIND_0}, {450101, RIDE_KIND_1}, {450102, RIDE_KIND_1}, {450199, RIDE_KIND_NONE}};
    for (const auto& c : cases)
    {
        CKVItem* mount = m_world.ItemAt(m_player, c.excelID, 3, 9, 0);
        EXPECT_EQ(m_player->GetRideItem(), mount);
        EXPECT_EQ(m_player->GetRideItemExcelID(), c.excelID);
        EXPECT_EQ(m_player->GetRideItemKind(), c.kind) << c.excelID;
        m_player->RemoveItem(mount->ID(), 3);
    }
}
}  // namespace
