// Client requests through the operator manager's entry: the pack frame, GM commands, the
// item requests checked before their panel operations, and the requests on the player's
// own values. Packs are built byte by byte.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/commands/GMCmdList.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "testing/base/error_log_capture.h"
#include "testing/rules/test_world.h"
#include "win32/clock.h"

namespace
{
using kvtest::RecordingHost;
using testing::ElementsAre;

constexpr int kExplainBagItem = 440001;

// Little-endian bytes of packs and bodies.
struct ExplainBytes
{
    std::vector<uint8_t> bytes;
    ExplainBytes& U8(int v)
    {
        bytes.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    ExplainBytes& U16(int v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    ExplainBytes& U32(uint32_t v) { return U16(static_cast<int>(v & 0xFFFF)).U16(static_cast<int>(v >> 16)); }
    ExplainBytes& I32s(std::initializer_list<int32_t> values)
    {
        for (int32_t v : values) U32(static_cast<uint32_t>(v));
        return *this;
    }
    ExplainBytes& F32(float v)
    {
        uint32_t raw = 0;
        std::memcpy(&raw, &v, 4);
        return U32(raw);
    }
};

std::vector<uint8_t> ExplainPack(int id, int p1, int p2, int p3, const std::vector<uint8_t>& body = {})
{
    ExplainBytes pack;
    pack.U16(static_cast<int>(10 + body.size())).U16(id).U16(p1).U16(p2).U16(p3);
    pack.bytes.insert(pack.bytes.end(), body.begin(), body.end());
    return pack.bytes;
}

std::vector<int32_t> ExplainInts(const std::vector<uint8_t>& body)
{
    std::vector<int32_t> out(body.size() / 4);
    std::memcpy(out.data(), body.data(), out.size() * 4);
    return out;
}

float ExplainWordFloat(int word)
{
    float value = 0;
    std::memcpy(&value, &word, 4);
    return value;
}

// The captured log lines without the request monitor's over-time reports: a loaded machine
// may pass the 17 ms limit.
std::vector<std::string> ExplainLogTexts(kvtest::ErrorLogCapture& capture)
{
    std::vector<std::string> out;
    for (std::string& text : capture.Texts())
        if (text.find("超时报警") == std::string::npos) out.push_back(std::move(text));
    return out;
}

std::vector<std::string> g_explainGMArgs;
int ExplainRecordGM(const char* args)
{
    g_explainGMArgs.emplace_back(args);
    return 1;
}

class OperatorMngExplainTest : public testing::Test
{
protected:
    OperatorMngExplainTest() { g_explainGMArgs.clear(); }
    int Send(const std::vector<uint8_t>& pack, CKVPlayer* player = nullptr)
    {
        return m_mng->ExplainClientMsg(pack.data(), static_cast<int>(pack.size()), player ? player : m_player);
    }
    CKVItem* At(int panel, int x, int y) { return m_world.ItemAt(m_player, kExplainBagItem, panel, x, y); }
    static std::vector<int> Place(const CKVItem* item)
    {
        return {item->GetInt(108), item->GetInt(39), item->GetInt(40)};
    }
    std::vector<int> Refreshed() const { return m_host.RefreshedPanels(); }

    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    RecordingHost m_host;
    CKVOperatorMng* m_mng = m_host.GetKVOperatorMng();
    CKVRoom* m_room = m_world.Room(30);
    CKVPlayer* m_player = m_world.Player(14, 1014, m_room);
};

TEST_F(OperatorMngExplainTest, FramesAndIDsOutsideTheTableAreRefused)
{
    kvtest::ErrorLogCapture capture;
    plat::TestClock clock;
    clock.SetTickCount(0x12345678);
    const std::vector<uint8_t> good = ExplainPack(4252, 1, 0, 0);
    EXPECT_EQ(m_mng->ExplainClientMsg(nullptr, 10, m_player), -1);
    EXPECT_EQ(m_mng->ExplainClientMsg(good.data(), 0, m_player), -1);
    EXPECT_EQ(m_mng->ExplainClientMsg(good.data(), -3, m_player), -1);
    EXPECT_EQ(m_mng->ExplainClientMsg(good.data(), 10, nullptr), -1);
    EXPECT_NE(m_player->GetLastClientMsgTime(), 0x12345678u);

    struct Case
    {
        std::vector<uint8_t> pack;
        int length;  // -1: the pack's size
        int result;
    };
    std::vector<uint8_t> shortTotal = good;
    shortTotal[0] = 9;
    std::vector<uint8_t> longTotal = ExplainPack(4252, 1, 0, 0, {1, 2});
    const Case cases[] = {
        {good, 9, -1},                             // no whole header
        {shortTotal, -1, -1},                      // total below the header
        {longTotal, 11, -1},                       // total past the bytes given
        {ExplainPack(2109, 0, 0, 0), -1, -1},      // ignored IDs
        {ExplainPack(4205, 0, 0, 0), -1, -1},      //
        {ExplainPack(4214, 0, 0, 0), -1, -1},      // IDs without a case
        {ExplainPack(4500, 0, 0, 0), -1, -1},      //
        {ExplainPack(11000, 0, 0, 0), -1, -1},     // below the GM range
        {ExplainPack(11799, 0, 0, 0), -1, -1},     // above it
        {ExplainPack(4252, 1, 0, 0, {9}), 12, 1},  // a longer buffer than the total
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.pack));
        m_player->SetLastClientMsgTime(0);
        const int length = c.length < 0 ? static_cast<int>(c.pack.size()) : c.length;
        std::vector<uint8_t> buffer = c.pack;
        buffer.resize(std::max<size_t>(buffer.size(), static_cast<size_t>(length)));
        EXPECT_EQ(m_mng->ExplainClientMsg(buffer.data(), length, m_player), c.result);
        EXPECT_EQ(m_player->GetLastClientMsgTime(), 0x12345678u);
    }
    EXPECT_THAT(ExplainLogTexts(capture),
                testing::Contains("Error： ExplainClientMsg中通过IDNet找到pPlayer对象失败！消息ID<4252>"));
}

TEST_F(OperatorMngExplainTest, GMCommandsNeedTheirRightAndAlwaysReply)
{
    ASSERT_EQ(g_GMCmdList.setFunctionEntry(11020, 3, ExplainRecordGM), 1);
    m_player->SetRights(1, 0);
    ExplainBytes args;
    for (char c : std::string("item 5")) args.U8(c);
    EXPECT_EQ(Send(ExplainPack(11020, 0, 0, 0, args.bytes)), 1);
    EXPECT_TRUE(g_explainGMArgs.empty());
    ASSERT_EQ(m_host.texts.size(), 1u);
    EXPECT_EQ(m_host.texts[0].text, "您没有权限执行此命令！请先激活GM权限！");
    EXPECT_EQ(m_host.texts[0].netID, 14);
    EXPECT_TRUE(m_host.replies.empty());

    m_player->SetRights(3, 0);
    EXPECT_EQ(Send(ExplainPack(11020, 0, 0, 0, args.bytes)), 1);
    EXPECT_EQ(Send(ExplainPack(11020, 0, 0, 0)), 1);
    EXPECT_THAT(g_explainGMArgs, ElementsAre("item 5", ""));
    // Slots without a command, and IDs past the table, run nothing and still reply.
    EXPECT_EQ(Send(ExplainPack(11005, 0, 0, 0)), 1);
    EXPECT_EQ(Send(ExplainPack(11798, 0, 0, 0)), 1);
    EXPECT_THAT(m_host.replies, ElementsAre(14, 14, 14, 14));
    // A text that leaves no room for its terminator is cut to 511 bytes.
    EXPECT_EQ(Send(ExplainPack(11020, 0, 0, 0, std::vector<uint8_t>(512, 'a'))), 1);
    EXPECT_EQ(Send(ExplainPack(11020, 0, 0, 0, std::vector<uint8_t>(511, 'b'))), 1);
    ASSERT_EQ(g_explainGMArgs.size(), 4u);
    EXPECT_EQ(g_explainGMArgs[2], std::string(511, 'a'));
    EXPECT_EQ(g_explainGMArgs[3], std::string(511, 'b'));
    g_GMCmdList.delFunctionEntry(11020);
}

TEST_F(OperatorMngExplainTest, ItemMovesAreCheckedBeforeTheBatch)
{
    kvtest::ErrorLogCapture capture;
    CKVItem* a = At(1, 0, 0);
    const auto moves = [](std::initializer_list<int32_t> v)
    {
        ExplainBytes body;
        body.I32s(v);
        return body.bytes;
    };
    // Counts outside 1-30 and bodies of another size are ignored.
    std::vector<uint8_t> thirtyOne;
    for (int i = 0; i < 31; ++i)
    {
        auto m = moves({1, 0, 0, 1, 3, 0});
        thirtyOne.insert(thirtyOne.end(), m.begin(), m.end());
    }
    EXPECT_EQ(Send(ExplainPack(4212, 31, 0, 0, thirtyOne)), 1);
    EXPECT_EQ(Send(ExplainPack(4212, 1, 0, 0, moves({1, 0, 0, 1, 3, 0, 0}))), 1);
    EXPECT_EQ(Send(ExplainPack(4212, 2, 0, 0, moves({1, 0, 0, 1, 3, 0}))), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 0, 0}));
    // A bad position stops the loop, nothing moves, one warning.
    EXPECT_EQ(Send(ExplainPack(4212, 2, 0, 0, moves({1, 0, 0, 1, 3, 0, 1, 0, 0, 1, 99, 0}))), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Send(ExplainPack(4212, 1, 0, 0, moves({1, 0, 0, 1, 3, 0}))), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 3, 0}));
    EXPECT_TRUE(Refreshed().empty());

    // Into panel 15: that panel (a page this player does not own: nothing to send) and the
    // source are resent, -1.
    EXPECT_EQ(Send(ExplainPack(4212, 1, 0, 0, moves({1, 3, 0, 15, 0, 0}))), -1);
    EXPECT_EQ(Refreshed(), (std::vector<int>{1}));
    EXPECT_EQ(Place(a), (std::vector<int>{1, 3, 0}));
    m_host.clientPacks.clear();
    // Into the rune panel below level 200: every named panel once, then rune error 8.
    m_player->SetInt(3, 199);
    EXPECT_EQ(Send(ExplainPack(4212, 2, 0, 0, moves({1, 3, 0, 2, 0, 0, 2, 0, 0, 34, 0, 0}))), -1);
    EXPECT_EQ(Refreshed(), (std::vector<int>{1, 2, 34}));
    ASSERT_EQ(m_host.PacksOf(13813).size(), 1u);
    EXPECT_EQ(m_host.PacksOf(13813)[0].p2, 8);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 3, 0}));
    m_host.clientPacks.clear();

    // A stalling player moves only between the stall-movable panels.
    m_player->SetInt(98, 7);
    EXPECT_EQ(Send(ExplainPack(4212, 1, 0, 0, moves({1, 3, 0, 9, 0, 0}))), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 3, 0}));
    EXPECT_TRUE(Refreshed().empty());
    // A move between movable panels reaches the batch, which refuses a busy player and resends.
    EXPECT_EQ(Send(ExplainPack(4212, 1, 0, 0, moves({1, 3, 0, 2, 1, 0}))), 1);
    EXPECT_EQ(Refreshed(), (std::vector<int>{1, 2}));
    const std::vector<std::string> texts = ExplainLogTexts(capture);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Warning： DUD_CTOS_KV_UPDATEUIITEMPOS消息的数据有问题！"), 2);
    EXPECT_THAT(texts,
                testing::Contains("Warning： 摆摊中非法移动道具, 客户端有问题！(eResPanel = 1), (nDesPanel = 9)"));
}

