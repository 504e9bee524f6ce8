// Client requests routed to the player's operations: short and malformed packs are refused
// before anything is read or changed; good packs reach their operation. Packs are built byte
// by byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/log/LogKinds.h"
#include "base/log/ProcessFlags.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/SkillTables.h"
#include "rules/front/KVCore.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/KVRoom.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/table_load.h"
#include "testing/rules/test_world.h"
#include "testing/rules/type_tables.h"

namespace
{
using testing::ElementsAre;

struct MiscBytes
{
    std::vector<uint8_t> bytes;
    MiscBytes& U8(int v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    MiscBytes& U16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    MiscBytes& U32(uint32_t v) { return U16(static_cast<int>(v & 0xFFFF)).U16(static_cast<int>(v >> 16)); }
    MiscBytes& Wide(const std::u16string& text)
    {
        for (char16_t c : text) U16(c);
        return U16(0);
    }
    MiscBytes& Cut(size_t size)
    {
        bytes.resize(size);
        return *this;
    }
};

std::vector<uint8_t> MiscPack(int id, int p1, int p2, int p3, const std::vector<uint8_t>& body = {})
{
    MiscBytes pack;
    pack.U16(static_cast<int>(10 + body.size())).U16(id).U16(p1).U16(p2).U16(p3);
    pack.bytes.insert(pack.bytes.end(), body.begin(), body.end());
    return pack.bytes;
}

std::vector<uint8_t> MiscU32s(std::initializer_list<uint32_t> values)
{
    MiscBytes b;
    for (uint32_t v : values) b.U32(v);
    return b.bytes;
}

std::vector<std::string> MiscLogTexts(kvtest::ErrorLogCapture& capture)
{
    std::vector<std::string> out;
    for (std::string& text : capture.Texts())
        if (text.find("超时报警") == std::string::npos) out.push_back(std::move(text));
    return out;
}

class OperatorMngExplainMiscTest : public testing::Test
{
protected:
    OperatorMngExplainMiscTest() { CORE_Init(); }
    int Send(const std::vector<uint8_t>& pack)
    {
        return m_mng->ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), m_player);
    }

