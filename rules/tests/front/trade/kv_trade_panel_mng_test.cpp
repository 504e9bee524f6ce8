// The trade panel manager: the snapshot of an exchange, the split and offered lists, the order of
// the offered items and the restore of the owner's items.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "rules/front/trade/KVTradePanelMng.h"
#include "trade_world.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct RestorePlace
{
    int id, column, row, panel;
    bool operator==(const RestorePlace&) const = default;
};

std::vector<RestorePlace> RestorePlaces(const std::vector<SKVTradeItemPlace>& list)
{
    std::vector<RestorePlace> out;
    for (const SKVTradeItemPlace& p : list) out.push_back({p.nItemID, p.wColumn, p.wRow, p.nPanel});
    return out;
}

std::vector<int> RestoreOffered(const CKVTradePanelMng& mng)
{
    return {mng.GetItems().begin(), mng.GetItems().end()};
}

class TradePanelMngTest : public testing::Test
{
protected:
    kvtest::TradeWorld w;
    CKVTradePanelMng mng;
};

TEST_F(TradePanelMngTest, BeginSnapshotsTheListedPanelsInAscendingOrder)
{
    EXPECT_EQ(mng.GetOwner(), -1);
    EXPECT_TRUE(mng.GetItems().empty() && mng.GetBakItems().empty() && mng.GetSplitItems().empty());
    EXPECT_EQ(mng.Begin(nullptr), 0);

    const int eq = w.Item(w.a, 440001, 3, 4, 0)->ID();
    const int special = w.Item(w.a, 440002, 2, 1, 2)->ID();
    const int bag = w.Item(w.a, 440003, 1, 5, 6)->ID();
    const int last = w.Item(w.a, 440004, 51, 0, 1)->ID();
    w.Item(w.a, 440005, 9, 0, 0);         // the depot is not in the list
    w.a->GetItemPanel(1)->AddChild(999);  // an ID of no item is skipped
    mng.GetItems().push_back(bag);        // earlier lists are emptied
    mng.AddSplitItem(w.world.Item(1));

    EXPECT_EQ(mng.Begin(w.a), 1);
    EXPECT_EQ(mng.GetOwner(), 901);
    EXPECT_THAT(RestorePlaces(mng.GetBakItems()),
                ElementsAre(RestorePlace{bag, 5, 6, 1}, RestorePlace{special, 1, 2, 2}, RestorePlace{eq, 4, 0, 3},
                            RestorePlace{last, 0, 1, 51}));
    EXPECT_TRUE(mng.GetItems().empty() && mng.GetSplitItems().empty());
}

TEST_F(TradePanelMngTest, SplitAndRemovalListsFollowTheirRules)
{
    const int kept = w.Item(w.a, 440001, 1, 0, 0)->ID();
    CKVItem* bothItem = w.Item(w.a, 440002, 1, 1, 0);
    const int both = bothItem->ID();
    mng.Begin(w.a);
    CKVItem* split = w.world.Item(440003);
    mng.AddSplitItem(split);
    mng.AddSplitItem(nullptr);
    EXPECT_THAT(RestorePlaces(mng.GetSplitItems()), ElementsAre(RestorePlace{split->ID(), 65535, 65535, -1}));
    EXPECT_EQ(mng.GetSplitItems()[0].nPanel, -1);

    // A snapshot record is removed before any split record of the same ID.
    mng.AddSplitItem(bothItem);
    mng.RemoveBakItem(both);
    EXPECT_THAT(RestorePlaces(mng.GetBakItems()), ElementsAre(RestorePlace{kept, 0, 0, 1}));
    EXPECT_EQ(mng.GetSplitItems().size(), 2u);
    mng.RemoveBakItem(both);
    EXPECT_THAT(RestorePlaces(mng.GetSplitItems()), ElementsAre(RestorePlace{split->ID(), 65535, 65535, -1}));

    // RemoveItem takes the snapshot records and every offer of the ID.
    mng.GetItems() = {kept, split->ID(), kept};
    mng.RemoveItem(kept);
    EXPECT_THAT(RestoreOffered(mng), ElementsAre(split->ID()));
    EXPECT_THAT(mng.GetBakItems(), IsEmpty());
    mng.Clear();
    EXPECT_TRUE(mng.GetItems().empty() && mng.GetSplitItems().empty());
}

