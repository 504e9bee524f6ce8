#include "base/log/OperaLog.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/log/LogKindTable.h"
#include "ostra/NFileSystem.h"
#include "testing/base/error_log_capture.h"
#include "testing/bytes.h"
#include "win32/clock.h"

namespace
{
const auto OPERA_TRADE = static_cast<ENUM_OPERA_LOG_TYPE>(10037);
const auto OPERA_SELL = static_cast<ENUM_OPERA_LOG_TYPE>(10001);
const auto GMCMD_COPY = static_cast<ENUM_GMCMD_LOG_TYPE>(2003);

// A program folder whose para.cfg has both sections, a packed-file store, a frozen date.
class OperaLogTest : public ::testing::Test
{
protected:
    OperaLogTest() : m_capture("[OperatorLog]\r\nOutLogCondition=0\r\n[GMCommandLog]\r\nOutLogCondition=0\r\n")
    {
        m_clock.SetTime(m_now);
    }
    void SetUp() override
    {
        const std::string ini =
            m_capture.Dir().WriteFile("ostra.ini", "[Ostra]\r\nRoot=" + m_capture.Dir().File("store") + "\r\n");
        ASSERT_EQ(NFile_Init(ini.c_str()), 0);
    }
    void TearDown() override
    {
        ReleaseOperaLogSystem();
        ReleaseGMCommandLogSystem();
        NFile_Close();
    }
    std::string Store(const char* name) const
    {
        return m_capture.Dir().ReadFile((std::filesystem::path("store") / name).string());
    }

    const int64_t m_now = CTime(2021, 1, 7, 10, 0, 0).GetTime();
    plat::TestClock m_clock;
    kvtest::ErrorLogCapture m_capture;
};

TEST_F(OperaLogTest, MissingLogsAnswerZero)
{
    const STableCurrencyLog record{};
    const CLogPara param = CLogPara::Int(1);
    EXPECT_EQ(OutputOperaLog(record), 0);
    EXPECT_EQ(OutputOperaLog(OPERA_SELL, 4, &param, 1, "F", 1), 0);
    EXPECT_EQ(OutputGMCmdLog(GMCMD_COPY, 4, "t", "F", 1, 1, 2), 0);
}

TEST_F(OperaLogTest, OperationRecordKeepsTheCallersAreaInTheBinaryFile)
{
    ASSERT_EQ(InitOperaLogSystem(), 1);
    STableCurrencyLog record{};
    record.dwUserID = 0x0A0B0C0D;
    record.dwGlobalID = 0x01020304;
    const char* guid = "01234567-89ab-cdef-0123-456789abcdef";
    std::memcpy(record.szGuid1, guid, 18);
    std::memcpy(record.szGuid2, guid + 18, 18);
    record.dwUserID2 = 0x11121314;
    record.dwGlobalID2 = 0x21222324;
    record.wCode = 10037;
    record.wExtra = 0x1234;
    std::strcpy(record.szText, "a\tb");
    record.dwLevel = 4;
    std::strcpy(record.szFile, "KVOperatorMng");
    record.nLine = 12;
    EXPECT_EQ(OutputOperaLog(record), 1);
    ReleaseOperaLogSystem();

    const auto expected = kvtest::Bytes()
                              .u32(244)
                              .fill(0, 4)
                              .u32(0x0A0B0C0D)
                              .u32(0x01020304)
                              .str("01234567-89ab-cdef")
                              .u8(0)
                              .fill(0, 13)
                              .u32(0x11121314)
                              .u32(0x21222324)
                              .str("-0123-456789abcdef")
                              .u8(0)
                              .fill(0, 13)
                              .u16(10037)
                              .i32(0)  // the record form leaves the build time alone
                              .u16(0x1234)
                              .fill(0, 144)
                              .str("a\tb")
                              .u8(0);
    const std::string file = Store("2021_01_07_OperatorLog");
    EXPECT_EQ(kvtest::Hex(file.data(), file.size()), kvtest::Hex(expected.vec()));
}

TEST_F(OperaLogTest, ParameterRecordsAndGMCommandRecords)
{
    ASSERT_EQ(InitOperaLogSystem(), 1);
    ASSERT_EQ(InitGMCommandLogSystem(), 1);
    const CLogPara params[] = {CLogPara::Int(-5), CLogPara::UInt(7), CLogPara::Float(1.5f)};
    EXPECT_EQ(OutputOperaLog(OPERA_SELL, 4, params, 3, "F", 2), 1);
    // A long list is cut to the text field.
    CLogPara many[40];
    for (CLogPara& p : many) p = CLogPara::Float(FLT_MAX);
    EXPECT_EQ(OutputOperaLog(OPERA_TRADE, 4, many, 40, "F", 3), 1);
    EXPECT_EQ(OutputGMCmdLog(GMCMD_COPY, 4, "gm", "G", 4, 0x11111111, 0x22222222), 1);
    ReleaseOperaLogSystem();
    ReleaseGMCommandLogSystem();

    const std::string text = "-5\t7\t1.500000\t";
    const auto first = kvtest::Bytes()
                           .u32(static_cast<uint32_t>(241 + text.size()))
                           .fill(0, 84)
                           .u16(10001)
                           .i32(static_cast<int32_t>(m_now))
                           .fill(0, 146)
                           .str(text)
                           .u8(0);
    const std::string opera = Store("2021_01_07_OperatorLog");
    ASSERT_EQ(opera.size(), first.size() + 752);
    EXPECT_EQ(kvtest::Hex(opera.data(), first.size()), kvtest::Hex(first.vec()));
    const std::string cut = opera.substr(first.size());
    EXPECT_EQ(cut.substr(0, 4), std::string("\xF0\x02\0\0", 4));  // 752
    EXPECT_EQ(cut.find('\0', 240), 751u);

    const auto gm = kvtest::Bytes()
                        .u32(243)
                        .fill(0, 4)
                        .u32(0x22222222)
                        .u32(0x11111111)
                        .fill(0, 72)
                        .u16(2003)
                        .i32(static_cast<int32_t>(m_now))
                        .fill(0, 146)
                        .str("gm")
                        .u8(0);
    const std::string gmFile = Store("2021_01_07_GMCommandLog");
    EXPECT_EQ(kvtest::Hex(gmFile.data(), gmFile.size()), kvtest::Hex(gm.vec()));
}

TEST_F(OperaLogTest, RecordsBelowTheMinimumLevelAreRefused)
{
    ASSERT_EQ(InitOperaLogSystem(), 1);
    GetLogOfKind(LOGKIND_OPERA)->SetOutLogCondition("5");
    STableCurrencyLog record{};
    record.dwLevel = 4;
    EXPECT_EQ(OutputOperaLog(record), 0);
    EXPECT_EQ(OutputOperaLog(OPERA_SELL, 4, nullptr, 0, "F", 1), 0);
    record.dwLevel = 5;
    EXPECT_EQ(OutputOperaLog(record), 1);
}
}  // namespace
