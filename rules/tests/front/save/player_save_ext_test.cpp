// The extended section of the character record: the layout a player writes, hand-made records
// of older versions, the limits that end a load with their codes, the pushpin block and its
// early stop, and a save followed by a load.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/log/ProcessFlags.h"
#include "item_record_world.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/save/PanelListSerialize.h"
#include "save_ext_record.h"

namespace
{
using kvtest::Bytes;
using kvtest::ExtRecord;
using testing::Contains;
using testing::ElementsAre;

constexpr int64_t kExtNow = 1700000000;

class PlayerSaveExtTest : public kvtest::ItemRecordWorld
{
protected:
    PlayerSaveExtTest()
    {
        g_bSaveItemInfoLog = 0;
        m_clock.SetTime(kExtNow);
        m_player->SetInt(3, 1);
        m_player->SetLoadedVersion(1069);
    }
    ~PlayerSaveExtTest() override { g_bSaveItemInfoLog = m_savedItemLog; }

    CKVPlayer* Fresh(DWORD version)
    {
        CKVPlayer* player = m_world.Player(20 + static_cast<int>(m_players.size()), 2000);
        m_players.push_back(player);
        player->SetInt(3, 1);
        player->SetLoadedVersion(version);
        return player;
    }
    ExtRecord Record(DWORD version, CKVPlayer* player) const
    {
        SPlayerExtension* ext = player->GetExtension();
        return ExtRecord(version, timeGetTime(), ext->SysTradeMoneyToken(), ext->ManTradeMoneyToken());
    }
    std::vector<uint8_t> Save(CKVPlayer* player, int* result = nullptr)
    {
        return kvtest::Store(
            [&](CBXArchive& ar)
            {
                bool early = false;
                return player->SerializeExtended(ar, LOAD_FILE_TYPE_LOGON, kExtNow, early);
            },
            result);
    }
    struct SExtLoad
    {
        int result;
        bool early;
        int64_t consumed;
    };
    SExtLoad Load(CKVPlayer* player, const Bytes& bytes, ENUM_LOAD_FILE_TYPE type = LOAD_FILE_TYPE_LOGON)
    {
        bool early = false;
        const kvtest::SLoadResult read = kvtest::Load(
            bytes.vec(), [&](CBXArchive& ar) { return player->SerializeExtended(ar, type, kExtNow, early); });
        return {read.result, early, read.consumed};
    }

    int m_savedItemLog = g_bSaveItemInfoLog;
    CKVPlayer* m_player = m_world.Player(3, 900);
    std::vector<CKVPlayer*> m_players;
};

TEST_F(PlayerSaveExtTest, AnEmptyPlayerWritesTheRowsInTableOrder)
{
    EXPECT_EQ(kvtest::Hex(Save(m_player)), kvtest::Hex(Record(1069, m_player).All()));
    // The same bytes read back leave nothing behind.
    const Bytes all = Record(1069, m_player).All();
    const SExtLoad read = Load(Fresh(1069), all);
    EXPECT_EQ(read.result, 1);
    EXPECT_FALSE(read.early);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(all.size()));
}

