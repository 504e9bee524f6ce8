// Item panels: the panel predicates, lookups by position, the grid check of a batch, batches
// carried out or refused as a whole (with the depot and open-stall guards), inlaying and the
// constant panels' refresh.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "formula_para_guard.h"
#include "free_item_rows.h"
#include "recording_host.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/operators/KVOperatorMng.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using kvtest::RecordingHost;
using testing::ElementsAre;

constexpr int kBagItem = 440001;    // general item
constexpr int kHelmet = 290001;     // equipment for slot 0
constexpr int kTwoHanded = 210001;  // two-slot weapon
constexpr int kShieldHand = 40001;  // kind 4, the second hand

TEST(OperatorMngPanelPredicates, PanelsAnswerAsTheirTable)
{
    struct Case
    {
        int panel;
        int item, shortcut, skill;
    };
    const Case cases[] = {
        {0, 1, 0, 0},  {3, 1, 0, 0},  {4, 0, 0, 1},  {5, 0, 1, 0},  {7, 0, 1, 0},  {8, 0, 0, 0},
        {9, 1, 0, 0},  {13, 1, 0, 0}, {14, 0, 0, 0}, {15, 1, 0, 0}, {23, 1, 0, 0}, {24, 0, 0, 0},
        {25, 1, 0, 0}, {51, 1, 0, 0}, {52, 0, 0, 0}, {-1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panel);
        EXPECT_EQ(IsItemPanel(c.panel), c.item);
        EXPECT_EQ(IsShortcutPanel(c.panel), c.shortcut);
        EXPECT_EQ(IsSkillPanel(c.panel), c.skill);
    }
    EXPECT_EQ(IsValidPanelPos(9, 11, 11), 1);
    EXPECT_EQ(IsValidPanelPos(9, 12, 0), 0);
    EXPECT_EQ(IsValidPanelPos(3, 16, 0), 1);
    EXPECT_EQ(IsValidPanelPos(3, 0, 1), 0);
    EXPECT_EQ(IsValidPanelPos(52, 0, 0), 0);
    EXPECT_EQ(IsValidPanelPos(1, -1, 0), 0);
    for (int kind : {21, 27, 34, 40, 43}) EXPECT_EQ(IsDoubleSlotEquipID(kind * 10000 + 1), 1) << kind;
    for (int kind : {20, 28, 33, 41, 42, 0}) EXPECT_EQ(IsDoubleSlotEquipID(kind * 10000 + 1), 0) << kind;
    EXPECT_EQ(IsDoubleSlotEquipID(-1), 0);
}

class OperatorMngPanelsTest : public testing::Test
{
protected:
    CKVItem* At(int excelID, int panel, int x, int y)
    {
        CKVItem* item = m_world.ItemAt(m_player, excelID, panel, x, y);
        item->SetInt(48, 1);  // may be stored in the depot
        item->SetInt(25, 1);  // not worn out
        return item;
    }
    void OpenDepot(bool open) { m_player->GetDepotState().dwFlags = open ? CKVPlayer::DEPOT_FLAG_OPEN : 0; }
    static std::vector<int> Place(const CKVItem* item)
    {
        return {item->GetInt(108), item->GetInt(39), item->GetInt(40)};
    }
    std::vector<int> Refreshed() const { return m_host.RefreshedPanels(); }

    kvtest::FormulaParaGuard m_para;
    kvtest::TypeTablesGuard m_types;
    kvtest::ScopedTableLoad<CItemAttribTable> m_equipRows{
        g_EquipTable, kvtest::FreeItemRows({kHelmet, kTwoHanded, kShieldHand, 450010})};
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(OperatorMngPanelsTest, LookupsByPositionAndExcelID)
{
    CKVItem* item = At(kBagItem, 1, 2, 3);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 2, 3), item);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 1, 3, 2), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetItemByPanelPos(m_player, 52, 2, 3), nullptr);
    EXPECT_EQ(CKVOperatorMng::IsItemInPanel(1, m_player, kBagItem), 1);
    EXPECT_EQ(CKVOperatorMng::IsItemInPanel(2, m_player, kBagItem), 0);
    EXPECT_EQ(CKVOperatorMng::IsItemInPanel(1, m_player, item), 1);
    EXPECT_EQ(CKVOperatorMng::IsItemInPanel(1, m_world.Person(), kBagItem), 0);
    EXPECT_EQ(CKVOperatorMng::GetSkillByPanelPos(m_player, 1, 0), nullptr);

    // A shortcut object is found by the slot attribute of its bar.
    CKVItem* linked = m_world.Item(kBagItem, m_player);
    linked->SetInt(16, 4);
    m_player->GetItemPanel(6)->AddChild(linked->ID());
    EXPECT_EQ(CKVOperatorMng::GetShortcutLinkObjByPanelPos(m_player, 6, 4), linked);
    EXPECT_EQ(CKVOperatorMng::GetShortcutLinkObjByPanelPos(m_player, 6, 3), nullptr);
    EXPECT_EQ(CKVOperatorMng::GetShortcutLinkObjByPanelPos(m_player, 9, 4), nullptr);
}