    kvtest::TypeTablesGuard m_types;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    kvtest::RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(OperatorMngExplainMiscTest, ShortAndMalformedPacksAreRefusedBeforeTheirOperation)
{
    kvtest::ErrorLogCapture capture;
    m_player->SetGhostOnMe(100, 3001, GHOST_ON_ME_GHOST);
    m_player->SetInt(172, 5);
    struct Case
    {
        std::vector<uint8_t> pack;
        std::vector<std::string> log;
    };
    const std::string useBad = "Warning： DUD_CTOS_KV_USEUIITEM消息的数据有问题";
    const std::string tradeBad = "Warning： DUD_CTOS_KV_NPC_TRADEACTION消息的数据有问题1！";
    const std::string talismanFault = "Error： 可能出现的恶意破环者 GlobleID = 1014  IDUser = -1 ";
    const std::string talismanEvery = "Error： 只是因为那个抓不到的恶意破环者 GlobleID = 1014  IDUser = -1 ";
    const Case cases[] = {
        {MiscPack(4218, 1, 0, 0, MiscU32s({0, 0, 0})), {}},                    // no target value
        {MiscPack(4218, 9, 0, 0, MiscU32s({0, 0, 0, 0})), {useBad + "1！"}},   // not a bag panel
        {MiscPack(4218, 1, 99, 0, MiscU32s({0, 0, 0, 0})), {useBad + "2！"}},  // outside the panel
        {MiscPack(4276, 0, 1, 1, MiscU32s({5})), {}},                          // one value only
        {MiscPack(4276, 0, 1, 0, MiscU32s({5, 0})), {tradeBad}},               // count 0
        {MiscPack(4276, 0, 1, 1001, MiscU32s({5, 0})), {tradeBad}},            // count above 1000
        {MiscPack(4219, 0, 0, 0, {3, 0, 0}), {}},                              // short slot
        {MiscPack(4219, 0, 0, 0, MiscU32s({20})), {}},                         // slot 20
        {MiscPack(4219, 0, 0, 0, MiscU32s({0xFFFFFFFFu})), {}},                // slot -1
        {MiscPack(4264, 0, 0, 0, std::vector<uint8_t>(23, 0xFF)), {}},         // record cut short
        {MiscPack(4265, 0, 0, 0, MiscBytes().Wide(u"").bytes), {}},            // empty name
        {MiscPack(4265, 0, 0, 0, MiscBytes().U16('a').U16('b').bytes), {}},    // name without end
        {MiscPack(4265, 0, 0, 0, MiscBytes().Wide(std::u16string(33, u'n')).bytes), {}},
        {MiscPack(4265, 0, 1, 2, std::vector<uint8_t>(12, 1)), {}},         // two goods, one given
        {MiscPack(4270, 1, 0, 0, {1, 2}), {}},                              // one item, no ID
        {MiscPack(4351, 0, 0, 0), {}},                                      // sets 1 and 2 only
        {MiscPack(4351, 3, 0, 0), {}},                                      //
        {MiscPack(4352, 0, 3, 0), {}},                                      // p3 must be 1
        {MiscPack(4354, 0, 0, 0, {1, 0}), {}},                              // short soul item
        {MiscPack(4373, 0, 0, 0, {1, 0, 0}), {}},                           //
        {MiscPack(4375, 0, 0, 0, std::vector<uint8_t>(15, 0)), {}},         // request cut short
        {MiscPack(4383, 0, 0, 0, {1}), {}},                                 // short title ID
        {MiscPack(4384, 0, 0, 0, {1}), {}},                                 // short global ID
        {MiscPack(4519, 1, 0, 0, {1, 2}), {talismanFault, talismanEvery}},  // short item
        {MiscPack(4557, 13, 0, 0), {}},                                     // no such sub-command
        {MiscPack(4920, 0, 0, 0, {1, 2, 3}), {}},                           // short value
        {MiscPack(4937, 0, 0, 0, {1, 2, 3}), {}},                           //
    };
    const uint32_t depotFlags = m_player->GetDepotState().dwFlags;
    const int equipSet = m_player->GetEquipChangePos();
    size_t logged = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.pack));
        EXPECT_EQ(Send(c.pack), 1);
        const std::vector<std::string> texts = MiscLogTexts(capture);
        ASSERT_GE(texts.size(), logged);
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(logged), texts.end()), c.log);
        logged = texts.size();
    }
    EXPECT_TRUE(m_host.clientPacks.empty());
    EXPECT_EQ(m_player->GetDepotState().dwFlags, depotFlags);
    EXPECT_EQ(m_player->GetEquipChangePos(), equipSet);
    EXPECT_EQ(m_player->GetInt(172), 5);
    EXPECT_EQ(m_player->GetGhostOnMeType(), GHOST_ON_ME_GHOST);
}

TEST_F(OperatorMngExplainMiscTest, PanelRowsReachTheirOperations)
{
    kvtest::ErrorLogCapture capture;
    // An empty cell: the use is tried and its refusal reported.
    EXPECT_EQ(Send(MiscPack(4218, 1, 0, 0, MiscU32s({0, 0, 0, 440001}))), 1);
    // Outside an NPC trade the sale is refused and written as information.
    EXPECT_EQ(Send(MiscPack(4276, 4, 1, 1, MiscU32s({77, 0}))), 1);
    const std::vector<std::string> texts = MiscLogTexts(capture);
    ASSERT_EQ(texts.size(), 3u);  // the trade's own refusal between them
    EXPECT_EQ(texts[0], "Warning： 使用道具失败<1>：角色GlobleID<1014>;道具所在面板<1>,X<0>,Y<0>;错误号<-3>");
    EXPECT_EQ(texts[2],
              "Info： CKVOperatorMng.ExplainClientMsg：处理玩家(1014)与NPC的交易失败(nResult = -3) "
              "(nTradeType = 4; nPanel = 1; nItemID = 77)");

    // Sorting: panel 12's item goes to the first bag page; both panels are sent again.
    CKVItem* loose = m_world.ItemAt(m_player, 440001, 12, 0, 0);
    EXPECT_EQ(Send(MiscPack(4324, 0, 0, 0)), 1);
    EXPECT_EQ(loose->GetInt(108), 1);
    EXPECT_THAT(m_host.RefreshedPanels(), testing::Contains(1));
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(MiscPack(4324, 0, 0, 0)), 1);  // nothing left to move
    EXPECT_TRUE(m_host.RefreshedPanels().empty());

    // The depot record: its protection time is stored even without a password change.
    MiscBytes record;
    record.U32(5u << 2).Cut(24);
    EXPECT_EQ(Send(MiscPack(4264, 0, 0, 0, record.bytes)), 1);
    EXPECT_NE(m_player->GetDepotState().dwFlags, 0u);
}

