#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/front/person/AutoPanel.h"
#include "trade_world.h"

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class CopyCheckTest : public testing::Test
{
protected:
    CopyCheckTest() { gFormulaParaSet.OpenNewCheck = 1; }
    // A second listing of the item in the player's panel.
    void ListAgain(CKVPlayer* player, int panel, const CKVItem* item)
    {
        CAutoPanel children = player->GetItemPanel(panel);
        ASSERT_NE(children.get(), nullptr);
        children->AddChild(item->ID());
    }
    bool Check(std::vector<CKVPlayer*> players)
    {
        w.host.clientPacks.clear();
        return w.mng.CheckCopyItem_OperatorMng(players.data(), static_cast<int>(players.size()));
    }
    kvtest::TradeWorld w;
};

TEST_F(CopyCheckTest, TheFirstListingInWalkOrderStays)
{
    CKVItem* item = w.Item(w.a, 3001, 1, 0, 0);
    ListAgain(w.a, 3, item);
    EXPECT_TRUE(Check({w.a, w.b}));
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(item->ID()));
    EXPECT_THAT(w.PanelIDs(w.a, 3), IsEmpty());
    EXPECT_THAT(
        w.NewLogTexts(),
        testing::Contains(HasSubstr("发现有被置为TRUE的道具，怀疑产生复制了！！玩家GlobalID为：901,道具ID为：3001")));
    // Every panel from the fault on is redrawn (also the next player's), the ones before it
    // are not.
    const std::vector<int> redrawn = w.host.RefreshedPanels();
    ASSERT_FALSE(redrawn.empty());
    EXPECT_EQ(redrawn.front(), 3);

    // Listed with two players: the second player's listing goes.
    ListAgain(w.b, 1, item);
    EXPECT_TRUE(Check({w.a, nullptr, w.b}));
    EXPECT_THAT(w.PanelIDs(w.a, 1), ElementsAre(item->ID()));
    EXPECT_THAT(w.PanelIDs(w.b, 1), IsEmpty());
}

TEST_F(CopyCheckTest, NothingFoundOrSwitchedOff)
{
    CKVItem* item = w.Item(w.a, 3001, 1, 0, 0);
    w.Item(w.b, 3002, 1, 0, 0);
    EXPECT_FALSE(Check({w.a, w.b}));
    EXPECT_THAT(w.host.RefreshedPanels(), IsEmpty());
    ListAgain(w.a, 3, item);
    gFormulaParaSet.OpenNewCheck = 0;
    EXPECT_FALSE(Check({w.a}));
    EXPECT_THAT(w.PanelIDs(w.a, 3), ElementsAre(item->ID()));
}
}  // namespace