TEST_F(TradePanelMngTest, SortOrdersOneToThirtySixOfferedItemsByTheirKey)
{
    CKVItem* i12 = w.Item(w.a, 1, 1, 0, 0, 12);
    CKVItem* i9 = w.Item(w.a, 2, 1, 1, 0, 9);
    CKVItem* i10 = w.Item(w.a, 3, 1, 2, 0, 10);
    const int k12 = i12->ID(), k9 = i9->ID(), k10 = i10->ID();
    mng.GetItems() = {k12, 777, k9, k10};
    mng.SortItems();
    EXPECT_THAT(RestoreOffered(mng), ElementsAre(k9, k10, k12));
    EXPECT_TRUE(TradeItemOrderLess(i9, i10));
    EXPECT_FALSE(TradeItemOrderLess(i10, i10));
    EXPECT_FALSE(TradeItemOrderLess(i12, i10));

    // 37 entries stay in their stored order.
    std::vector<int> many;
    for (int i = 0; i < 37; ++i) many.push_back(i % 2 ? k9 : k12);
    mng.GetItems().assign(many.begin(), many.end());
    mng.SortItems();
    EXPECT_EQ(RestoreOffered(mng), many);
}

TEST_F(TradePanelMngTest, RestoreNeedsAPlayerAndTheOperatorManager)
{
    EXPECT_EQ(mng.Restore(nullptr, 0), 0);
    CKVOperatorMng::m_pKVOperatorMng = nullptr;
    EXPECT_EQ(mng.Restore(w.a, 1), 0);
    CKVOperatorMng::m_pKVOperatorMng = &w.mng;
    // Nothing offered and nothing on the cursor: nothing changes.
    const int bag = w.Item(w.a, 440001, 1, 3, 3)->ID();
    mng.Begin(w.a);
    EXPECT_EQ(mng.Restore(w.a, 0), 1);
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(bag));
    EXPECT_TRUE(mng.GetBakItems().empty());
}

TEST_F(TradePanelMngTest, FullRestoreRebuildsEveryPanelFromTheSnapshot)
{
    CKVItem* bag = w.Item(w.a, 440001, 1, 2, 3);
    CKVItem* cursor = w.Item(w.a, 440002, 0, 0, 0);
    CKVItem* worn = w.Item(w.a, 440003, 3, 6, 0);
    CKVItem* last = w.Item(w.a, 440004, 51, 1, 0);
    CKVItem* gone = w.Item(w.a, 440005, 2, 0, 0);
    mng.Begin(w.a);
    // A record whose panel the restore does not rebuild, and one with no cell.
    CKVItem* strayed = w.Item(w.a, 440006, 11, 0, 0);
    CKVItem* cellless = w.Item(w.a, 440007, 12, 0, 0);
    mng.GetBakItems().push_back({strayed->ID(), 0, 0, 11});
    mng.GetBakItems().push_back({cellless->ID(), 65535, 0, 12});

    // The exchange moved things about.
    w.a->GetItemPanel(1)->ClearChild();
    w.a->GetItemPanel(0)->ClearChild();
    w.a->GetItemPanel(3)->RemoveChild(worn->ID());
    w.a->GetItemPanel(12)->AddChild(worn->ID());
    worn->SetInt(108, 12);
    bag->SetInt(39, 9);
    mng.GetItems() = {bag->ID(), cursor->ID()};
    const int goneID = gone->ID();
    w.world.Objects().Remove(goneID);
    delete gone;

    EXPECT_EQ(mng.Restore(w.a, 1), 1);
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(bag->ID()));
    EXPECT_THAT(w.PanelIDs(w.a, 0), ElementsAre(cursor->ID()));
    EXPECT_THAT(w.PanelIDs(w.a, 3), ElementsAre(worn->ID()));
    EXPECT_THAT(w.PanelIDs(w.a, 51), ElementsAre(last->ID()));
    EXPECT_THAT(w.PanelIDs(w.a, 2), IsEmpty());
    EXPECT_THAT(w.PanelIDs(w.a, 12), IsEmpty());
    EXPECT_EQ(bag->GetInt(39), 2);
    EXPECT_EQ(worn->GetInt(108), 3);
    EXPECT_EQ(worn->GetParent(), w.a->ID());
    // Items with no place left are dropped, each with the log line; the drop reports the
    // stale panel of the one whose panel no longer holds it.
    EXPECT_THAT(w.log.Texts(), ElementsAre(HasSubstr("(440006," + std::to_string(strayed->ID()) + ")存在于装备栏(11)"),
                                           HasSubstr("(440007," + std::to_string(cellless->ID()) + ")存在于装备栏(12)"),
                                           HasSubstr("面板信息(12)无效")));
    EXPECT_TRUE(mng.GetItems().empty() && mng.GetBakItems().empty() && mng.GetSplitItems().empty());
}