TEST_F(OperatorMngExplainMiscTest, WeaponSetsWearGuardAndPKSwitch)
{
    EXPECT_EQ(Send(MiscPack(4351, 2, 0, 0)), 1);
    EXPECT_EQ(m_player->GetEquipChangePos(), 2);
    ASSERT_EQ(m_host.PacksOf(13365).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13365)[0].p1, 2);
    m_player->SetInt(167, 1);  // stored only
    EXPECT_EQ(Send(MiscPack(4351, 1, 0, 0)), 1);
    EXPECT_EQ(m_player->GetEquipChangePos(), 1);
    EXPECT_EQ(m_host.PacksOf(13365).size(), 1u);

    // A leftover guard without time is cleared: nothing is reported any more.
    m_player->SetForbReduceWearValue(120, 1);
    m_player->SetForbReduceWear(0);
    EXPECT_EQ(Send(MiscPack(4572, 0, 0, 0)), 1);
    m_host.clientPacks.clear();
    m_player->CallBackForbReduceWear();
    EXPECT_TRUE(m_host.PacksOf(13391).empty());

    struct Case
    {
        ENUM_ROOM_LOCK_PK_TYPE lock;
        bool limited;
        int request;
        int switchAfter;
    };
    const Case cases[] = {
        {ROOM_LOCK_PK_NONE, false, 1, 1},  // the player's own choice
        {ROOM_LOCK_PK_NONE, false, 2, 2},
        {ROOM_LOCK_PK_1, false, 2, 1},    // the room's lock decides
        {ROOM_LOCK_PK_NONE, true, 1, 0},  // a limited scene locks the room to 2
    };
    const std::vector<int32_t> savedLimit = sFormulaParamenter_PKLimitVesion1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        m_room->SetLockPKType(c.lock);
        sFormulaParamenter_PKLimitVesion1 = c.limited ? std::vector<int32_t>{30} : std::vector<int32_t>{};
        m_player->SetInt(203, 7);
        EXPECT_EQ(Send(MiscPack(4357, c.request, 0, 0)), 1);
        EXPECT_EQ(m_player->GetInt(203), c.switchAfter);
    }
    EXPECT_EQ(m_room->GetLockPKType(), ROOM_LOCK_PK_2);
    sFormulaParamenter_PKLimitVesion1 = savedLimit;
}

TEST_F(OperatorMngExplainMiscTest, TalismanRequestsAreAlwaysLoggedAndResendThePanelOnTheSwitch)
{
    kvtest::ErrorLogCapture capture;
    // A soldier bag without its drop table answers 0.
    const auto bag = MiscU32s({static_cast<uint32_t>(m_world.ItemAt(m_player, 443665, 1, 0, 0)->ID())});
    EXPECT_EQ(Send(MiscPack(4519, 1, 1, 0, bag)), 1);
    EXPECT_TRUE(m_host.RefreshedPanels().empty());
    gFormulaParaSet.ActiveItem.ActiveBugSwitch = 1;
    EXPECT_EQ(Send(MiscPack(4519, 1, 1, 0, MiscU32s({9999}))), 1);  // no such item: not 0
    EXPECT_TRUE(m_host.RefreshedPanels().empty());
    EXPECT_EQ(Send(MiscPack(4519, 1, 1, 0, bag)), 1);
    EXPECT_THAT(m_host.RefreshedPanels(), ElementsAre(1));
    const std::string every = "Error： 只是因为那个抓不到的恶意破环者 GlobleID = 1014  IDUser = -1 ";
    EXPECT_THAT(MiscLogTexts(capture), testing::Each(every));
    EXPECT_EQ(MiscLogTexts(capture).size(), 3u);
}