TEST_F(OperatorMngExplainTest, PanelRequestsCheckPanelsPositionsAndBodies)
{
    kvtest::ErrorLogCapture capture;
    CKVItem* a = At(1, 0, 0);
    a->SetInt(97, 5);
    a->SetInt(38, 10);
    const auto body = [](std::initializer_list<int32_t> v)
    {
        ExplainBytes b;
        b.I32s(v);
        return b.bytes;
    };
    // Split: a short body and a count of 0 do nothing and log nothing.
    EXPECT_EQ(Send(ExplainPack(4323, 0, 0, 0, body({1, 0, 0, 1, 4, 0}))), 1);
    EXPECT_EQ(Send(ExplainPack(4323, 0, 0, 0, body({1, 0, 0, 1, 4, 0, 0}))), 1);
    EXPECT_TRUE(ExplainLogTexts(capture).empty());
    EXPECT_EQ(Send(ExplainPack(4323, 0, 0, 0, body({1, 0, 0, 9, 4, 0, 2}))), 1);   // not a bag panel
    EXPECT_EQ(Send(ExplainPack(4323, 0, 0, 0, body({1, 0, 0, 1, 40, 0, 2}))), 1);  // outside the panel
    EXPECT_EQ(Send(ExplainPack(4323, 0, 0, 0, body({1, 0, 0, 1, 4, 0, 2}))), 1);
    EXPECT_EQ(a->GetInt(97), 3);
    CKVItem* split = CKVOperatorMng::GetItemByPanelPos(m_player, 1, 4, 0);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->GetInt(97), 2);
    // Unite it back; a stalling player is ignored.
    m_player->SetInt(98, 7);
    EXPECT_EQ(Send(ExplainPack(4325, 0, 0, 0, body({1, 4, 0, 1, 0, 0}))), 1);
    EXPECT_EQ(a->GetInt(97), 3);
    m_player->SetInt(98, 0);
    EXPECT_EQ(Send(ExplainPack(4325, 0, 0, 0, body({1, 4, 0, 1, 0, 0}))), 1);
    EXPECT_EQ(a->GetInt(97), 5);
    // Drop: a body below the ground position, and a panel that does not drop.
    EXPECT_EQ(Send(ExplainPack(4213, 1, 0, 0, {1, 2, 3})), 1);
    EXPECT_EQ(Send(ExplainPack(4213, 4, 0, 0, body({0, 0}))), 1);
    EXPECT_EQ(Place(a), (std::vector<int>{1, 0, 0}));
    EXPECT_THAT(
        ExplainLogTexts(capture),
        ElementsAre("Warning： DUD_CTOS_KV_SPLIT_ITEM消息的数据有问题1！",
                    "Warning： DUD_CTOS_KV_SPLIT_ITEM消息的数据有问题2！",
                    "Warning： 丢弃道具失败<3>：角色GlobleID<1014>;道具所在面板<1>,X<0>,Y<0>;HPack数据包错误！！",
                    "Warning： DUD_CTOS_KV_DISCARDUIITEM消息的数据有问题1！"));

    // One cell needs a valid position; a whole panel goes as -1, -1.
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(ExplainPack(4278, 1, 0, 0, body({30, 0}))), 1);
    EXPECT_TRUE(m_host.PacksOf(13324).empty());
    EXPECT_EQ(Send(ExplainPack(4278, 1, 0, 0, body({0, 0}))), 1);
    EXPECT_EQ(Send(ExplainPack(4278, 1, 1, 0)), 1);
    EXPECT_EQ(m_host.PacksOf(13324).size(), 2u);
}

