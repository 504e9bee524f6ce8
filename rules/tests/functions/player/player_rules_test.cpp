#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/functions/player/KVFunc_PlayerRules.h"
#include "rules/rooms/CityBattleMng.h"
#include "trade_world.h"

namespace
{
class PlayerRulesTest : public testing::Test
{
protected:
    kvtest::TradeWorld w;
};

TEST_F(PlayerRulesTest, RepairSkipsSlotNineAndProtectedItemsAndResendsTheEquipment)
{
    struct Slot
    {
        int slot;
        int protection;
        int wear;
        int maximum;
        int repaired;
    };
    const Slot slots[] = {{0, 0, 10, 50, 50}, {9, 0, 10, 50, 10}, {2, 3, 10, 50, 10},
                          {4, 0, 60, 50, 50}, {5, 0, 0, 0, 0},    {16, 0, 1, 9, 9}};
    std::vector<CKVItem*> items;
    for (const Slot& s : slots)
    {
        CKVItem* item = w.Item(w.a, 520000 + s.slot, 3, s.slot, 0);
        item->SetInt(107, s.protection);
        item->SetInt(25, s.wear);
        item->SetInt(26, s.maximum);
        items.push_back(item);
    }
    EXPECT_EQ(RepairEquip(w.a, 1), 1);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->GetInt(25), slots[i].repaired) << slots[i].slot;
    EXPECT_EQ(w.host.RefreshedPanels(), (std::vector<int>{3, 1}));
    EXPECT_EQ(RepairEquip(nullptr, 1), 0);
}

TEST_F(PlayerRulesTest, EmptyingAPanelLogsEveryItem)
{
    CKVItem* first = w.Item(w.a, 444011, 1, 0, 0);
    w.Item(w.a, 444012, 1, 1, 0);
    w.Item(w.a, 444013, 2, 0, 0);
    EXPECT_EQ(KVCmd_DelPlayerPanelItem(w.a, 11), -1);
    EXPECT_EQ(KVCmd_DelPlayerPanelItem(w.a, -1), -1);
    EXPECT_EQ(w.PanelIDs(w.a, 1).size(), 2u);
    InitLoseItemLogSystem("k");
    g_bVovedLoseItemLog = 1;
    const int firstID = first->ID();
    EXPECT_EQ(KVCmd_DelPlayerPanelItem(w.a, 1), 2);  // code 1 is bag panel 1
    ReleaseLoseItemLogSystem();
    g_bVovedLoseItemLog = 0;
    EXPECT_TRUE(w.PanelIDs(w.a, 1).empty());
    EXPECT_EQ(w.PanelIDs(w.a, 2).size(), 1u);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(firstID), nullptr);
    int lines = 0;
    for (const std::string& line : w.log.LinesOf("LoseItemLog"))
        lines += line.find("面板号 = 1, 道具ID:<44401") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2);
}

TEST_F(PlayerRulesTest, SceneBattleCountsPlayersByNation)
{
    uint8_t buffer[16] = {};
    int size = 16;
    EXPECT_EQ(CCityBattleMng::FillSceneBattleInfo(77, buffer, size, 1, 2), nullptr);  // no manager
    EXPECT_EQ(size, 0);
    CCityBattleMng battle;
    struct Installed
    {
        explicit Installed(CCityBattleMng* m) { CCityBattleMng::SetNewCityBattleMng(m); }
        ~Installed() { CCityBattleMng::SetNewCityBattleMng(nullptr); }
    } installed(&battle);
    size = 8;
    EXPECT_EQ(CCityBattleMng::FillSceneBattleInfo(77, buffer, size, 1, 2), nullptr);
    EXPECT_EQ(size, 16);
    size = 16;
    EXPECT_EQ(CCityBattleMng::FillSceneBattleInfo(78, buffer, size, 1, 2), nullptr);  // no room
    EXPECT_EQ(size, 0);
    w.a->SetInt(135, 0);
    w.b->SetInt(135, 3);
    w.c->SetInt(135, 5);  // counted nowhere
    // The test world's object list holds 256 objects.
    for (int i = 0; i < 200; ++i) w.MakePlayer(100 + i, 5000 + i)->SetInt(135, 1);
    size = 16;
    ASSERT_EQ(CCityBattleMng::FillSceneBattleInfo(77, buffer, size, 1, 2), buffer);
    EXPECT_EQ(size, 16);
    uint32_t head[3] = {};
    std::memcpy(head, buffer, sizeof(head));
    EXPECT_EQ(head[0], 77u);
    EXPECT_EQ(head[1], 1u);
    EXPECT_EQ(head[2], 2u);
    EXPECT_EQ(std::vector<int>(buffer + 12, buffer + 16), (std::vector<int>{1, 200, 0, 1}));
}

TEST_F(PlayerRulesTest, LookupsForScriptsAndTheHost)
{
    EXPECT_EQ(GetSpousePlayer(w.a), nullptr);
    w.a->GetSpouseInfo().nGlobleID = w.b->IDGlobal();
    EXPECT_EQ(GetSpousePlayer(w.a), w.b);
    w.a->GetSpouseInfo().nGlobleID = 4242;
    EXPECT_EQ(GetSpousePlayer(w.a), nullptr);
    EXPECT_EQ(FindOtherPlayer(w.a->IDNet()), w.b);
    EXPECT_EQ(FindOtherPlayer(-5), w.a);
    EXPECT_EQ(GetKVPlayerByID(w.c->ID()), w.c);
}
}  // namespace