TEST_F(PlayerSaveExtTest, LimitsEndTheLoadWithTheirCodes)
{
    const Bytes userTitle = Bytes().u32(10000).fill(0, 40);
    struct Case
    {
        const char* row;
        Bytes bad;
        int code;
    };
    const Case cases[] = {
        {"timers", Bytes().u32(1002).u32(2049), -101},
        // A time left that puts the due time past what 64 bits hold.
        {"timers", Bytes().u32(1002).u32(1).u32(5).i32(60).i64(INT64_MAX - 10).i32(1), -101},
        {"titles", Bytes().u32(1002).u32(2049), -102},
        {"user titles", Bytes().u32(1001).i32(-1).u32(257), -108},
        {"horse", Bytes().u32(1002).i32(257), -103},
        {"horse", Bytes().u32(1002).i32(0).i32(257), -103},
        {"save type", Bytes().u32(1).u32(1004).fill(0, 20).i32(0).u8(0).u16(0).i32(201), -107},
        {"ghosts", Bytes().u32(1002).i32(0).u32(0).i32(0).i32(10001), -104},
        {"ghosts", Bytes().u32(1002).i32(0).u32(0).i32(0).i32(1).u32(7).i32(1001), -105},
        {"reserve", Bytes().u32(1001).i32(256), -106},
        {"activity log", Bytes().u32(1001).i32(256), -110},
        {"activity log", Bytes().u32(1001).i32(-1), -110},
        {"backups", Bytes().u32(1001).u8(1).i32(6001), -111},
        {"backups", Bytes().u32(1001).u8(1).i32(0).u32(6001), -112},
        {"functional", Bytes().u32(1001).u32(1025), -601},
        {"pushpins", Bytes().u32(1002).i32(3), -4097},
        {"pushpins", Bytes().u32(1002).i32(12).u32(0), -4096},
        {"star plates", Bytes().fill(0, 16).u32(40).i32(11), -103},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.code));
        CKVPlayer* player = Fresh(1069);
        const SExtLoad read = Load(player, Record(1069, player).Until(c.row, c.bad).u32(0xDEADBEEF));
        EXPECT_EQ(read.result, c.code);
        EXPECT_FALSE(read.early);
    }
    EXPECT_THAT(m_log.Texts(), Contains("Error： 读取文件警告， 道具长度过大， 超过6000(6001)"));
}

TEST_F(PlayerSaveExtTest, DamagedPushpinBlocksStopTheLoadEarly)
{
    struct Case
    {
        const char* name;
        Bytes block;
        bool early;
    };
    const Case cases[] = {
        {"tag 999", Bytes().u32(999), true},
        {"tag 2000", Bytes().u32(2000), true},
        {"size above 5120", Bytes().u32(1002).i32(6000), true},
        {"more than 100", Bytes().u32(1002).i32(4).u32(101), true},
        {"record beyond the pack", Bytes().u32(1002).i32(12).u32(1).u32(0).u32(0), true},
        {"text beyond the pack", Bytes().u32(1002).i32(14).u32(1).u32(3u << 12).u32(0).u16(0), true},
        {"tag 1001 goes on", Bytes().u32(1001), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CKVPlayer* player = Fresh(1069);
        const Bytes bytes = Record(1069, player).Set("pushpins", c.block).All();
        const SExtLoad read = Load(player, bytes);
        EXPECT_EQ(read.result, 1);
        EXPECT_EQ(read.early, c.early);
        EXPECT_TRUE(player->GetPushpinList().empty());
    }
}

TEST_F(PlayerSaveExtTest, PushpinsBeyond4096BytesAreLeftOutWithTheCountMatching)
{
    // 100 pushpins, their texts made 29 characters long by changes: 68 bytes each, so 60 of
    // them fit beside the count.
    std::vector<uint8_t> record(SPushpinData::GetLogicSize(29));
    auto* data = reinterpret_cast<SPushpinData*>(record.data());
    data->dwData = 0;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(m_player->AddPushpin(*data, SPushpinData::GetLogicSize(0)), 0);
    for (uint32_t i = 0; i < 100; ++i)
    {
        data->dwData = 29u << 12 | i << 5;
        ASSERT_EQ(m_player->ModiPushpin(*data, static_cast<uint32_t>(record.size())), 0);
    }
    const std::vector<uint8_t> bytes = Save(m_player);
    CKVPlayer* loaded = Fresh(1069);
    const SExtLoad read = Load(loaded, Bytes().raw(bytes.data(), bytes.size()));
    EXPECT_EQ(read.result, 1);
    EXPECT_FALSE(read.early);
    EXPECT_EQ(loaded->GetPushpinList().size(), 60u);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));
    const std::vector<std::string> texts = m_log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("图钉超过4096字节") != std::string::npos; }),
              40);
}