TEST_F(OperatorMngExplainTest, AttributePointsAddInSixtyFourBits)
{
    m_player->SetInt(164, 10);
    const auto points = [](std::initializer_list<int32_t> v)
    {
        ExplainBytes b;
        b.I32s(v);
        return b.bytes;
    };
    for (const auto& refused :
         {points({0x7FFFFFFF, 0x7FFFFFFF, 2, 0}), points({-1, 5, 0, 0}), points({5, 6, 0, 0}), points({1, 1, 1})})
    {
        EXPECT_EQ(Send(ExplainPack(4232, 0, 0, 0, refused)), 1);
        EXPECT_EQ(m_player->GetInt(164), 10);
        EXPECT_EQ(m_player->GetInt(157), 0);
    }
    EXPECT_TRUE(m_host.Sent(1011).empty());
    EXPECT_EQ(Send(ExplainPack(4232, 0, 0, 0, points({1, 0, 3, 4}))), 1);
    EXPECT_EQ(m_player->GetInt(164), 2);
    EXPECT_EQ(m_player->GetInt(157), 1);
    EXPECT_EQ(m_player->GetInt(160), 0);
    EXPECT_EQ(m_player->GetInt(159), 3);
    EXPECT_EQ(m_player->GetInt(158), 4);
    std::vector<int> props;
    for (const auto& words : m_host.SentWords(1011)) props.push_back(words[0]);
    // The recalculation that follows posts its own changes.
    ASSERT_GE(props.size(), 4u);
    EXPECT_THAT(std::vector<int>(props.begin(), props.begin() + 4), ElementsAre(119, 123, 125, 131));
}