TEST_F(OperatorMngPanelsTest, GridCheckCodes)
{
    At(kShieldHand, 3, 4, 0);
    CKVItem* weapon = At(kTwoHanded, 1, 0, 0);
    At(kBagItem, 1, 1, 0);
    struct Case
    {
        const char* name;
        std::vector<int32_t> move;
        int panel;
        int code;
    };
    const Case cases[] = {
        {"two-slot weapon beside a held hand", {1, 0, 0, 3, 5, 0}, 3, -55},
        {"slot taken", {1, 0, 0, 3, 4, 0}, 3, -5},
        {"slot outside", {1, 0, 0, 3, 17, 0}, 3, -1005},
        {"mouse cell", {1, 0, 0, 0, 1, 0}, 0, -1004},
        {"cell taken", {1, 0, 0, 1, 1, 0}, 1, -6},
        {"outside the page", {1, 0, 0, 1, 10, 0}, 1, -1006},
        {"no object", {1, 5, 5, 1, 6, 0}, 1, -88},
        {"panel out of range", {53, 0, 0, 1, 6, 0}, 1, -33},
        {"work slot outside", {1, 0, 0, 26, 3, 0}, 26, -1014},
        {"horse slot outside", {1, 0, 0, 13, 9, 0}, 13, -1025},
        {"soldier slot outside", {1, 0, 0, 37, 23, 0}, 37, -1026},
        {"shortcut object missing", {5, 0, 0, 6, 0, 0}, 6, -3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVOperatorMng::PanelGrid grid = {};
        CKVOperatorMng::FillExistItemPos(m_player, c.panel, &grid, c.move.data(), 1);
        EXPECT_EQ(m_mng->CheckItemPanelPos(m_player, c.panel, &grid, c.move.data(), 1), c.code);
    }
    CKVOperatorMng::PanelGrid grid = {};
    const int32_t none[6] = {1, 0, 0, 2, 0, 0};
    EXPECT_EQ(m_mng->CheckItemPanelPos(m_player, 1, &grid, none, 1), 1);  // no record targets panel 1
    EXPECT_EQ(m_mng->CheckItemPanelPos(nullptr, 1, &grid, none, 1), -1);
    EXPECT_EQ(m_mng->CheckItemPanelPos(m_player, 1, nullptr, none, 1), -1);

    // The mount lock.
    CKVItem* mount = At(450010, 3, 9, 0);
    m_player->SetInt(200, 2);
    const int32_t off[6] = {3, 9, 0, 1, 5, 5};
    CKVOperatorMng::PanelGrid fresh = {};
    EXPECT_EQ(m_mng->CheckItemPanelPos(m_player, 1, &fresh, off, 1), -100);
    EXPECT_EQ(Place(mount), (std::vector<int>{3, 9, 0}));
    EXPECT_EQ(Place(weapon), (std::vector<int>{1, 0, 0}));
}

TEST_F(OperatorMngPanelsTest, BatchesAreCarriedOutWhole)
{
    CKVItem* a = At(kBagItem, 1, 0, 0);
    CKVItem* b = At(kBagItem + 1, 1, 1, 0);
    // Swapping two items: each leaves its own cell free for the other.
    const int32_t swap[12] = {1, 0, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, swap, 2), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Place(b), (std::vector<int>{1, 0, 0}));
    // Onto its own cell.
    const int32_t same[6] = {1, 1, 0, 1, 1, 0};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, same, 1), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 1, 0}));
    // Into the depot and onto the helmet slot.
    OpenDepot(true);
    CKVItem* helmet = At(kHelmet, 1, 5, 5);
    const int32_t wear[12] = {1, 1, 0, 9, 11, 11, 1, 5, 5, 3, 0, 0};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, wear, 2), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{9, 11, 11}));
    EXPECT_EQ(Place(helmet), (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(m_player->GetItemPanel(9)->ChildCount(), 1);
    EXPECT_EQ(m_player->GetItemPanel(3)->ChildCount(), 1);
    EXPECT_TRUE(m_host.PacksOf(13324).empty());
}

TEST_F(OperatorMngPanelsTest, RefusedBatchesChangeNothingAndResendTheirPanels)
{
    CKVItem* a = At(kBagItem, 1, 0, 0);
    CKVItem* b = At(kBagItem + 1, 1, 1, 0);
    At(kBagItem + 2, 1, 2, 0);
    // The second record's cell is taken: the first record does not move either.
    const int32_t taken[12] = {1, 0, 0, 1, 5, 5, 1, 1, 0, 1, 2, 0};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, taken, 2), 0);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Place(b), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Refreshed(), (std::vector<int>{1}));
    m_host.clientPacks.clear();

    // A general item refused by the equipment: every named panel once, in record order.
    const int32_t wrong[12] = {1, 0, 0, 0, 0, 0, 1, 1, 0, 3, 0, 0};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, wrong, 2), 0);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Refreshed(), (std::vector<int>{1, 0, 3}));
    m_host.clientPacks.clear();

    // A panel outside 0-51 fails the batch; panels up to 83 are resent, others not.
    const int32_t outside[12] = {1, 0, 0, 57, 0, 0, 84, 0, 0, 52, 0, 0};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, outside, 2), 0);
    EXPECT_EQ(Refreshed(), (std::vector<int>{1}));
    EXPECT_EQ(Place(a), (std::vector<int>{1, 0, 0}));

    EXPECT_EQ(m_mng->DoCheckItemPos(m_world.Person(), taken, 2), 0);
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, nullptr, 2), 0);
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, taken, 0), 0);
}