TEST_F(PlayerSaveExtTest, NullReserveEntriesAreNotCounted)
{
    CKVItem* gem = CreateItemFromTable(440001, CREATE_ITEM_PLAIN, 0, 1, 1);
    ASSERT_NE(gem, nullptr);
    m_player->GetTEItemContainer().push_back(nullptr);
    m_player->GetTEItemContainer().push_back(gem);
    m_player->GetTEItemContainer().push_back(nullptr);
    const std::vector<uint8_t> bytes = Save(m_player);
    CKVPlayer* loaded = Fresh(1069);
    const SExtLoad read = Load(loaded, Bytes().raw(bytes.data(), bytes.size()));
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));
    ASSERT_EQ(loaded->GetTEItemContainer().size(), 1u);
    EXPECT_EQ(loaded->GetTEItemContainer()[0]->GetInt(3), 440001);
    const std::vector<std::string> texts = m_log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Error： 保存角色文件出错[备用道具链表存盘]! "), 2);
    m_player->GetTEItemContainer().clear();
}

TEST_F(PlayerSaveExtTest, MarriageNamesAreBoundBeforeTheyAreRead)
{
    auto proposals = [](uint32_t length)
    {
        Bytes b = Bytes().u32(1001).u32(1).u32(length);
        for (uint32_t i = 0; i < length; ++i) b.u16(u'a');
        return b.i32(77).i32(5).u32(0).u32(0).i32(-1).i32(0).u8(2);
    };
    CKVPlayer* player = Fresh(1069);
    EXPECT_EQ(Load(player, Record(1069, player).Set("proposals", proposals(256)).All()).result, 1);
    ASSERT_EQ(player->GetProposeList().size(), 1u);
    EXPECT_EQ(player->GetProposeList()[0].strName.size(), 256u);
    EXPECT_EQ(player->GetProposeList()[0].nGlobleID, 77);
    EXPECT_EQ(player->GetMarriageByte(), 2);

    // A longer name is refused as a damaged record, before anything is allocated; so is a
    // count that the bytes cannot hold.
    player = Fresh(1069);
    EXPECT_EQ(Load(player, Record(1069, player).Set("proposals", proposals(257)).All()).result, -2);
    player = Fresh(1069);
    EXPECT_EQ(Load(player, Record(1069, player).Until("proposals", Bytes().u32(1001).u32(0xFFFFFFFF))).result, -2);
}

TEST_F(PlayerSaveExtTest, ShopTokensKeepOnlyAProgressBetweenZeroAndOne)
{
    // Tokens of 60 s created at these times: only the one half-way is kept; times at or past
    // now, a whole period back, and the ends of the range (which would overflow a plain
    // difference) drop their token.
    const int64_t created[] = {kExtNow - 30, kExtNow,   kExtNow + 5, kExtNow - 60,
                               kExtNow - 90, INT64_MIN, INT64_MAX,   INT64_MIN + 1};
    Bytes tokens = Bytes().u32(static_cast<uint32_t>(std::size(created)));
    uint32_t item = 440001;
    for (int64_t time : created) tokens.i32(3).u32(item++).f32(60.0f).i64(time);
    CKVPlayer* player = Fresh(1069);
    const Bytes bytes = Record(1069, player).Set("tokens", tokens).All();
    const SExtLoad read = Load(player, bytes);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));
    // Saved again: one token of 20 bytes beyond an empty player's record.
    EXPECT_EQ(Save(player).size(), Record(1069, player).All().size() + 20);
}