TEST_F(OperatorMngExplainTest, ShortcutsApplyUpToTheFirstBadEntryAndListBack)
{
    kvtest::ErrorLogCapture capture;
    const auto entry = [](ExplainBytes& b, int op, int bar, int x, int y, int lp, int lx, int ly, uint32_t value)
    { b.U8(op).U8(bar).U8(x).U8(y).U8(lp).U8(lx).U8(ly).U32(value); };
    ExplainBytes batch;
    entry(batch, 0, 5, 1, 0, 1, 2, 3, 0x01020304);
    entry(batch, 0, 9, 2, 0, 1, 0, 0, 7);  // not a bar
    entry(batch, 0, 5, 3, 0, 1, 0, 0, 8);
    EXPECT_EQ(Send(ExplainPack(4302, 3, 0, 0, batch.bytes)), 1);
    // A body shorter than its count of entries is ignored.
    ExplainBytes more;
    entry(more, 0, 6, 0, 0, 57, 4, 0, 9);
    EXPECT_EQ(Send(ExplainPack(4302, 2, 0, 0, more.bytes)), 1);
    EXPECT_THAT(ExplainLogTexts(capture), ElementsAre("Warning： DUD_CTOS_UPDATE_SHORTCUT消息的数据有问题1！"));

    EXPECT_EQ(Send(ExplainPack(4313, 0, 0, 0)), 1);
    const auto packs = m_host.PacksOf(13363);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].p1, 1);
    EXPECT_EQ(packs[0].body, (std::vector<uint8_t>{0, 5, 1, 0, 1, 2, 3, 4, 3, 2, 1}));

    // Deleting it leaves no list to answer.
    ExplainBytes del;
    entry(del, 1, 5, 1, 0, 1, 2, 3, 0);
    EXPECT_EQ(Send(ExplainPack(4302, 1, 0, 0, del.bytes)), 1);
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(ExplainPack(4313, 0, 0, 0)), 1);
    EXPECT_TRUE(m_host.PacksOf(13363).empty());
}

