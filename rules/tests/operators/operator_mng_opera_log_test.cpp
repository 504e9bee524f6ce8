// Operation logs: the record header against hand-made bytes, the switches and limits of the
// item forms, player trades, information lines, type names, hexadecimal text and the
// important-operation trail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/log/LogKindTable.h"
#include "base/log/LogRecord.h"
#include "formula_para_guard.h"
#include "recording_host.h"
#include "rules/database/OptLogDBMng.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/OperatorHooks.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/BackgroundThread.h"
#include "rules/services/CheckGuid.h"
#include "rules/services/UserLogon.h"
#include "testing/base/error_log_capture.h"
#include "testing/base/opera_log_records.h"
#include "testing/bytes.h"
#include "testing/rules/test_world.h"

namespace
{
using testing::ElementsAre;
using OpLogMng = CKVOperatorMng;

const GUID kLogGuid = {0x01234567, 0x89ab, 0xcdef, {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef}};
constexpr const char* kLogGuidText = "01234567-89ab-cdef-0123-456789abcdef";

const auto kType = [](int type) { return static_cast<ENUM_OPERA_LOG_TYPE>(type); };

// The record's bytes from the user ID on, as one hand-made vector: header, text, level, file.
std::vector<uint8_t> RecordBytes(uint32_t user, uint32_t global, const char* guid, uint32_t user2, uint32_t global2,
                                 uint16_t type, uint16_t extra, const std::string& text, const std::string& file,
                                 int32_t line)
{
    kvtest::Bytes b;
    b.u32(0).fill(0, 4).u32(user).u32(global);
    const std::string g = guid ? guid : "";
    b.str(g.substr(0, std::min<size_t>(18, g.size()))).fill(0, 19 - std::min<size_t>(18, g.size())).fill(0, 13);
    b.u32(user2).u32(global2);
    const std::string g2 = g.size() > 18 ? g.substr(18) : "";
    b.str(g2).fill(0, 19 - g2.size()).fill(0, 13);
    b.u16(type).i32(0).u16(extra).fill(0, 144);
    b.str(text).fill(0, 512 - text.size());
    b.u32(4).fill(0, 12);
    b.str(file).fill(0, 520 - file.size()).i32(line);
    return b.vec();
}

std::vector<uint8_t> BytesOf(const STableCurrencyLog& record)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return {p, p + sizeof(record)};
}

TEST(OperatorMngOperaLog, HeaderFillsItsOffsetsAndAppendsTheCreationTime)
{
    kvtest::TestWorld world;
    CKVPlayer* a = world.Player(1, 0x22);
    a->SetIDUser(0x11);
    CKVPlayer* b = world.Player(2, 0x44);
    b->SetIDUser(0x33);
    CKVItem* item = world.Item(100001);
    item->SetItemGUID(kLogGuid);
    item->SetCreateTime(static_cast<int64_t>(0xFFFFFFFF00000005ull));

    STableCurrencyLog record{};
    std::strcpy(record.szText, "ExcelID:1");
    OpLogMng::InitOutputOperaLogPara(record, kType(10002), 4, a, b, item, 0x1234);
    EXPECT_EQ(kvtest::Hex(BytesOf(record)),
              kvtest::Hex(RecordBytes(0x11, 0x22, kLogGuidText, 0x33, 0x44, 10002, 0x1234, "ExcelID:1\t5-1", "", 0)));

    // Without an item or players only the type, level and extra are set.
    STableCurrencyLog bare{};
    OpLogMng::InitOutputOperaLogPara(bare, kType(20000), 4, nullptr, world.Person(), nullptr, 7);
    EXPECT_EQ(kvtest::Hex(BytesOf(bare)), kvtest::Hex(RecordBytes(0, 0, nullptr, 0, 0, 20000, 7, "", "", 0)));

    // The appended time is cut to 511 characters.
    STableCurrencyLog full{};
    std::memset(full.szText, 'a', 509);
    OpLogMng::InitOutputOperaLogPara(full, kType(10003), 4, a, nullptr, item, 0);
    EXPECT_EQ(std::string(full.szText), std::string(509, 'a') + "\t5");
    EXPECT_EQ(full.szText[511], 0);
}