TEST_F(PlayerSaveExtTest, OlderVersionsReadAtTheirBoundaries)
{
    // 1031: tokens without shop IDs, read and dropped.
    CKVPlayer* player = Fresh(1031);
    const Bytes tokens = Bytes().u32(1).u32(440001).f32(60.0f).i64(kExtNow - 30);
    Bytes bytes = Record(1031, player).Set("tokens", tokens).All();
    SExtLoad read = Load(player, bytes);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));

    // Hireling flags are forced to 1 below 1040.
    player = Fresh(1039);
    player->SetMixPlayerLimit(0);
    bytes = Record(1039, player).Set("hireling flags", Bytes().i32(0).i32(0)).All();
    EXPECT_EQ(Load(player, bytes).consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(player->GetMixPlayerLimit(), 1);
    EXPECT_EQ(player->GetUseHireLimit(), 1);

    player = Fresh(1040);
    bytes = Record(1040, player).Set("hireling flags", Bytes().i32(0).i32(1)).All();
    EXPECT_EQ(Load(player, bytes).consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(player->GetMixPlayerLimit(), 0);

    // 1007: timers without their tag and type (type 1, the time left).
    player = Fresh(1007);
    bytes =
        Record(1007, player).Set("timers", Bytes().u32(2).u32(5).i32(60).i64(30).u32(0xFFFFFFFF).i32(1).i64(0)).All();
    read = Load(player, bytes);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));
    ASSERT_EQ(player->GetPlayerTimerList().size(), 1u);
    EXPECT_EQ(player->GetPlayerTimerList().front().tmDue, kExtNow + 30);

    // Below 1049 the level times are as long as the level needs.
    player = Fresh(1048);
    player->SetInt(3, 3);
    Bytes times;
    for (uint32_t i = 0; i < 220; ++i) times.u32(i + 1);
    bytes = Record(1048, player).Set("level times", times).All();
    EXPECT_EQ(Load(player, bytes).consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_THAT(player->GetLevelTimeList(), ElementsAre(1, 2, 3, 4));
}