// Each good entry asks the player's attribute skill levels: skill 1000023 (attribute effect
// 510 of profession 1, in force) sits in slot 3. Raising acts at level 9; taking back only at
// 10, so a deletion at 9 shows itself by the information line alone.
TEST_F(OperatorMngExplainTest, ShortcutEntriesCheckTheSkillLevelUpToTheFirstBadOne)
{
    m_player->SetInt(137, 1);
    CKVNewSkill* skill = m_world.List(new CKVNewSkill);
    skill->GetData().nID = 1000023;
    m_player->GetSkillData().SetSkillID(3, skill->ID());
    m_player->GetPlayerEffectIDList().push_back(510);
    struct Entry
    {
        int op, bar;
    };
    constexpr Entry kAdd{0, 5};
    constexpr Entry kDel{1, 5};
    constexpr Entry kBad{0, 9};  // not a bar
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
        int level;
        size_t looks;  // information lines of the check
        size_t levelPacks;
        size_t warnings;
    };
    const Case cases[] = {
        {"add raises at 9", {kAdd}, 10, 1, 1, 0},
        {"delete takes back only at 10", {kDel}, 9, 1, 0, 0},
        {"delete then add", {kDel, kAdd}, 10, 2, 1, 0},
        {"a bad entry stops the rest", {kDel, kBad, kAdd}, 9, 1, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        kvtest::ErrorLogCapture capture;
        m_host.clientPacks.clear();
        m_player->GetSkillData().SetSkillLv(3, 9);
        ExplainBytes body;
        for (const Entry& e : c.entries) body.U8(e.op).U8(e.bar).U8(1).U8(0).U8(1).U8(3).U8(0).U32(1000023);
        EXPECT_EQ(Send(ExplainPack(4302, static_cast<int>(c.entries.size()), 0, 0, body.bytes)), 1);
        EXPECT_EQ(m_player->GetSkillData().GetSkillLv(3), c.level);
        EXPECT_EQ(m_host.PacksOf(13013).size(), c.levelPacks);
        size_t looks = 0;
        size_t warnings = 0;
        for (const std::string& text : ExplainLogTexts(capture))
        {
            looks += text.rfind("Info： 只是看看", 0) == 0 ? 1 : 0;
            warnings += text == "Warning： DUD_CTOS_UPDATE_SHORTCUT消息的数据有问题1！" ? 1 : 0;
        }
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(OperatorMngExplainTest, LeaveNoticeRelaysOnlyWhatTheBodyHolds)
{
    kvtest::ErrorLogCapture capture;
    CKVPlayer* friendPlayer = m_world.Player(21, 2021, m_room);
    ExplainBytes body;
    body.U32(2021).U32(1014).U8(0xAB).U8(0xCD);
    EXPECT_EQ(Send(ExplainPack(4308, 11, 0, 0, body.bytes)), 1);  // p1 past the body
    EXPECT_EQ(Send(ExplainPack(4308, 0, 0, 0, body.bytes)), 1);
    ExplainBytes other;
    other.U32(2021).U32(9999);
    EXPECT_EQ(Send(ExplainPack(4308, 8, 0, 0, other.bytes)), 1);  // another sender
    EXPECT_TRUE(m_host.PacksOf(13370).empty());
    EXPECT_EQ(ExplainLogTexts(capture).size(), 3u);

    EXPECT_EQ(Send(ExplainPack(4308, 9, 0, 0, body.bytes)), 1);
    const auto packs = m_host.PacksOf(13370);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].netID, friendPlayer->IDNet());
    EXPECT_EQ(packs[0].p1, 9);
    EXPECT_EQ(packs[0].body, (std::vector<uint8_t>{0xF6, 0x03, 0, 0, 0xF6, 0x03, 0, 0, 0xAB}));
}

