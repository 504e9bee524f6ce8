#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "rules/data/LevelLookups.h"
#include "rules/functions/items/KVFunc_ItemGive.h"
#include "rules/functions/player/KVFunc_Role.h"
#include "trade_world.h"

namespace
{
class RoleRulesTest : public testing::Test
{
protected:
    RoleRulesTest()
    {
        w.a->SetName(u"Ann");
        w.b->SetName(u"Bo");
    }
    kvtest::TradeWorld w;
};

TEST_F(RoleRulesTest, ChangeProLevelStartsAgainAtLevelOne)
{
    // Level L begins at 100 x (L - 1) experience.
    std::vector<int64_t> saved(std::begin(g_PlayerLevelExp), std::end(g_PlayerLevelExp));
    for (int i = 0; i < KV_MAX_LEVEL; ++i) g_PlayerLevelExp[i] = 100 * int64_t{i};
    w.a->SetPersonType(1);
    w.a->SetInt(137, 2);
    w.a->SetInt(3, 80);
    w.a->SetInt(211, 0);
    w.a->GetSkillData().SetSkillLv(3, 5);
    EXPECT_EQ(ChangeProLevel(w.a, 1), 0);
    EXPECT_EQ(w.a->GetInt(3), 1);
    EXPECT_EQ(w.a->GetInt(164), 30);
    EXPECT_EQ(w.a->GetInt(172), 5);
    EXPECT_EQ(w.a->GetInt(211), 1);
    EXPECT_EQ(w.a->GetSkillData().GetSkillLv(3), -1);
    EXPECT_EQ(w.Packs(13013, w.a).size(), 19u);
    EXPECT_EQ(ChangeProLevel(w.a, 0), 1);
    EXPECT_EQ(w.a->GetInt(164), 20);
    EXPECT_EQ(w.a->GetInt(172), 1);
    std::copy(saved.begin(), saved.end(), std::begin(g_PlayerLevelExp));
}

TEST_F(RoleRulesTest, TransferItemsAreUsedUpOneByOne)
{
    CKVItem* stack = w.Item(w.a, 444011, 1, 0, 0);
    stack->SetInt(97, 3);
    DoTransferLogic(w.a, stack, 1);
    EXPECT_EQ(stack->GetInt(97), 2);
    EXPECT_EQ(w.PanelIDs(w.a, 1).size(), 1u);
    CKVItem* single = w.Item(w.a, 444012, 1, 1, 0);
    InitLoseItemLogSystem("k");
    g_bVovedLoseItemLog = 1;
    DoTransferLogic(w.a, single, 1);
    ReleaseLoseItemLogSystem();
    g_bVovedLoseItemLog = 0;
    EXPECT_EQ(w.PanelIDs(w.a, 1), std::vector<int>{stack->ID()});
    bool logged = false;
    for (const std::string& line : w.log.LinesOf("LoseItemLog"))
        logged = logged || line.find("道具ID:<444012>") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(RoleRulesTest, ItemBoxesOpenOnlyForTreasureBoxes)
{
    CKVPerson* npc = w.world.Person(w.room, 9001);
    npc->SetInt(137, 3);
    OpenItemBox(w.a, npc, 500);
    EXPECT_TRUE(w.mng.GetNeedKillPersonList().empty());
    EXPECT_TRUE(w.host.Sent(1088).empty());
    npc->SetInt(137, 4);
    OpenItemBox(w.a, npc, 500);
    EXPECT_EQ(w.mng.GetNeedKillPersonList().size(), 1u);
    ASSERT_EQ(w.host.SentWords(1088).size(), 1u);
    EXPECT_EQ(w.host.SentWords(1088)[0], (std::vector<int>{npc->GetActorCRID(), w.a->GetActorCRID()}));
}

TEST_F(RoleRulesTest, LookupsAndChecks)
{
    EXPECT_EQ(GetEquipPosItemExcelID(w.a, 17), -1);
    w.Item(w.a, 520001, 3, 2, 0);
    EXPECT_EQ(GetEquipPosItemExcelID(w.a, 2), 520001);
    EXPECT_EQ(FindPlayerByName(u"Bo", 0), w.b);
    EXPECT_EQ(FindPlayerByName(u"B", 0), nullptr);
    CKVPerson* npc = w.world.Person(w.room, 9002);
    w.a->SetInt(135, 1);
    const int nations[][2] = {{-1, 1}, {3, 1}, {1, 1}, {2, 0}};
    for (const auto& n : nations)
    {
        npc->SetInt(135, n[0]);
        EXPECT_EQ(CheckIfCanInquiry(npc, w.a), n[1]) << n[0];
    }
    std::vector<int> players{42};
    GetAllPlayerInScene(players, w.room->ID());
    EXPECT_EQ(players, (std::vector<int>{w.a->ID(), w.b->ID(), w.c->ID()}));
    EXPECT_EQ(IsHavePlayerPraise(w.a, 0xFFFFFFFFu), 0);
    EXPECT_EQ(GetPlayerPraiseTime(nullptr, 5), -1);
}

TEST_F(RoleRulesTest, ChangeCountryClearsTiesAndLowersPrestige)
{
    w.a->SetInt(135, 0);
    w.a->SetPrestige(100.0);
    w.a->GetFriendGroup().SetBelongPlayer(w.a);
    SKVFriendInfo info(0, static_cast<DWORD>(w.b->IDGlobal()), 1, 0, 0, 0.0f);
    ASSERT_EQ(w.a->GetFriendGroup().AddFriend(info, FRIEND_LIST_FRIEND, 0, 0), 1);
    EXPECT_EQ(ChangeCountry(w.a, 2), 0);
    EXPECT_EQ(w.a->GetInt(135), 2);
    EXPECT_DOUBLE_EQ(w.a->GetPrestige(), 80.0);
    EXPECT_FALSE(w.a->GetFriendGroup().IsHaveFriend(static_cast<DWORD>(w.b->IDGlobal()), FRIEND_LIST_FRIEND));
}
}  // namespace
