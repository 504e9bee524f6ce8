// A player's panel groups: page counts from functional items, the panel lists, the
// single-item placement and its dry run, and the panel queries over the pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/KVCore.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"
#include "win32/clock.h"

namespace
{
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

constexpr int kPanelsSize2x2 = 5;
constexpr int kPanelsSize2x4 = 7;

class PlayerPanelsTest : public testing::Test
{
protected:
    PlayerPanelsTest()
    {
        CORE_Init();
        m_clock.SetTime(1700000000);
        m_clock.SetTickCount(1000000);
        CKVOperatorMng::m_pKVOperatorMng = &m_mng;
        m_player = m_world.Player(3, 900);
    }
    ~PlayerPanelsTest() override { CKVOperatorMng::m_pKVOperatorMng = nullptr; }

    void Grant(int excelID)
    {
        CKVPlayer::SFunctionalItem right;
        right.nExcelID = excelID;
        right.tStart = 1700000000;
        m_player->AddFunctionalItem(right);
    }
    std::vector<int> Expand(std::vector<int> panels, int all = 0) const
    {
        std::vector<int> out;
        m_player->GetItemPanelArray(panels.data(), static_cast<int>(panels.size()), out, all);
        return out;
    }
    std::vector<int> Group(int panel, int all = 0) const
    {
        std::vector<ENUM_UI_PANEL> out;
        m_player->GetItemPanelArray(panel, out, all);
        return std::vector<int>(out.begin(), out.end());
    }
    // A loose item (no panel) of the size code.
    CKVItem* Loose(int excelID, int sizeCode = 0)
    {
        CKVItem* item = m_world.Item(excelID);
        item->SetInt(27, sizeCode);
        return item;
    }
    // A stackable item with units and a largest stack.
    CKVItem* Stack(CKVItem* item, int units, int limit = 20)
    {
        item->SetInt(97, units);
        item->SetInt(38, limit);
        return item;
    }
    // Ten 1 x 1 items along row 0 of the page.
    void FillRow(int panel, int row)
    {
        for (int c = 0; c < 10; ++c) m_world.ItemAt(m_player, 500000 + c, panel, c, row);
    }
    std::vector<int> Ids(int panel)
    {
        std::vector<int> ids;
        const CAutoPanel handle = m_player->GetItemPanel(panel);
        for (POSITION pos = handle->GetHeadPosChild(); pos;) ids.push_back(handle->GetNextChild(pos));
        return ids;
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::ErrorLogCapture m_log;
    plat::TestClock m_clock;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng m_mng;
    CKVPlayer* m_player = nullptr;
};

TEST_F(PlayerPanelsTest, PageCountsComeFromTheLargestFunctionalItem)
{
    EXPECT_EQ(m_player->GetItemPanelNumber(1, 0), 1u);
    EXPECT_THAT(Group(17), ElementsAre(1));
    Grant(440013);
    EXPECT_EQ(m_player->GetItemPanelNumber(16, 0), 3u);
    EXPECT_THAT(Group(1), ElementsAre(1, 16, 17));
    EXPECT_TRUE(m_player->IfCanOptItemPanel(17, false, 0));
    EXPECT_FALSE(m_player->IfCanOptItemPanel(18, false, 0));
    EXPECT_FALSE(m_player->IfCanOptItemPanel(32, false, 1));
    Grant(440010);  // a smaller item changes nothing
    EXPECT_EQ(m_player->GetBagPageCount(), 3);
    Grant(440017);
    EXPECT_THAT(Group(32), ElementsAre(1, 16, 17, 18, 32));

    // The depot counts only while it is open, unless all are asked for.
    Grant(440014);
    EXPECT_EQ(m_player->GetItemPanelNumber(9, 0), 0u);
    EXPECT_THAT(Group(19), IsEmpty());
    EXPECT_THAT(Group(9, 1), ElementsAre(9, 19, 20));
    EXPECT_TRUE(m_player->IfCanOptItemPanel(20, false, 1));
    EXPECT_FALSE(m_player->IfCanOptItemPanel(21, false, 1));
    m_player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
    EXPECT_THAT(Group(21), ElementsAre(9, 19, 20));
    EXPECT_TRUE(m_player->IfCanOptItemPanel(19, false, 0));

    // The array form writes no more than its capacity.
    ENUM_UI_PANEL two[2] = {};
    EXPECT_EQ(m_player->GetItemPanelArray(1, two, 2, 0), 2u);
    EXPECT_EQ(two[1], UI_PANEL_ITEM_2);
    EXPECT_EQ(m_player->GetItemPanelArray(1, two, 0, 0), 0u);
}

TEST_F(PlayerPanelsTest, PanelListsFollowTheBagForgeHorseAndDepot)
{
    Grant(440010);
    EXPECT_THAT(Expand({1, 2, 12}), ElementsAre(1, 2, 16));
    EXPECT_THAT(Expand({-1}), ElementsAre(0, 1, 2, 3, 13, 16, 37));
    EXPECT_THAT(Expand({-1, 3}), ElementsAre(3));  // -1 counts only alone
    EXPECT_THAT(Expand({4, 14, 24, 52, -2}), IsEmpty());
    EXPECT_THAT(Expand({10, 11, 23, 36, 51}), ElementsAre(10, 11, 23, 36, 51));
    EXPECT_EQ(m_player->GetItemPanelNumber(15, 1), 1u);
    EXPECT_EQ(m_player->GetItemPanelNumber(15, 0), 0u);

    gFormulaParaSet.ItemForgeExcelID = 440900;
    m_world.ItemAt(m_player, 440900, 2, 0, 0);
    m_world.ItemAt(m_player, 470001, 3, 9, 0);  // a mount
    m_player->GetDepotState().dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
    EXPECT_THAT(Expand({-1}), ElementsAre(0, 1, 2, 3, 9, 12, 13, 15, 16, 37));
    EXPECT_EQ(m_player->GetItemPanelNumber(-1, 0), 21u);
}

TEST_F(PlayerPanelsTest, PlacementTakesTheFirstFreeRectangleRowByRow)
{
    FillRow(1, 0);
    CKVItem* square = Loose(440100, kPanelsSize2x2);
    int page = -1;
    ASSERT_EQ(m_player->AutoItemPutEx(square, 1, &page, 1), 2);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(square->GetInt(39), 0);
    EXPECT_EQ(square->GetInt(40), 1);
    EXPECT_EQ(square->GetInt(108), 1);
    EXPECT_EQ(square->GetParent(), m_player->ID());

    // The next 2 x 4 fits only from column 2 of row 1.
    CKVItem* tall = Loose(440101, kPanelsSize2x4);
    EXPECT_EQ(m_player->AutoItemPutEx(tall, 1, nullptr, 0), 2);
    EXPECT_EQ(tall->GetInt(39), 2);
    EXPECT_EQ(tall->GetInt(40), 1);

    // Equipment cells are one row high; a full bag with a second page goes there.
    CKVItem* armour = Loose(440102, kPanelsSize2x4);
    EXPECT_EQ(m_player->AutoItemPutEx(armour, 3, nullptr, 0), 2);
    EXPECT_EQ(armour->GetInt(40), 0);
    for (int r = 1; r < 6; ++r) FillRow(1, r);
    EXPECT_EQ(m_player->AutoItemPutEx(Loose(440103), 1, nullptr, 0), 0);
    Grant(440010);
    CKVItem* later = Loose(440103);
    EXPECT_EQ(m_player->AutoItemPutEx(later, 1, &page, 0), 2);
    EXPECT_EQ(page, 16);
}

TEST_F(PlayerPanelsTest, StacksMergeBeforeACellIsTaken)
{
    const struct
    {
        int held;
        int expected;
        int heldAfter;
        int unitsAfter;
        bool placed;
    } cases[] = {{18, 2, 20, 5, true}, {13, 1, 20, 7, false}, {20, 2, 20, 7, true}};
    for (const auto& c : cases)
    {
        CKVItem* old = Stack(m_world.ItemAt(m_player, 440001, 1, 3, 3), c.held);
        CKVItem* item = Stack(Loose(440001), 7);
        int unitsLeft = -1;
        int testPage = -1;
        EXPECT_EQ(m_player->TestAutoItemPutEx(item, 1, &testPage, &unitsLeft), c.expected) << c.held;
        EXPECT_EQ(unitsLeft, 0);
        EXPECT_EQ(old->GetInt(97), c.held);  // the dry run changes nothing
        int page = -1;
        EXPECT_EQ(m_player->AutoItemPutEx(item, 1, &page, 1), c.expected) << c.held;
        EXPECT_EQ(page, 1);
        EXPECT_EQ(old->GetInt(97), c.heldAfter);
        EXPECT_EQ(item->GetInt(97), c.unitsAfter);
        EXPECT_EQ(item->GetInt(108), c.placed ? 1 : 0);
        m_player->RemoveItem(old->ID(), 1);
        if (c.placed) m_player->RemoveItem(item->ID(), 1);
    }

    // Another bind flag or panel 36 never merges.
    CKVItem* bound = Stack(m_world.ItemAt(m_player, 440001, 1, 0, 0), 1);
    bound->SetCollEquid(2);
    CKVItem* free = Stack(Loose(440001), 3);
    EXPECT_EQ(m_player->AutoItemPutEx(free, 1, nullptr, 0), 2);
    CKVItem* inBox = Stack(m_world.ItemAt(m_player, 440001, 36, 0, 0), 1);
    EXPECT_EQ(m_player->AutoItemPutEx(Stack(Loose(440001), 2), 36, nullptr, 0), 2);
    EXPECT_EQ(inBox->GetInt(97), 1);
}

TEST_F(PlayerPanelsTest, SpecialBagItemsGoOnlyToTheSpecialBag)
{
    CKVItem* special = Loose(440200);
    special->SetInt(98, 7);
    CKVItem* plain = Loose(440201);
    EXPECT_EQ(m_player->AutoItemPutEx(special, 1, nullptr, 0), 0);
    EXPECT_EQ(m_player->AutoItemPutEx(plain, 2, nullptr, 0), 0);
    int page = -1;
    EXPECT_EQ(m_player->AutoItemPutEx(special->ID(), 1, &page, 0), 2);
    EXPECT_EQ(page, 2);
    EXPECT_EQ(m_player->AutoItemPutEx(plain->ID(), 2, &page, 0), 2);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(m_player->AutoItemPutEx(-5, 1, &page, 0), 0);
}

TEST_F(PlayerPanelsTest, QueriesWalkThePagesThePlayerHas)
{
    CKVItem* far = m_world.ItemAt(m_player, 440300, 16, 0, 0);
    // The person-level queries see page 16 only while the player has two bag pages.
    EXPECT_EQ(m_player->IsHaveItem(far->ID(), -1), 0);
    EXPECT_EQ(m_player->GetItemByExcelID(440300), nullptr);
    Grant(440010);
    EXPECT_EQ(m_player->IsHaveItem(far->ID(), -1), 1);
    EXPECT_EQ(m_player->GetItemByExcelID(440300), far);

    CKVItem* near = m_world.ItemAt(m_player, 440310, 1, 1, 0);
    const int panels[] = {1, 16};
    EXPECT_EQ(m_player->FindFirstItem(panels, 2, 440300, 440320), near);
    EXPECT_EQ(m_player->FindFirstItem(panels + 1, 1, 440300, 440320), far);
    EXPECT_EQ(m_player->FindFirstItem(panels, 2, 440301, 440309), nullptr);
    EXPECT_EQ(m_player->FindFirstItem(panels, 0, 0, 999999), nullptr);
    EXPECT_EQ(m_player->GetItem(1, near->ID()), near);
    EXPECT_EQ(m_player->GetItem(16, near->ID()), nullptr);

    EXPECT_EQ(m_player->RemoveItem(near->ID(), 1), 1);
    EXPECT_EQ(m_player->GetItem(1, near->ID()), nullptr);
    EXPECT_EQ(m_player->RemoveItem(-1, 1), 0);
    // The trade panel is the player's offer list; the stall panel exists only at a stall.
    m_player->GetTradePanelMng().GetItems().push_back(near->ID());
    EXPECT_EQ(m_player->RemoveItem(near->ID(), 11), 1);
    EXPECT_TRUE(m_player->GetTradePanelMng().GetItems().empty());
    EXPECT_EQ(m_player->RemoveItem(near->ID(), 10), 0);

    gFormulaParaSet.ItemForgeExcelID = 440900;
    EXPECT_EQ(m_player->IsHaveForgeItem(), 0);
    m_world.ItemAt(m_player, 440900, 1, 2, 0);  // the bag does not count
    EXPECT_EQ(m_player->IsHaveForgeItem(), 0);
    m_world.ItemAt(m_player, 440900, 19, 0, 0);
    EXPECT_EQ(m_player->IsHaveForgeItem(), 1);
}

TEST_F(PlayerPanelsTest, ArrangingOrdersBySizeAndDropsVanishedItems)
{
    CKVChildren list;
    const int sizes[] = {0, 7, 2, 7, 5};
    std::vector<int> ids;
    for (int s : sizes) ids.push_back(Loose(440400, s)->ID());
    for (int id : ids) list.AddChild(id);
    list.AddChild(250);  // names no item
    CKVPlayer::ArrangePanel(list);
    std::vector<int> order;
    for (POSITION pos = list.GetHeadPosChild(); pos;) order.push_back(list.GetNextChild(pos));
    EXPECT_THAT(order, ElementsAre(ids[1], ids[3], ids[4], ids[2], ids[0]));

    CKVChildren crowded;
    for (int i = 0; i < 37; ++i) crowded.AddChild(ids[0]);
    CKVPlayer::ArrangePanel(crowded);
    EXPECT_EQ(crowded.ChildCount(), 37);
}

TEST_F(PlayerPanelsTest, DepotChecksFollowTheOpenBitAndThePassword)
{
    CKVPlayer::SDepotState& depot = m_player->GetDepotState();
    EXPECT_EQ(m_player->IfCanOptDepot(true), 3);
    EXPECT_EQ(m_player->IfCanOptDepot(false), 0);
    EXPECT_TRUE(m_player->IfCanOptItemPanel(9, false, 0));
    depot.dwFlags = CKVPlayer::DEPOT_FLAG_PASSWORD | (10u << 5);
    EXPECT_EQ(m_player->IfCanOptDepot(false), 1);
    EXPECT_FALSE(m_player->IfCanOptItemPanel(9, false, 0));
    EXPECT_TRUE(m_player->IfCanOptItemPanel(9, false, 1));
    depot.dwOpenTime = GetTickCount();  // within the protection time
    EXPECT_EQ(m_player->IfCanOptDepot(false), 0);
    depot.dwFlags |= CKVPlayer::DEPOT_FLAG_OPEN;
    EXPECT_EQ(m_player->IfCanOptDepot(true), 0);
}
}  // namespace