TEST_F(OperatorMngExplainTest, ResurrectionRequests)
{
    kvtest::ErrorLogCapture capture;
    gFormulaParaSet.PlayerReliveTime = 8.0f;
    EXPECT_EQ(Send(ExplainPack(4309, 2, 0, 0)), 1);
    EXPECT_TRUE(m_host.Sent(1018).empty());
    m_player->SetHaveKill(1);
    EXPECT_EQ(Send(ExplainPack(4309, 2, 0, 0)), 1);
    EXPECT_EQ(Send(ExplainPack(4309, 0, 0, 0)), 1);
    m_player->SetBot();
    EXPECT_EQ(Send(ExplainPack(4309, 2, 0, 0)), 1);
    const auto words = m_host.SentWords(1018);
    ASSERT_EQ(words.size(), 3u);
    const int crid = m_player->GetActorCRID();
    const bool mainCity = IsCanReliveToMainCity(30);
    EXPECT_EQ(words[0][0], crid);
    EXPECT_EQ(ExplainWordFloat(words[0][1]), 8.0f);
    EXPECT_EQ(words[0][2], mainCity ? 2 : 1);
    EXPECT_EQ(words[1][2], 1);
    EXPECT_EQ(ExplainWordFloat(words[2][1]), 2.0f);
    EXPECT_EQ(words[2][2], 0);

    // Items: at most six pairs, and the seventh index is reported.
    ExplainBytes pairs;
    for (int i = 0; i < 6; ++i) pairs.U32(100 + i).U32(i % 2 ? 30 : 0);
    EXPECT_EQ(Send(ExplainPack(4560, 0, 0, 7, pairs.bytes)), 1);
    EXPECT_EQ(Send(ExplainPack(4560, 0, 0, 6, {pairs.bytes.begin(), pairs.bytes.begin() + 40})), 1);
    EXPECT_THAT(ExplainLogTexts(capture),
                ElementsAre("Warning： 没有死的人怎么复活！！！", "Error： 玩家发送非法消息 IDGlobal = 1014"));
}