TEST_F(OperatorMngExplainMiscTest, StateRefreshResendsSkillStatesAndRunningStatuses)
{
    m_player->SetSkillActiveState(0x11);
    m_player->SetSkillSwitchState(0x22);
    m_player->GetSubEffectStatusInfo().SetFlag(9, 1, 0, 1, 30.5f, 0, 0);
    m_player->GetSubEffectStatusInfo().SetFlag(10, 1, 0, 1, 5.0f, 0, 0);  // not running
    EXPECT_EQ(Send(MiscPack(4380, 0, 0, 0)), 1);
    ASSERT_EQ(m_host.PacksOf(13526).size(), 1u);
    EXPECT_TRUE(m_host.PacksOf(13526)[0].body.empty());
    ASSERT_EQ(m_host.PacksOf(13546).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13546)[0].body, MiscU32s({0x11, 0x22}));
    const auto statuses = m_host.PacksOf(13391);
    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ((std::vector<int>{statuses[0].p1, statuses[0].p2, statuses[0].p3}), (std::vector<int>{9, 30, 1}));
    EXPECT_EQ(statuses[0].body.size(), 96u);
    EXPECT_THAT(m_host.SentWords(1011), testing::Contains(std::vector<int>{117, m_player->ID()}));
    EXPECT_EQ(m_host.PacksOf(13579).size(), 1u);
}

// Skill study: slot 3 holds skill 1000023 (maximum level 5); level L is keyed 500 + L in
// the study table, whose row for level 1 costs 2 points.
class OperatorMngExplainStudyTest : public OperatorMngExplainMiscTest
{
protected:
    OperatorMngExplainStudyTest()
        : m_study(g_SkillStudyTable,
                  kvtest::TableRow(3, {{0, "500"}, {1, "1"}, {2, "0"}}) +
                      kvtest::TableRow(3, {{0, "501"}, {1, "2"}, {2, "0"}}),
                  kvtest::ScopedTableLoad<CSkillStudyTable>::TEXT),
          m_levels(g_ExcelSkillMaxLevel, kvtest::TableRow(3, {{0, "1"}, {1, "1000023"}, {2, "5"}}))
    {
        m_skill = m_world.List(new CKVNewSkill);
        m_skill->GetData().nID = 1000023;
        m_skill->GetData().byStudyAbility = 2;
        for (int level = 0; level < SKVSkillData::LEVEL_COUNT; ++level)
            m_skill->GetData().Levels[level].fLevelValue = static_cast<float>(500 + level);
        m_player->GetSkillData().SetSkillID(3, m_skill->ID());
        m_player->SetInt(3, 10);
        m_player->SetInt(172, 4);
        m_player->SetInt(182, 6);
    }
    int Level() const { return m_player->GetSkillData().GetSkillLv(3); }

    kvtest::ScopedTableLoad<CSkillStudyTable> m_study;
    kvtest::ScopedTableLoad<CExcelSkillMaxLevel> m_levels;
    CKVNewSkill* m_skill = nullptr;
};

TEST_F(OperatorMngExplainStudyTest, AStudyCostsTheRowOfTheLevelAndStopsBelowTheMaximum)
{
    m_player->GetSkillData().SetSkillLv(3, 1);
    EXPECT_EQ(Send(MiscPack(4219, 0, 0, 0, MiscU32s({3}))), 1);
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(m_player->GetInt(172), 2);
    auto packs = m_host.PacksOf(13013);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ((std::vector<int>{packs[0].p1, packs[0].p2, packs[0].p3}), (std::vector<int>{4, 2, 2}));
    EXPECT_EQ(packs[0].body, MiscU32s({3, 0, 6}));

    // Without the points rule the study is free; level 4 is the maximum less 1.
    m_player->SetNeedSkillPoint(0);
    m_player->GetSkillData().SetSkillLv(3, 3);
    EXPECT_EQ(Send(MiscPack(4219, 0, 0, 0, MiscU32s({3}))), 1);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(m_player->GetInt(172), 2);
    EXPECT_EQ(Send(MiscPack(4219, 0, 0, 0, MiscU32s({3}))), 1);
    EXPECT_EQ(Level(), 4);
    EXPECT_EQ(m_host.PacksOf(13013).size(), 2u);
}