TEST_F(OperatorMngPanelsTest, EveryDepotPageNeedsTheDepotOpen)
{
    kvtest::ErrorLogCapture capture;
    for (int page : {9, 19, 20, 21, 33})
    {
        SCOPED_TRACE(page);
        CKVItem* item = At(kBagItem, page, 0, 0);
        OpenDepot(false);
        EXPECT_EQ(m_mng->MoveItemInPanel(m_player, page, 0, 0, 1, 7, 0), 0);
        EXPECT_EQ(Place(item), (std::vector<int>{page, 0, 0}));
        OpenDepot(true);
        EXPECT_EQ(m_mng->MoveItemInPanel(m_player, page, 0, 0, 1, 7, 0), 1);
        EXPECT_EQ(Place(item), (std::vector<int>{1, 7, 0}));
        m_player->GetItemPanel(1)->RemoveChild(item->ID());
    }
    // Through a batch: a closed depot is not among the player's pages either.
    CKVItem* item = At(kBagItem, 9, 0, 0);
    const int32_t out[6] = {9, 0, 0, 1, 7, 0};
    OpenDepot(false);
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, out, 1), 0);
    EXPECT_EQ(Place(item), (std::vector<int>{9, 0, 0}));
    OpenDepot(true);
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, out, 1), 1);
    EXPECT_EQ(Place(item), (std::vector<int>{1, 7, 0}));
    const std::vector<std::string> texts = capture.Texts();
    ASSERT_EQ(texts.size(), 5u);
    for (const std::string& text : texts) EXPECT_EQ(text, "Error： 当前不能操作仓库");
}

int g_stallSiteState = -1;
int StallSiteState(int sceneID, int index)
{
    return sceneID == 30 && index == 3 ? g_stallSiteState : -1;
}