TEST_F(OperatorMngExplainTest, FlagsAndStatesFollowTheirRequests)
{
    struct Case
    {
        int id;
        int (CKVPlayer::*get)() const;
    };
    const Case cases[] = {
        {4252, &CKVPlayer::GetTradeState}, {4254, &CKVPlayer::GetFriendState}, {4539, &CKVPlayer::GetReliveState}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Send(ExplainPack(c.id, 0, 0, 0)), 1);
        EXPECT_EQ((m_player->*c.get)(), 0);
        EXPECT_EQ(Send(ExplainPack(c.id, 0x100, 0, 0)), 1);
        EXPECT_EQ((m_player->*c.get)(), 1);
    }
    ExplainBytes states;
    states.U32(0xA1).U32(0xB2);
    EXPECT_EQ(Send(ExplainPack(4385, 0, 0, 0, {states.bytes.begin(), states.bytes.begin() + 7})), 1);
    EXPECT_EQ(m_player->GetSkillActiveState(), 0u);
    EXPECT_EQ(Send(ExplainPack(4385, 0, 0, 0, states.bytes)), 1);
    EXPECT_EQ(m_player->GetSkillActiveState(), 0xA1u);
    EXPECT_EQ(m_player->GetSkillSwitchState(), 0xB2u);
    EXPECT_EQ(Send(ExplainPack(4562, 0, 0, 0)), 1);
    EXPECT_EQ(Send(ExplainPack(4564, 0, 0, 0)), 1);
}

TEST_F(OperatorMngExplainTest, MissionListGoesOutOnceItsRecordsFill378Bytes)
{
    for (int id = 1; id <= 12; ++id) m_player->NewMission(id, 0, static_cast<DWORD>(500 + id), 0, 0);
    m_player->NewMission(13, 0, 0xFFFFFFFFu, 0, 0);  // never shown
    m_player->NewMission(14, 0, 514, 0, 1);          // finished
    EXPECT_EQ(Send(ExplainPack(4301, 1, 0, 0)), 1);
    auto packs = m_host.PacksOf(13364);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].p1, 11);
    EXPECT_EQ(packs[0].body.size(), 396u);
    EXPECT_EQ(packs[1].p1, 1);
    EXPECT_EQ(ExplainInts(packs[1].body)[1], 12);
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(ExplainPack(4301, 0, 0, 0)), 1);
    packs = m_host.PacksOf(13364);
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[1].p1, 2);
    EXPECT_EQ(ExplainInts(packs[1].body)[10], 14);

    // Abandoning: only a mission the player may delete goes, with its delete pack.
    EXPECT_EQ(SetMissionUserDel(m_player, 3, 1), 1);
    m_host.clientPacks.clear();
    ExplainBytes three;
    three.U32(3);
    ExplainBytes four;
    four.U32(4);
    EXPECT_EQ(Send(ExplainPack(4379, 0, 0, 0, four.bytes)), 1);
    EXPECT_EQ(Send(ExplainPack(4379, 0, 0, 0, {3, 0})), 1);
    EXPECT_EQ(IsHaveMission(m_player, 4), 1);
    EXPECT_EQ(IsHaveMission(m_player, 3), 1);
    EXPECT_EQ(Send(ExplainPack(4379, 0, 0, 0, three.bytes)), 1);
    EXPECT_EQ(IsHaveMission(m_player, 3), 0);
    ASSERT_EQ(m_host.PacksOf(13364).size(), 1u);
    EXPECT_EQ(ExplainInts(m_host.PacksOf(13364)[0].body)[0], 0x10001);
}