TEST_F(TradePanelMngTest, QuickRestorePutsTheOfferBackIntoTheBagOnly)
{
    CKVItem* offered = w.Item(w.a, 440001, 1, 0, 0);
    CKVItem* worn = w.Item(w.a, 440002, 3, 6, 0);
    mng.Begin(w.a);
    w.a->GetItemPanel(1)->ClearChild();
    offered->SetInt(108, 11);
    mng.GetItems() = {offered->ID()};
    CKVItem* held = w.Item(w.a, 440003, 0, 0, 0);
    // The snapshot is not used: the worn item stays where it went.
    w.a->GetItemPanel(3)->ClearChild();
    w.a->GetItemPanel(12)->AddChild(worn->ID());

    EXPECT_EQ(mng.Restore(w.a, 0), 1);
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(offered->ID(), held->ID()));
    EXPECT_EQ(offered->GetInt(108), 1);
    EXPECT_THAT(w.PanelIDs(w.a, 0), IsEmpty());
    EXPECT_THAT(w.PanelIDs(w.a, 12), ElementsAre(worn->ID()));
    EXPECT_TRUE(mng.GetItems().empty() && mng.GetBakItems().empty());
}

TEST_F(TradePanelMngTest, ThePlayersManagersAndTheSavedSnapshot)
{
    CKVItem* bag = w.Item(w.a, 440001, 1, 4, 4);
    EXPECT_EQ(w.a->GetPlayerPanelMng(11), nullptr);
    w.a->SetState(PERSON_STATE_PLAYER_TRADE);
    EXPECT_EQ(w.a->GetPlayerPanelMng(11), &w.a->GetTradePanelMng());
    EXPECT_EQ(w.a->GetPlayerPanelMng(10), nullptr);
    // Panel 11 is the offered list.
    w.a->GetTradePanelMng().GetItems() = {bag->ID()};
    EXPECT_TRUE(w.a->IsItemExist(bag->ID(), 11));
    // Split stacks and removed items reach the manager of the trade.
    w.a->GetTradePanelMng().Begin(w.a);
    w.a->GetTradePanelMng().GetItems() = {bag->ID()};
    CKVItem* split = w.world.Item(440009);
    w.a->AddNewSplitedItem(split);
    EXPECT_EQ(w.a->GetTradePanelMng().GetSplitItems().size(), 1u);
    w.a->RemoveBakItem(bag->ID());
    EXPECT_TRUE(w.a->GetTradePanelMng().GetBakItems().empty() && w.a->GetTradePanelMng().GetItems().empty());
    EXPECT_EQ(w.a->GetTradePanelMng().GetSplitItems().size(), 1u);
    w.a->GetTradePanelMng().Clear();
    w.a->SetState(PERSON_STATE_IDLE);
    w.a->AddNewSplitedItem(split);  // no exchange: nothing kept
    EXPECT_TRUE(w.a->GetTradePanelMng().GetSplitItems().empty());

    // A loaded snapshot goes back at resume, in mode 1; an empty one only clears the flag.
    w.a->SetTradeResume(1);
    w.a->ResumeTradeSaveFile();
    EXPECT_EQ(w.a->GetTradeResume(), 0);
    w.a->GetTradePanelMng().Begin(w.a);
    w.a->GetItemPanel(1)->ClearChild();
    w.a->SetTradeResume(1);
    w.a->ResumeTradeSaveFile();
    EXPECT_EQ(w.a->GetTradeResume(), 0);
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(bag->ID()));
}
}  // namespace