// Soul items: a full jar of two souls and a jar with room, both in bag page 1.
class OperatorMngExplainSoulTest : public OperatorMngExplainMiscTest
{
protected:
    OperatorMngExplainSoulTest()
    {
        m_savedItems = CKVItemMng::m_pKVItemMng;
        m_full = Jar(0, 2);
        m_open = Jar(1, 1);
        CKVItemMng::m_pKVItemMng = &m_items;
        gFormulaParaSet.GhostPunishTime = 60;
    }
    ~OperatorMngExplainSoulTest() override { CKVItemMng::m_pKVItemMng = m_savedItems; }
    CKVItem* Jar(int x, int souls)
    {
        CKVItem* jar = m_world.ItemAt(m_player, 570001, 1, x, 0);
        jar->SetInt(38, 2);
        jar->SetGhostNumber(souls);
        return jar;
    }
    std::vector<uint8_t> Body(const CKVItem* jar) const { return MiscU32s({static_cast<uint32_t>(jar->ID())}); }

    CKVItemMng* m_savedItems = nullptr;
    CKVItemMng m_items;
    CKVItem* m_full = nullptr;
    CKVItem* m_open = nullptr;
};

TEST_F(OperatorMngExplainSoulTest, QuizAnswersFillTheJarOrCostIt)
{
    kvtest::ErrorLogCapture capture;
    InitLoseItemLogSystem("k");
    g_bVovedLoseItemLog = 1;
    m_player->SetGhostQuKey(2);
    m_player->SetGhostOnMe(100, 3001, GHOST_ON_ME_GHOST);
    EXPECT_EQ(Send(MiscPack(4354, 2, 0, 0, Body(m_open))), 1);
    EXPECT_EQ(m_open->GetGhostNumber(), 2);
    EXPECT_EQ(m_player->IsHaveGhostOnMe(), 0);
    ASSERT_EQ(m_host.PacksOf(13514).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13514)[0].p1, 1);

    // Without a soul on the player nothing is answered.
    EXPECT_EQ(Send(MiscPack(4354, 2, 0, 0, Body(m_full))), 1);
    EXPECT_EQ(m_host.PacksOf(13514).size(), 1u);

    // A wrong answer punishes and deletes the jar after its lost-item line.
    m_player->SetGhostOnMe(100, 3001, GHOST_ON_ME_GHOST);
    const int fullID = m_full->ID();
    EXPECT_EQ(Send(MiscPack(4354, 1, 0, 0, Body(m_full))), 1);
    EXPECT_EQ(m_player->GetGhostOnMeType(), GHOST_ON_ME_PUNISHED);
    EXPECT_EQ(m_player->GetGhostOnMeTime(), 160);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(fullID), nullptr);
    ReleaseLoseItemLogSystem();
    g_bVovedLoseItemLog = 0;
    bool lost = false;
    for (const std::string& line : capture.LinesOf("LoseItemLog"))
        lost = lost || line.find("文件疑似丢失道具  面板号 = 12, 道具ID:<570001>") != std::string::npos;
    EXPECT_TRUE(lost);
}

TEST_F(OperatorMngExplainSoulTest, AFullJarBuysOnePointRelease)
{
    struct Case
    {
        CKVItem* jar;
        int kindAttr;
        std::vector<int> reply;
    };
    m_full->SetInt(68, 1);
    EXPECT_EQ(Send(MiscPack(4373, 0, 0, 0, Body(m_open))), 1);
    EXPECT_EQ(Send(MiscPack(4373, 0, 0, 0, Body(m_full))), 1);
    m_full->SetInt(68, 2);
    m_player->SetInt(3, 10);  // a study ability for kind 0
    const int fullID = m_full->ID();
    EXPECT_EQ(Send(MiscPack(4373, 0, 0, 0, Body(m_full))), 1);
    std::vector<std::vector<int>> replies;
    for (const auto& pack : m_host.PacksOf(13516)) replies.push_back({pack.p1, pack.p2});
    EXPECT_THAT(replies, ElementsAre(std::vector<int>{0, 1}, std::vector<int>{0, 2}, std::vector<int>{1, 0}));
    EXPECT_EQ(m_player->GetInt(182), 1);
    EXPECT_EQ(CKVOperatorMng::GetItemByID(fullID), nullptr);
}

