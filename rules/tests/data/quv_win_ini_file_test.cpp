#include "rules/data/QuvWinIniFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/base/error_log_capture.h"

using ::testing::ElementsAre;

namespace
{
const char* const kFile =
    "[S]\r\n"
    "i=-888888\r\n"
    "dw=-888888\r\n"
    "f=-888888.0\r\n"
    "d=-888888\r\n"
    "i64=-888888\r\n"
    "u64=-888888\r\n"
    "ok=12\r\n"
    "fOk=0.5\r\n"
    "big=4294967295\r\n"
    "bad=abc\r\n"
    "arr=5,-3 x7\r\n"
    "empty=\r\n"
    "text=\"quoted\"\r\n";
}  // namespace

TEST(QuvWinIniFile, TheSentinelValueCountsAsMissingAndIsLogged)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TempDir dir;
    CQuvWinIniFile ini;
    ASSERT_EQ(ini.Init(dir.WriteFile("a.cfg", kFile).c_str()), S_OK);
    EXPECT_EQ(ini.GetMissingCount(), 0);

    EXPECT_EQ(ini.ReadInt("S", "i", 1), 1);
    EXPECT_EQ(ini.ReadDWord("S", "dw", 2), 2u);
    EXPECT_EQ(ini.ReadFloat("S", "f", 3.f), 3.f);
    EXPECT_EQ(ini.ReadDouble("S", "d", 4.0), 4.0);
    EXPECT_EQ(ini.ReadInt64("S", "i64", 5), 5);
    EXPECT_EQ(ini.ReadUInt64("S", "u64", 6), 6u);
    EXPECT_EQ(ini.GetMissingCount(), 6);

    EXPECT_EQ(ini.ReadInt("S", "ok", 1), 12);
    EXPECT_EQ(ini.ReadFloat("S", "fOk", 1.f), 0.5f);
    EXPECT_EQ(ini.ReadDWord("S", "big", 1), 0xFFFFFFFFu);
    EXPECT_EQ(ini.ReadInt("S", "big", 7), 7);  // outside the int range: missing
    EXPECT_EQ(ini.ReadInt("S", "bad", 8), 8);
    EXPECT_EQ(ini.ReadInt("Nowhere", "ok", 9), 9);
    EXPECT_EQ(ini.GetMissingCount(), 9);

    EXPECT_THAT(capture.Texts(), ElementsAre("Error： LoadProfileInt配置文件里找不到这一项<S><i>!",
                                             "Error： LoadProfileDWord配置文件里找不到这一项<S><dw>!",
                                             "Error： LoadProfileFloat配置文件里找不到这一项<S><f>!",
                                             "Error： LoadProfileDouble配置文件里找不到这一项<S><d>!",
                                             "Error： LoadProfileInt64配置文件里找不到这一项<S><i64>!",
                                             "Error： LoadProfileUInt64配置文件里找不到这一项<S><u64>!",
                                             "Error： LoadProfileInt配置文件里找不到这一项<S><big>!",
                                             "Error： LoadProfileInt配置文件里找不到这一项<S><bad>!",
                                             "Error： LoadProfileInt配置文件里找不到这一项<Nowhere><ok>!"));
    const auto columns = kvtest::SplitColumns(capture.Lines().front());
    EXPECT_EQ(columns[2], "0x0");  // code 0xE0010000
}

TEST(QuvWinIniFile, ArrayAndStringReadsAreNeverCounted)
{
    kvtest::ErrorLogCapture capture;
    kvtest::TempDir dir;
    CQuvWinIniFile ini;
    ASSERT_EQ(ini.Init(dir.WriteFile("a.cfg", kFile).c_str()), S_OK);

    int values[3] = {1, 1, 1};
    EXPECT_EQ(ini.ReadIntArray("S", "arr", values, 3, 0), 1);
    EXPECT_EQ(std::vector<int>(values, values + 3), (std::vector<int>{5, -3, 7}));
    int kept[2] = {4, 4};
    EXPECT_EQ(ini.ReadIntArray("S", "empty", kept, 2, 0), 0);
    EXPECT_EQ(ini.ReadIntArray("S", "absent", kept, 2, 0), 0);
    EXPECT_EQ(std::vector<int>(kept, kept + 2), (std::vector<int>{4, 4}));
    float f[2] = {2.f, 2.f};
    EXPECT_EQ(ini.ReadFloatArray("S", "absent", f, 2, 0.f), 0);
    EXPECT_EQ(f[0], 2.f);
    EXPECT_EQ(ini.ReadFloatArray("S", "arr", f, 2, 0.f), 1);
    EXPECT_EQ(f[1], -3.f);

    char text[16] = "junk";
    ini.ReadString(text, sizeof(text), "S", "text");
    EXPECT_STREQ(text, "quoted");
    ini.ReadString(text, sizeof(text), "S", "absent");
    EXPECT_STREQ(text, "");

    EXPECT_EQ(ini.GetMissingCount(), 0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(QuvWinIniFile, AMissingFileFailsToOpen)
{
    kvtest::TempDir dir;
    CQuvWinIniFile ini;
    EXPECT_LT(ini.Init(dir.File("none.cfg").c_str()), 0);
    CQuvWinIniFile empty;
    EXPECT_EQ(empty.Init(dir.WriteFile("empty.cfg", "").c_str()), S_OK);
    EXPECT_EQ(empty.ReadInt("S", "k", 3), 3);
    EXPECT_EQ(empty.GetMissingCount(), 1);
}
