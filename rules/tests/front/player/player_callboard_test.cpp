#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_store.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/boards/Callboard.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/rooms/KVRoom.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
class PlayerCallboard : public ::testing::Test
{
protected:
    PlayerCallboard()
    {
        CORE_Init();
        room = world.Room(500);
        room->SetAlias("town");
        player = world.Player(5, 800, room);
        player->SetName(u"Ann");
        other = world.Player(6, 801, room);
        other->SetName(u"Bo");
        gFormulaParaSet.g_CustomVersion = 2147483647;
        board = room->GetCallboard(2);
    }
    void Open(CKVPlayer* who)
    {
        who->SetInt(98, 1);
        who->BeginLookCallboard(2);
    }
    std::u16string Info(int index) { return board->GetBulletinByIndex(index)->GetInfo(); }

    kvtest::TypeTablesGuard types;
    kvtest::FormulaParaGuard para;
    kvtest::BoardStore store;
    kvtest::TestWorld world;
    kvtest::RecordingHost host;
    CKVRoom* room = nullptr;
    CKVPlayer* player = nullptr;
    CKVPlayer* other = nullptr;
    CCallboard* board = nullptr;
};
}  // namespace

TEST_F(PlayerCallboard, LookingOpensOnlyFromState1AndEndingCancelsTheEdit)
{
    CBulletin kept;
    kept.SetInfo(u"old");
    board->AddBulletin(kept, 2);
    player->BeginLookCallboard(2);
    EXPECT_EQ(player->GetLookCallboardID(), -1) << "state 0";
    Open(player);
    EXPECT_EQ(player->GetLookCallboardID(), 2);
    EXPECT_EQ(player->GetInt(98), 5);
    auto packs = host.PacksOf(13376);
    ASSERT_EQ(packs.size(), 3u);  // opened, the bulletin, its info
    EXPECT_EQ(packs[0].p1, 20);
    EXPECT_EQ(packs[0].p2, 1);
    EXPECT_EQ(packs[0].p3, 1);
    EXPECT_EQ(packs[1].p1, 21);

    player->OnAddBulletin(u"draft", 1);
    EXPECT_EQ(board->GetEditor(), player->ID());
    host.clientPacks.clear();
    player->EndLookCallboard(1);
    packs = host.PacksOf(13376);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].p1, 20);
    EXPECT_EQ(packs[0].p2, 0);
    EXPECT_EQ(packs[0].p3, 65535);
    EXPECT_EQ(player->GetInt(98), 0);
    EXPECT_EQ(board->GetEditor(), -1) << "the edit is cancelled";
    EXPECT_EQ(player->GetLookCallboardID(), -1);
    host.clientPacks.clear();
    player->EndLookCallboard(1);
    EXPECT_TRUE(host.clientPacks.empty()) << "only in state 5";
}

TEST_F(PlayerCallboard, PostingFollowsTheCustomVersion)
{
    const struct
    {
        int version, rights, attr177;
        bool posts;
    } cases[] = {{2147483647, 0, 0, true}, {0, 2, 0, true},    {2, 1, 999, false},
                 {1, 3, 0, true},          {5, 9, 799, false}, {5, 0, 800, true}};
    for (const auto& c : cases)
    {
        board->Clean();
        gFormulaParaSet.g_CustomVersion = c.version;
        player->SetRights(c.rights, 0);
        player->SetInt(177, c.attr177);
        Open(player);
        player->OnAddBulletin(u"news", 0);
        EXPECT_EQ(board->GetBulletinCount(), c.posts ? 1 : 0) << c.version << "/" << c.rights << "/" << c.attr177;
        player->EndLookCallboard(0);
    }
    ASSERT_EQ(board->GetBulletinCount(), 1);
    EXPECT_EQ(std::u16string(board->GetBulletinByIndex(0)->GetAuthorName()), u"Ann");
}

TEST_F(PlayerCallboard, AppendingCutsAt601Characters)
{
    Open(player);
    player->OnAddBulletin(std::u16string(300, u'a').c_str(), 1);
    player->OnAppendBulletinInfo(std::u16string(200, u'b').c_str(), 1);
    EXPECT_EQ(board->GetBulletinCount(), 0) << "more follows";
    player->OnAppendBulletinInfo(std::u16string(101, u'c').c_str(), 1);
    ASSERT_EQ(board->GetBulletinCount(), 1) << "601 characters finish the bulletin";
    EXPECT_EQ(Info(0).size(), 599u);
    EXPECT_EQ(board->GetEditor(), -1);

    player->OnAddBulletin(u"x", 1);
    player->OnAppendBulletinInfo(std::u16string(599, u'y').c_str(), 1);
    EXPECT_EQ(board->GetBulletinCount(), 1) << "600 characters wait for more";
    player->OnAppendBulletinInfo(u"", 0);
    ASSERT_EQ(board->GetBulletinCount(), 2);
    EXPECT_EQ(Info(1).size(), 600u);
}

TEST_F(PlayerCallboard, UpdatingOwnBulletinsOnly)
{
    Open(player);
    player->OnAddBulletin(u"mine", 0);
    Open(other);
    other->OnAddBulletin(u"theirs", 0);
    ASSERT_EQ(board->GetBulletinCount(), 2);
    host.clientPacks.clear();
    player->OnUpdateBulletin(1, u"changed", 0);
    EXPECT_EQ(Info(1), u"theirs") << "another author's bulletin is left alone";
    EXPECT_TRUE(host.PacksOf(13128).empty());
    player->OnUpdateBulletin(0, u"changed", 0);
    EXPECT_EQ(Info(0), u"changed");
    player->OnUpdateBulletin(77, u"x", 0);
    const auto missing = host.PacksOf(13128);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].p1, 6);
}

TEST_F(PlayerCallboard, RewardUnitOfTheBoardBeingRead)
{
    CReward reward;
    reward.SetAuthorName(u"A");
    board->GetRewardBoard()->AddReward(reward, 0);
    reward.SetID(3);
    board->GetRewardBoard()->AddReward(reward, 0);
    Open(player);
    const uint32_t unit[3] = {9, 3, 0};
    host.clientPacks.clear();
    EXPECT_EQ(player->UpdateUnit(unit, sizeof(unit)), 0);
    auto packs = host.PacksOf(13376);
    ASSERT_EQ(packs.size(), 2u) << "version differs: the detail, then the unit";
    EXPECT_EQ(packs[0].p1, 202);
    EXPECT_EQ(packs[1].p1, 207);
    EXPECT_EQ(packs[1].body.size(), 16u);
    const uint32_t missing[3] = {9, 4, 0};
    EXPECT_EQ(player->UpdateUnit(missing, sizeof(missing)), 12);
}