TEST_F(OperatorMngPanelsTest, AnOpenStallGuardsEveryRecord)
{
    const SOperatorPanelHooks saved = CKVOperatorMng::GetPanelHooks();
    SOperatorPanelHooks hooks;
    hooks.pfnGetStallSiteState = StallSiteState;
    CKVOperatorMng::SetPanelHooks(hooks);
    m_player->SetInt(171, 3);
    m_player->SetInt(98, 7);
    g_stallSiteState = 2;
    CKVItem* a = At(kBagItem, 1, 0, 0);
    // The stall record comes second: the whole batch is refused with the notice.
    const int32_t batch[12] = {1, 0, 0, 1, 5, 5, 10, 0, 0, 2, 0, 0};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, batch, 2), 0);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Refreshed(), (std::vector<int>{1, 2}));  // the stall page holds no list here
    auto notices = m_host.PacksOf(13372);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(std::vector<int>({notices[0].p1, notices[0].p2, notices[0].p3}), (std::vector<int>{28, 0, 0xFFFF}));
    m_host.clientPacks.clear();

    // A record from the mouse ends the refusal without a notice.
    const int32_t mouse[12] = {10, 0, 0, 1, 5, 5, 0, 0, 0, 1, 6, 6};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, mouse, 2), 0);
    EXPECT_EQ(Refreshed(), (std::vector<int>{1}));
    EXPECT_TRUE(m_host.PacksOf(13372).empty());
    m_host.clientPacks.clear();

    // A closed stall or another state lets the batch through.
    g_stallSiteState = 1;
    const int32_t bag[6] = {1, 0, 0, 1, 5, 5};
    EXPECT_EQ(m_mng->DoCheckItemPos(m_player, bag, 1), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 5, 5}));
    CKVOperatorMng::SetPanelHooks(saved);
}

TEST_F(OperatorMngPanelsTest, ShortcutsInlayAndConstantPanels)
{
    CKVItem* potion = At(kBagItem, 1, 0, 0);
    EXPECT_EQ(m_mng->MoveItemInPanel(m_player, 1, 0, 0, 5, 2, 0), 1);
    EXPECT_EQ(potion->GetInt(39), 2);
    EXPECT_EQ(potion->GetInt(108), 1);  // a shortcut bar keeps the item's panel number
    EXPECT_EQ(m_mng->MoveItemInPanel(m_player, 1, 0, 0, 23, 0, 0), 0);
    EXPECT_EQ(m_mng->MoveItemInPanel(m_player, 1, 9, 9, 1, 0, 0), 0);
    EXPECT_EQ(m_mng->MoveItemInPanel(m_world.Person(), 1, 0, 0, 1, 1, 0), 0);
    {
        kvtest::ErrorLogCapture capture;
        EXPECT_EQ(m_mng->MoveItemInPanel(m_player, 1, 0, 0, 15, 0, 0), 0);
        EXPECT_EQ(m_mng->MoveItemInPanel(m_player, 1, 0, 0, 1, 10, 0), 0);
        EXPECT_THAT(capture.Texts(), ElementsAre("Error： 没有马，竟然也操作马的面板",
                                                 "Error： MoveItemInPanel放不下P1<1>x<0>y<0>,P2<1>x<10>y<0>！"));
    }

    EXPECT_EQ(m_mng->DoBesetItem(nullptr, 3, 0, 0, 1, 0, 0), -1);
    EXPECT_EQ(m_mng->DoBesetItem(m_player, 3, 0, 0, 1, 4, 4), -2);

    m_mng->UpdateConstPanelItem(nullptr);
    EXPECT_TRUE(m_host.clientPacks.empty());
    m_mng->UpdateConstPanelItem(m_player);
    EXPECT_EQ(Refreshed(), (std::vector<int>{1, 3, 0, 37}));  // bag pages 2-5 are not owned
}

TEST_F(OperatorMngPanelsTest, CheckListedItemsMakeTheHostStoreTheFile)
{
    m_mng->m_CheckItemsList.push_back(kBagItem);
    At(kBagItem, 1, 0, 0);
    EXPECT_EQ(m_mng->MoveItemInPanel(m_player, 1, 0, 0, 1, 1, 0), 1);
    const auto sent = m_host.Sent(1029);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, 14);
    EXPECT_EQ(m_mng->MoveItemInPanel(m_player, 1, 1, 0, 0, 0, 0), 1);
    EXPECT_EQ(m_host.Sent(1029).size(), 1u);
}
}  // namespace
