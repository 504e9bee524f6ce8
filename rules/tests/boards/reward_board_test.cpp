#include "rules/boards/RewardBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_store.h"
#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "recording_host.h"
#include "rules/boards/Reward.h"
#include "testing/bytes.h"

namespace
{
kvtest::Bytes& RewardText(kvtest::Bytes& bytes, const std::u16string& text)
{
    bytes.u32(static_cast<uint32_t>(text.size()));
    for (char16_t c : text) bytes.u16(c);
    return bytes;
}

CReward SampleReward()
{
    CReward reward;
    reward.SetID(4);
    reward.SetInfo(u"i");
    reward.SetAuthorGlobleID(11);
    reward.SetTargetGlobleID(22);
    reward.SetAuthorName(u"Au");
    reward.SetTargetName(u"T");
    reward.SetMoney(500);
    reward.SetActionTimes(3);
    reward.SetRemainActionTimes(2);
    char16_t remark[] = u"rm";
    reward.SetRemark(remark);
    reward.SetBeginTime(1000);
    reward.SetEndTime(2000);
    reward.SetFinishFlag(1);
    reward.SetRealFinishTime(3000);
    reward.SetRestTime(77);
    return reward;
}

// The reward part of version `version` with the sample's values.
kvtest::Bytes& RewardPart(kvtest::Bytes& bytes, uint32_t version)
{
    bytes.u32(version).i32(11).i32(22);
    RewardText(bytes, u"Au");
    RewardText(bytes, u"T");
    bytes.i32(500).i32(3);
    if (version > 1001) bytes.i32(2);
    RewardText(bytes, u"rm");
    bytes.i64(1000).i64(2000);
    if (version >= 1001) bytes.u8(1).i64(3000);
    return bytes;
}

std::vector<uint8_t> StoreReward(CReward& reward, DWORD flags)
{
    CBXMemoryFile file;
    EXPECT_EQ(file.Create(256, 256), S_OK);
    CBXArchive ar(&file, CBXArchive::store);
    reward.Serialize(ar, flags);
    ar.Close();
    return {file.GetBuffer(), file.GetBuffer() + file.GetLength()};
}

void LoadReward(CReward& reward, const std::vector<uint8_t>& bytes, DWORD flags)
{
    CBXMemoryFile file;
    ASSERT_EQ(file.CreateOnExternBuffer(bytes.data(), static_cast<uint32_t>(bytes.size())), S_OK);
    CBXArchive ar(&file, CBXArchive::load);
    reward.Serialize(ar, flags);
}
}  // namespace

TEST(Reward, BothFormsCarryTheRewardPartOfVersion1002)
{
    CReward reward = SampleReward();
    kvtest::Bytes file;
    file.u32(1000).u32(4);
    RewardText(file, u"i");
    RewardPart(file, 1002);
    EXPECT_EQ(kvtest::Hex(StoreReward(reward, 1)), kvtest::Hex(file));
    kvtest::Bytes network;
    network.u32(4);
    RewardPart(network, 1002);
    EXPECT_EQ(kvtest::Hex(StoreReward(reward, 0)), kvtest::Hex(network));

    CReward loaded;
    EXPECT_EQ(loaded.GetRewardVersion(), 0xFFFFFFFFu);
    LoadReward(loaded, file.vec(), 1);
    EXPECT_EQ(loaded.GetRewardVersion(), 0u);
    EXPECT_EQ(std::u16string(loaded.GetInfo()), u"i");
    EXPECT_EQ(loaded.GetRemainActionTimes(), 2);
    EXPECT_EQ(loaded.GetRealFinishTime(), 3000);
    EXPECT_EQ(loaded.GetRestTime(), 0) << "never stored";
}

TEST(Reward, ReadingFollowsTheStoredVersion)
{
    const struct
    {
        uint32_t version;
        int remain;
        int finish;
        int64_t real;
    } cases[] = {{1000, -5, 9, 99}, {1001, -5, 1, 3000}, {1002, 2, 1, 3000}};
    for (const auto& c : cases)
    {
        CReward reward;
        reward.SetRemainActionTimes(-5);
        reward.SetFinishFlag(9);
        reward.SetRealFinishTime(99);
        reward.SetRewardVersion(8);
        kvtest::Bytes bytes;
        bytes.u32(4);
        LoadReward(reward, RewardPart(bytes, c.version).vec(), 0);
        EXPECT_EQ(reward.GetRemainActionTimes(), c.remain) << c.version;
        EXPECT_EQ(reward.GetFinishFlag(), c.finish) << c.version;
        EXPECT_EQ(reward.GetRealFinishTime(), c.real) << c.version;
        EXPECT_EQ(reward.GetRewardVersion(), 0u) << c.version;
        EXPECT_EQ(reward.GetEndTime(), 2000) << c.version;
    }
}

TEST(Reward, RemarkKeeps100CharactersAndCutsLongerOnesTo99)
{
    std::u16string hundred(100, u'r');
    CReward reward;
    reward.SetRemark(hundred.data());
    EXPECT_EQ(std::u16string(reward.GetRemark()).size(), 100u);
    std::u16string longer(101, u'r');
    reward.SetRemark(longer.data());
    EXPECT_EQ(std::u16string(reward.GetRemark()).size(), 99u);
    EXPECT_EQ(longer[99], u'\0') << "the caller's text is cut as well";
    reward.SetRemark(nullptr);
    EXPECT_EQ(std::u16string(reward.GetRemark()), u"");
}