TEST_F(PlayerSaveExtTest, ASaveFollowedByALoadKeepsTheValues)
{
    CKVPlayer& p = *m_player;
    p.SetInt(3, 225);
    for (int level = 0; level <= 225; ++level) p.GetLevelTimeList().push_back(level * 2);
    p.SetPlayerTimer(9, 1, KV_TIMER_REMAIN);
    p.GetPlayerTimerList().front().tmDue = kExtNow + 30;
    SPraiseInfo title;
    title.dwPraiseID = 12;
    title.nMinutes = 40;
    p.GetPraiseList().push_back(title);
    p.GetUserPraiseList().push_back({10000, u"twenty characters!!!"});
    p.SetGhostOnMe(50, 3001, GHOST_ON_ME_GHOST);
    int reached = 0;
    p.AddGhostKillNPC(3001, reached, kExtNow + 100);
    p.InitActivityMissionLog(5);
    p.TrueName(u"Alde");
    p.AddFunctionalItem({440500, 2, kExtNow, kExtNow + 3600, 1});
    p.GetProposeList().push_back({u"Bryn", 55, 0, 0x40000001});
    p.GetSpouseInfo() = {u"Cai", 56, 0, 0x80000002};
    p.SetMarriageByte(1);
    p.SetKVStallageFlag(1);
    p.SetReinValue(3);
    p.GetHirelingSpareTime(2).SetBeginTime(1234);
    p.GetSummonTime().SetBeginTime64(kExtNow - 9);
    p.GetStoreBoxCounters().nOpened = 4;
    p.GetStoreBoxCounters().nLadderStep = -1;
    p.SetStampInfo(5);
    p.SetFuBenCount2(6);
    p.SetHonorTimeInfo(8);
    p.SetForbReduceWearValue(600, 1);
    p.GetExtension()->SysTradeMoneyToken.clear();
    p.GetExtension()->SysTradeMoneyToken(-1234.0f);

    int result = 0;
    const std::vector<uint8_t> bytes = Save(m_player, &result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(p.GetStoreBoxCounters().nLadderStep, 0);

    CKVPlayer& q = *Fresh(1069);
    q.SetInt(3, 225);
    q.SetLastSaveFileTime(kExtNow - 60);
    const SExtLoad read = Load(&q, Bytes().raw(bytes.data(), bytes.size()));
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(q.GetLevelTimeList().size(), 250u);
    EXPECT_EQ(q.GetLevelTime(224), 448u);
    EXPECT_EQ(q.GetLevelTime(226), 0u);
    ASSERT_EQ(q.GetPlayerTimerList().size(), 1u);
    EXPECT_EQ(q.GetPlayerTimerList().front().tmDue, kExtNow + 30);
    ASSERT_EQ(q.GetPraiseList().size(), 1u);
    EXPECT_EQ(q.GetPraiseList().front().dwPraiseID, 12u);
    EXPECT_EQ(q.GetPraiseList().front().nMinutes, 40);
    EXPECT_EQ(q.GetPraiseList().front().nReserved24, -1);
    ASSERT_EQ(q.GetUserPraiseList().size(), 1u);
    EXPECT_EQ(q.GetUserPraiseList().front().strText, u"twenty characters!!!");
    EXPECT_EQ(q.GetGhostOnMeTime(), 50);
    EXPECT_EQ(q.GetGhostOnMeType(), GHOST_ON_ME_GHOST);
    ASSERT_EQ(q.GetGhostKillNPCInfoMap().count(3001), 1u);
    EXPECT_EQ(q.GetGhostKillNPCInfoMap()[3001].front().n64ExpireTime, kExtNow + 100);
    EXPECT_EQ(q.GetActivityMissionLogSize(), 5);
    EXPECT_EQ(q.TrueName(), u"Alde");
    ASSERT_NE(q.GetFunctionalItem(440500), nullptr);
    EXPECT_EQ(q.GetFunctionalItem(440500)->tEnd, kExtNow + 3600);
    ASSERT_EQ(q.GetProposeList().size(), 1u);
    EXPECT_EQ(q.GetProposeList()[0].strName, u"Bryn");
    EXPECT_EQ(q.GetSpouseInfo().dwPacked, 0x80000002u);
    EXPECT_EQ(q.GetMarriageByte(), 1);
    EXPECT_EQ(q.GetKVStallageFlag(), 1);
    EXPECT_EQ(q.GetReinValue(), 3);
    EXPECT_EQ(q.GetHirelingSpareTime(2).GetBeginTime(), 1234);
    EXPECT_EQ(q.GetSummonTime().GetBeginTime64(), kExtNow - 9);
    EXPECT_EQ(q.GetStoreBoxNum(), 4);
    EXPECT_EQ(q.GetStampInfo(), 5u);
    EXPECT_EQ(q.GetFuBenCount2(), 6u);
    EXPECT_EQ(q.GetHonorTimeInfo(), 8u);
    // The wear guard lost the minute since the last save.
    EXPECT_EQ(q.GetForbReduceWearValue(), 540);
    EXPECT_FLOAT_EQ(q.GetExtension()->SysTradeMoneyToken(), 1234.0f);
}

// A save time too far back for the difference to now to be held takes the whole wear guard;
// one too far ahead leaves the guard as it was read.
TEST_F(PlayerSaveExtTest, SaveTimesPastSixtyFourBitsOfDistanceBoundTheWearGuard)
{
    struct Case
    {
        int64_t saved;
        int left;
    };
    for (const Case& c : {Case{INT64_MIN + 1, 0}, Case{kExtNow - 60, 540}, Case{INT64_MAX, INT32_MAX}})
    {
        SCOPED_TRACE(c.saved);
        CKVPlayer* player = Fresh(1069);
        player->SetLastSaveFileTime(c.saved);
        const Bytes bytes = Record(1069, player).Set("wear guard", Bytes().u32(600).u32(0)).All();
        EXPECT_EQ(Load(player, bytes).result, 1);
        EXPECT_EQ(player->GetForbReduceWearValue(), c.left);
    }
}

TEST_F(PlayerSaveExtTest, ChangeServerBlockAppliesOnlyToATakeOver)
{
    const Bytes block = Bytes().u32(1).u32(1005).u32(41).u32(19).i32(3).u32(7).i32(2).i32(500).u8(1).u16(19);
    CKVPlayer* normal = Fresh(1069);
    EXPECT_EQ(Load(normal, Record(1069, normal).Set("save type", block).All()).result, 1);
    EXPECT_EQ(normal->GetOtherServerTakeInfo().bTakenOver, 0);
    EXPECT_EQ(normal->GetOtherServerTakeInfo().nResurrectScene, -1);
    EXPECT_EQ(normal->GetRights(), 0);

    CKVPlayer* taken = Fresh(1069);
    EXPECT_EQ(Load(taken, Record(1069, taken).Set("save type", block).All(), LOAD_FILE_TYPE_OTHER_SERVER).result, 1);
    const SPlayerOtherServerTakeInfo& take = taken->GetOtherServerTakeInfo();
    EXPECT_EQ(take.bTakenOver, 1);
    EXPECT_EQ(taken->GetInt(168), 41);
    EXPECT_EQ(take.nChangeScene, 19);
    EXPECT_EQ(taken->GetRights(), 3);
    EXPECT_EQ(take.nResurrectScene, 7);
    EXPECT_EQ(take.nResurrectValue, 2);
    EXPECT_EQ(take.nPendingFee, 500);
    EXPECT_EQ(take.wFeeScene, 19);
}
TEST_F(PlayerSaveExtTest, HorseItemsAndTradeBackupsComeBackWithTheirPlaces)
{
    CKVItem* saddle = CreateItemFromTable(440001, CREATE_ITEM_PLAIN, 0, 1, 1);
    CKVItem* offered = CreateItemFromTable(440001, CREATE_ITEM_PLAIN, 0, 1, 1);
    ASSERT_TRUE(saddle && offered);
    PutSaveItemIntoPanel(m_player, m_player->GetItemPanel(UI_PANEL_HORSE).get(), UI_PANEL_HORSE, saddle, 2, 0);
    m_player->SetInt(98, PERSON_STATE_PLAYER_TRADE);
    m_player->GetTradePanelMng().GetBakItems().push_back({offered->ID(), 4, 5, 1});
    m_player->GetTradePanelMng().GetSplitItems().push_back({12345, 0, 0, 2});  // vanished: template 0
    const std::vector<uint8_t> bytes = Save(m_player);

    CKVPlayer* loaded = Fresh(1069);
    const SExtLoad read = Load(loaded, Bytes().raw(bytes.data(), bytes.size()));
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(read.consumed, static_cast<int64_t>(bytes.size()));
    CKVChildren* horse = loaded->GetItemPanel(UI_PANEL_HORSE).get();
    ASSERT_EQ(horse->ChildCount(), 1);
    POSITION pos = horse->GetHeadPosChild();
    const CKVObject* item = gpKVObjList->GetByID(horse->GetNextChild(pos));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetInt(39), 2);

    EXPECT_EQ(loaded->GetTradeResume(), 1);
    const auto& bak = loaded->GetTradePanelMng().GetBakItems();
    ASSERT_EQ(bak.size(), 1u);
    EXPECT_EQ(bak[0].wColumn, 4);
    EXPECT_EQ(bak[0].nPanel, 1);
    const CKVObject* copy = gpKVObjList->GetByID(bak[0].nItemID);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetInt(108), 1);
    // The vanished item is kept as an entry without an item.
    ASSERT_EQ(loaded->GetTradePanelMng().GetSplitItems().size(), 1u);
    EXPECT_EQ(loaded->GetTradePanelMng().GetSplitItems()[0].nItemID, -1);
    EXPECT_THAT(m_log.Texts(),
                Contains("Error： 保存角色文件警告!交易、摆摊时的道具备份链表存盘! Invalid Item ID : <12345>"));
}
}  // namespace