// A binary operation log in a disk file; records are read back from it.
class OperatorMngOperaLogTest : public testing::Test
{
protected:
    OperatorMngOperaLogTest() : m_capture("[OperatorLog]\r\nOutLogCondition=0\r\n") {}
    void SetUp() override
    {
        ASSERT_EQ(kvtest::StartOperaLogFile(m_capture.Dir()), 1);
        m_player->SetIDUser(0x11);
        m_other->SetIDUser(0x33);
    }
    void TearDown() override
    {
        bWriteOperaLogToFile = 0;
        ReleaseOperaLogSystem();
    }
    // The records written so far: {type, user, global, user2, global2, text}.
    using Written = kvtest::SOperaLogWritten;
    // Ends the log and reads its records.
    std::vector<Written> Records() { return kvtest::ReadOperaLogFile(m_capture.Dir()); }

    kvtest::ErrorLogCapture m_capture;
    kvtest::FormulaParaGuard m_para;
    kvtest::TestWorld m_world;
    CKVPlayer* m_player = m_world.Player(1, 0x22);
    CKVPlayer* m_other = m_world.Player(2, 0x44);
};

TEST_F(OperatorMngOperaLogTest, ItemFormFollowsTheSwitchTheLimitAndTheType)
{
    CKVItem* plain = m_world.Item(100001);
    plain->SetInt(78, 99);
    plain->SetInt(97, 3);
    gFormulaParaSet.WriteOperaLogItemLimit = 100;

    struct Case
    {
        int sw;
        int type;
        int result;  // 1 written
    };
    const Case cases[] = {
        {0, 10004, 0}, {1, 10004, 0}, {1, 10054, 1}, {2, 10004, 1}, {2, 10005, 0}, {1, 10005, 0},
    };
    int written = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sw << " " << c.type);
        gFormulaParaSet.WriteOperaLogToDB = c.sw;
        EXPECT_EQ(OpLogMng::OutputOperaLog(kType(c.type), m_player, plain, "Src", 9, 0), c.result);
        written += c.result;
    }
    gFormulaParaSet.WriteOperaLogToDB = 2;
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10004), nullptr, plain, "Src", 9, 0), -1);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10004), m_world.Person(), plain, "Src", 9, 0), -1);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10004), m_player, static_cast<CKVItem*>(nullptr), "Src", 9, 0), -1);

    // A hireling item writes its phase or star level, other types no text.
    const int hireling = 440600;
    ASSERT_EQ(IsHousecarlItem(hireling), 1);
    CKVItem* carl = m_world.Item(hireling);
    SKVItemHirelInfo info;
    info.phase = 3;
    info.star = 5;
    carl->SetItemHirelInfo(&info);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10038), m_player, carl, "Src", 9, 0), 1);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10040), m_player, carl, "Src", 9, 0), 1);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10041), m_player, carl, "Src", 9, 0), 1);

    const auto records = Records();
    ASSERT_EQ(records.size(), static_cast<size_t>(written + 3));
    const std::string time = "\t" + std::to_string(static_cast<int32_t>(plain->GetCreateTime())) + "0";
    EXPECT_EQ(records[0], (Written{10054, 0x11, 0x22, 0, 0, "ExcelID:100001\t Num:3" + time}));
    EXPECT_EQ(records[1].type, 10004);
    const std::string carlTime = "\t" + std::to_string(static_cast<int32_t>(carl->GetCreateTime())) + "0";
    EXPECT_EQ(records[2].text, "440600 阶=3" + carlTime);
    EXPECT_EQ(records[3].text, "440600 星级=5" + carlTime);
    EXPECT_EQ(records[4].text, carlTime);
}