TEST(Reward, DetailRecordGoesOutFor1To140Characters)
{
    kvtest::RecordingHost host;
    CReward reward = SampleReward();
    reward.SetRewardVersion(6);
    reward.SendInfoToPlayer(31, 0xABCD);
    auto packs = host.PacksOf(13376);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].netID, 31);
    EXPECT_EQ(packs[0].p1, 202);
    EXPECT_EQ(packs[0].p2, 0xFFFF);
    EXPECT_EQ(packs[0].p3, 0xFFFF);
    kvtest::Bytes want;
    want.u32(6).u32(0xABCD).u32(4).i32(22).i32(500).i32(3).i32(2).i64(1000).i64(2000).u8(1).u32(2).u32(1).u32(2);
    for (char16_t c : std::u16string(u"AuTrm")) want.u16(c);
    EXPECT_EQ(kvtest::Hex(packs[0].body), kvtest::Hex(want));

    const struct
    {
        size_t author, target, remark;
        size_t bytes;  // 0: nothing sent
    } cases[] = {{40, 0, 100, 57 + 280}, {41, 0, 100, 0}, {0, 0, 0, 0}, {0, 1, 0, 59}};
    for (const auto& c : cases)
    {
        host.clientPacks.clear();
        CReward sized;
        const std::u16string author(c.author, u'a'), target(c.target, u't');
        std::u16string remark(c.remark, u'r');
        sized.SetAuthorName(author.c_str());
        sized.SetTargetName(target.c_str());
        sized.SetRemark(remark.data());
        sized.SendInfoToPlayer(1, 0);
        packs = host.PacksOf(13376);
        if (!c.bytes)
        {
            EXPECT_TRUE(packs.empty()) << c.author << "+" << c.target << "+" << c.remark;
            continue;
        }
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0].body.size(), c.bytes);
    }
}

TEST(RewardBoard, ListsTheFirst100RewardsInPagesOf30)
{
    kvtest::RecordingHost host;
    const struct
    {
        int rewards;
        std::vector<size_t> pages;
    } cases[] = {
        {0, {}}, {1, {28}}, {30, {376}}, {31, {376, 28}}, {100, {376, 376, 376, 136}}, {101, {376, 376, 376, 136}}};
    for (const auto& c : cases)
    {
        host.clientPacks.clear();
        CRewardBoard board;
        board.SetID(3);
        board.SetChangeCount(5);
        for (int i = 0; i < c.rewards; ++i)
        {
            CReward reward;
            reward.SetID(static_cast<DWORD>(i));
            reward.SetBeginTime(100 + i);
            board.AddReward(reward, 0);
        }
        board.SendListToPlayer(8);
        const auto packs = host.PacksOf(13376);
        ASSERT_EQ(packs.size(), c.pages.size()) << c.rewards;
        for (size_t p = 0; p < packs.size(); ++p)
        {
            EXPECT_EQ(packs[p].p1, 201);
            EXPECT_EQ(packs[p].body.size(), c.pages[p]) << c.rewards << " page " << p;
            EXPECT_EQ(packs[p].body[0], p == 0 ? 1 : 0) << "first-page flag";
        }
    }
    CRewardBoard board;
    board.SetID(3);
    board.SetChangeCount(5);
    CReward reward;
    reward.SetID(9);
    reward.SetBeginTime(0x0102030405060708);
    board.AddReward(reward, 0);
    host.clientPacks.clear();
    board.SendListToPlayer(8);
    kvtest::Bytes want;
    want.u32(1).u32(3).u32(5).u32(1).u32(9).i64(0x0102030405060708);
    EXPECT_EQ(kvtest::Hex(host.PacksOf(13376).at(0).body), kvtest::Hex(want));
}

TEST(RewardBoard, FreeFunctions)
{
    EXPECT_EQ(CalculateRewardMoney(3, 4, 5), 27);
    EXPECT_EQ(CalculateRewardMoney(0, 9, -10), 0);
    EXPECT_EQ(SelectRewordBoardByID(0), nullptr);
    EXPECT_EQ(SelectRewordBoardByID(3), nullptr);
    CRewardBoard board;
    EXPECT_EQ(board.GetChangeCount(), -1);
}

TEST(RewardBoard, RewardFilesGoThroughTheBoard)
{
    kvtest::BoardStore store;
    CRewardBoard board;
    ASSERT_EQ(board.Load("Rewards\\r"), 0);
    CReward reward = SampleReward();
    EXPECT_EQ(board.AddReward(reward, 2), 0u);
    kvtest::Bytes file;
    file.u32(1000).u32(0);
    RewardText(file, u"i");
    RewardPart(file, 1002);
    EXPECT_EQ(kvtest::Hex(store.Stored("Rewards/r/Bulletin_0")), kvtest::Hex(file));
    CRewardBoard loaded;
    ASSERT_EQ(loaded.Load("Rewards\\r"), 1);
    ASSERT_EQ(loaded.GetBulletinCount(), 1);
    EXPECT_EQ(std::u16string(loaded.GetBulletinByIndex(0)->GetTargetName()), u"T");
    EXPECT_EQ(loaded.DeleteReward(0, 2), 1);
    EXPECT_FALSE(store.Has("Rewards/r/Bulletin_0"));
}