TEST_F(OperatorMngExplainTest, PositionNoticeAndAQuizWithoutPictures)
{
    kvtest::ErrorLogCapture capture;
    ExplainBytes value;
    value.U32(77);
    EXPECT_EQ(Send(ExplainPack(4601, 3, 4, 5, value.bytes)), 1);
    EXPECT_EQ(Send(ExplainPack(4601, 3, 4, 5, {1, 2})), 1);  // short body
    const auto words = m_host.SentWords(1147);
    ASSERT_EQ(words.size(), 1u);
    ASSERT_EQ(words[0].size(), 7u);
    EXPECT_EQ(words[0][0], m_player->ID());
    EXPECT_EQ(words[0][1], 5);
    EXPECT_EQ(words[0][2], 77);
    EXPECT_EQ(words[0][3], 30);
    EXPECT_EQ(ExplainWordFloat(words[0][4]), 3.0f);
    EXPECT_EQ(ExplainWordFloat(words[0][5]), 4.0f);
    EXPECT_EQ(words[0][6], 4601);

    // Without loaded pictures the question fails: logged, no picture, no answer kept.
    m_player->SetGhostQuKey(9);
    EXPECT_EQ(Send(ExplainPack(4356, 0, 0, 0, value.bytes)), 1);
    EXPECT_TRUE(m_host.PacksOf(13512).empty());
    EXPECT_EQ(m_player->GetGhostQuKey(), -1);
    ASSERT_FALSE(ExplainLogTexts(capture).empty());
    EXPECT_EQ(ExplainLogTexts(capture).back(), "Error： 读取灵魂系统选择题图片错误！");
}

TEST_F(OperatorMngExplainTest, DismountingIsRefusedWhileDeadOrHeld)
{
    m_player->SetInt(200, 1);
    m_player->SetHaveKill(1);
    EXPECT_EQ(Send(ExplainPack(4322, 0, 0, 0)), 1);
    m_player->SetHaveKill(0);
    m_player->SetInt(137, 3);
    EXPECT_EQ(Send(ExplainPack(4322, 0, 0, 0)), 1);
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);
    m_player->SetInt(137, 1);
    EXPECT_EQ(Send(ExplainPack(4322, 3, 0, 0)), 1);
    EXPECT_EQ(m_player->GetRideState(), 1);
    EXPECT_EQ(Send(ExplainPack(4322, 0, 0, 0)), 1);
    EXPECT_EQ(m_player->GetRideState(), 0);
    // While the first special state runs, states 0 and 1 are refused.
    m_player->SetInt(200, 1);
    m_player->SetSpecialStateTime(0, 5);
    EXPECT_EQ(Send(ExplainPack(4322, 0, 0, 0)), 1);
    EXPECT_EQ(m_player->GetRideState(), 1);
}
}  // namespace

namespace
{
TEST_F(OperatorMngExplainTest, ThrownMoneyAboveTheLimitOrTheMoneyIsRefused)
{
    const int32_t savedLimit = sFormulaParamenter_TradeMoney_DropMax;
    sFormulaParamenter_TradeMoney_DropMax = 100;
    m_player->SetInt(156, 500);
    EXPECT_EQ(Send(ExplainPack(4321, 0, 0, 0, {200, 0, 0, 0})), 1);
    EXPECT_EQ(m_player->GetInt(156), 500);
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);                         // "too much money"
    EXPECT_EQ(Send(ExplainPack(4321, 0, 0, 0, {0x58, 0x02, 0, 0})), 1);  // 600: more than the player has
    EXPECT_EQ(Send(ExplainPack(4321, 0, 0, 0, {0, 0, 0, 0})), 1);
    EXPECT_EQ(Send(ExplainPack(4321, 0, 0, 0, {1, 0})), 1);  // short data
    EXPECT_EQ(m_player->GetInt(156), 500);
    EXPECT_EQ(m_host.PacksOf(13372).size(), 1u);
    sFormulaParamenter_TradeMoney_DropMax = savedLimit;
}
}  // namespace