TEST_F(OperatorMngOperaLogTest, OtherItemFormsAndTheirLimits)
{
    gFormulaParaSet.WriteOperaLogToDB = 1;
    gFormulaParaSet.WriteOperaLogItemLimit = 100;
    CKVItem* item = m_world.Item(100002);
    item->SetInt(78, 5);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10000), m_player, item, 2, 300, "Src", 1, 0), 0);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10036), m_player, item, 2, 300, "Src", 1, 0), 1);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10015), item, 6, 0), 0);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10026), item, 6, 0), 1);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10026), static_cast<CKVItem*>(nullptr), 6, 0), -1);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(40002), m_player, -25, "Src", 1, 0), 1);
    EXPECT_EQ(OpLogMng::OutputOperaLog_new(kType(50024), m_player, 7, 8, 9, "Src", 1, 0), 1);
    EXPECT_EQ(OpLogMng::OutputOperaLog_Sui_new(kType(50028), m_player, item, item, "t", "u", 0), 1);
    EXPECT_EQ(OpLogMng::OutputOperaLog_new(kType(50024), nullptr, 7, 8, 9, "Src", 1, 0), -1);

    const auto records = Records();
    ASSERT_EQ(records.size(), 5u);
    const std::string time = "\t" + std::to_string(static_cast<int32_t>(item->GetCreateTime())) + "0";
    EXPECT_EQ(records[0].text, "2\t300\t100002" + time);
    EXPECT_EQ(records[1], (Written{10026, 0, 0, 0, 0, "6\t100002" + time}));
    EXPECT_EQ(records[2], (Written{40002, 0x11, 0x22, 0, 0, "-25"}));
    EXPECT_EQ(records[3].text, "角色的UserID<17>,角色的GlobleID<34>,宝箱<7>,开出道具ID<8><9>个");
    EXPECT_EQ(records[4].text, "角色的UserID<17>,角色的GlobleID<34>,<t>");
}

TEST_F(OperatorMngOperaLogTest, PlayerTradeWritesMoneyOnlyBeforeASidesFirstItem)
{
    gFormulaParaSet.WriteOperaLogToDB = 2;
    CKVItem* first = m_world.Item(100010);
    CKVItem* second = m_world.Item(100011);
    CKVItem* third = m_world.Item(100012);
    const int itemsB[] = {first->ID(), 9999, second->ID()};
    const int itemsA[] = {third->ID()};

    // A gives money and no items: no money record for A.
    OpLogMng::OutputOperaLog(kType(10002), m_player, nullptr, 0, 500, m_other, itemsB, 3, 0, "Src", 1, 0);
    // A gives money and an item: its money record comes first.
    OpLogMng::OutputOperaLog(kType(10002), m_player, itemsA, 1, 300, m_other, nullptr, 0, 0, "Src", 1, 0);
    EXPECT_EQ(OpLogMng::OutputOperaLog(kType(10002), m_player, nullptr, 2, 0, m_other, nullptr, 0, 0, "Src", 1, 0), -1);

    const auto records = Records();
    const auto time = [](const CKVItem* item)
    { return "\t" + std::to_string(static_cast<int32_t>(item->GetCreateTime())) + "0"; };
    EXPECT_THAT(records, ElementsAre(Written{10002, 0x33, 0x44, 0x11, 0x22, "0\t100010" + time(first)},
                                     Written{10002, 0x33, 0x44, 0x11, 0x22, "0\t100011" + time(second)},
                                     Written{10002, 0x11, 0x22, 0x33, 0x44, "300\t0\t0"},
                                     Written{10002, 0x11, 0x22, 0x33, 0x44, "0\t100012" + time(third)}));
}