TEST_F(OperatorMngExplainMiscTest, TitlesAndAnotherPlayersItem)
{
    kvtest::ErrorLogCapture capture;
    CKVPlayer* other = m_world.Player(21, 2021, m_room);
    EXPECT_EQ(Send(MiscPack(4384, 0, 0, 0, MiscU32s({3333}))), 1);
    EXPECT_THAT(MiscLogTexts(capture), ElementsAre("Warning： 查找用户失败，全局ID(3333)"));
    ASSERT_EQ(other->AddUserPraise(10000, u"abc"), 1);
    ASSERT_EQ(other->SetMainPraiseIndex(-1), 1);
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(MiscPack(4384, 0, 0, 0, MiscU32s({2021}))), 1);
    const auto list = m_host.PacksOf(13544);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ((std::vector<int>{list[0].p1, list[0].p2, list[0].p3}), (std::vector<int>{0, 0xFFFF, 4}));
    EXPECT_EQ(list[0].body.size(), 24u);  // head and "abc" with its terminator
    const auto own = m_host.PacksOf(13759);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ((std::vector<int>{own[0].p1, own[0].p2, own[0].p3}), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(own[0].body, (std::vector<uint8_t>{'a', 0, 'b', 0, 'c', 0}));

    // Own titles need the prestige level and at most eight characters.
    gFormulaParaSet.EditPraisePrestigeLevel = 0;
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(MiscPack(4383, 2, 0, 0, MiscBytes().Wide(u"123456789").bytes)), 1);
    EXPECT_TRUE(m_host.PacksOf(13543).empty());
    EXPECT_EQ(Send(MiscPack(4383, 1, 0, 0)), 1);  // no own title yet
    EXPECT_EQ(Send(MiscPack(4383, 2, 0, 0, MiscBytes().Wide(u"new").bytes)), 1);
    EXPECT_EQ(Send(MiscPack(4383, 1, 0, 0)), 1);
    EXPECT_EQ(m_player->GetMainPraiseIndex(), 10000);
    EXPECT_EQ(Send(MiscPack(4383, 2, 0, 0, MiscBytes().Wide(u"ok").bytes)), 1);
    const auto notices = m_host.PacksOf(13543);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().p1, 2);
    EXPECT_EQ(notices.back().p3, 3);
    EXPECT_EQ(notices.back().body, (std::vector<uint8_t>{'o', 0, 'k', 0, 0, 0}));
    const auto shown = m_host.SentWords(1074);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.back().size(), 14u);
    EXPECT_EQ(shown.back()[0], 2);
    EXPECT_EQ(shown.back()[1], m_player->GetActorCRID());
    EXPECT_EQ(shown.back()[2], 3);
    EXPECT_EQ(Send(MiscPack(4383, 7, 0, 0)), 1);
    EXPECT_EQ(m_player->GetMainPraiseIndex(), -1);

    // Another player's worn item: the 16 request bytes, then the item's record.
    m_world.ItemAt(other, 440001, 3, 2, 0);
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(MiscPack(4375, 0, 0, 0, MiscU32s({2021, 1, 2, 0}))), 1);  // not the equipment
    EXPECT_EQ(Send(MiscPack(4375, 0, 0, 0, MiscU32s({2021, 3, 3, 0}))), 1);  // an empty place
    EXPECT_TRUE(m_host.PacksOf(13511).empty());
    EXPECT_EQ(Send(MiscPack(4375, 0, 0, 0, MiscU32s({2021, 3, 2, 0}))), 1);
    const auto item = m_host.PacksOf(13511);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0].body.size(), 16u + item[0].p3);
    EXPECT_GT(item[0].p3, 0);
    EXPECT_EQ(std::vector<uint8_t>(item[0].body.begin(), item[0].body.begin() + 16), MiscU32s({2021, 3, 2, 0}));
}
}  // namespace