TEST_F(OperatorMngOperaLogTest, InformationLinesNameTheirType)
{
    gFormulaParaSet.WriteOperaLogToDB = 2;
    bWriteOperaLogToFile = 1;
    OpLogMng::OutputOperaLog(kType(10015), m_player, 40, "Src", 1, 0);
    OpLogMng::OutputOperaLog(kType(10003), m_player, 41, "Src", 1, 0);
    EXPECT_THAT(m_capture.Texts(),
                ElementsAre("Info： 未知类型id:10015    :    角色的UserID<17>,角色的GlobleID<34>,钱数<40>",
                            "Info： 捡道具    :    角色的UserID<17>,角色的GlobleID<34>,钱数<41>"));

    CKVString name;
    GetOperaLogTypeName(20011, name);
    EXPECT_STREQ(name.c_str(), "取消交友");
    GetOperaLogTypeName(50002, name);
    EXPECT_STREQ(name.c_str(), "未知类型id:50002");
}

TEST(OperatorMngOperaLog, HexTextAndTheImportantOperationTrail)
{
    struct HexCase
    {
        std::vector<uint8_t> bytes;
        const char* text;
    };
    const HexCase cases[] = {{{0x0A, 0xFF}, "0AFF"}, {{0x00, 0x9c, 0x51}, "009C51"}, {{}, ""}};
    for (const HexCase& c : cases)
    {
        char text[16];
        std::memset(text, 'x', sizeof(text));
        OpLogMng::ByteToStr(c.bytes.data(), static_cast<int>(c.bytes.size()), text);
        EXPECT_STREQ(text, c.text);
    }
    char text[4] = "abc";
    const uint8_t one = 1;
    OpLogMng::ByteToStr(&one, -1, text);
    EXPECT_STREQ(text, "");

    kvtest::ErrorLogCapture capture;
    kvtest::RecordingHost host;
    CKVOperatorMng* mng = host.GetKVOperatorMng();
    ASSERT_EQ(mng->GetOptLogDBMng(), nullptr);
    EXPECT_EQ(mng->OutputOptLog(40001, 0, 1, u"a", 2, u"b", "d"), -1);
    EXPECT_THAT(capture.Texts(), ElementsAre("BadlyError： 记录重要操作日志的时候数据库句柄为空,严重不可能状态出现中"));
    EXPECT_EQ(mng->CreateOptDBMng(nullptr, 0, "optlog"), nullptr);
    ASSERT_NE(mng->GetOptLogDBMng(), nullptr);
    EXPECT_STREQ(mng->GetOptLogDBMng()->GetTableBaseName(), "optlog");
    // The push result: the database worker's gate is closed here.
    g_DataBaseBackgroundThread.Stop(0, 0);
    EXPECT_EQ(mng->OutputOptLog(40001, 0, 1, u"a", 2, u"b", "d"), CBackgroundThread::RESULT_STOPPED);
}

TEST(OperatorMngOperaLog, OwnerChangesOfTheGuidCheckGoThroughTheItemForm)
{
    const SCheckGuidHooks saved = CCheckGuid::GetHooks();
    const SUserLogonSteps savedSteps = USER_Steps();
    const SAutoKillHooks savedKill = CAutoKillLogicMng::GetHooks();
    InstallOperatorHooks();
    ASSERT_NE(CCheckGuid::GetHooks().pfnOutputOperaLog, nullptr);
    kvtest::FormulaParaGuard para;
    gFormulaParaSet.WriteOperaLogToDB = 0;
    EXPECT_EQ(CCheckGuid::GetHooks().pfnOutputOperaLog(50008, nullptr, nullptr, 1), 0);
    gFormulaParaSet.WriteOperaLogToDB = 2;
    EXPECT_EQ(CCheckGuid::GetHooks().pfnOutputOperaLog(50008, nullptr, nullptr, 1), -1);
    CCheckGuid::SetHooks(saved);
    USER_Steps() = savedSteps;
    CAutoKillLogicMng::SetHooks(savedKill);
}
}  // namespace
