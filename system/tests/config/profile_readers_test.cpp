#include "system/config/ProfileReaders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "testing/temp_dir.h"

namespace
{
TEST(ProfileReaders, ReadTheTextsValueOrLeaveTheTarget)
{
    kvtest::TempDir dir;
    const std::string file = dir.WriteFile("Read.cfg",
                                           "[S]\nempty=\nword=abc\nint=12ab\nneg=-16777216\nbig=4294967295\n"
                                           "half=0.5\nzero=0.0\nhuge=1e400\nfloat=2.5e1\n");
    struct Case
    {
        const char* key;
        bool read;
        int32_t asInt;
        float asFloat;
        BOOL asBool;
    };
    const Case cases[] = {
        {"missing", false, 7, 7.0f, 7},
        {"empty", false, 7, 7.0f, 7},
        {"word", true, 0, 0.0f, 0},
        {"int", true, 12, 12.0f, 1},
        {"neg", true, -16777216, -16777216.0f, 1},
        {"big", true, INT32_MAX, 4294967295.0f, 1},
        {"half", true, 0, 0.5f, 1},
        {"zero", true, 0, 0.0f, 0},
        {"huge", true, 1, HUGE_VALF, 1},
        {"float", true, 2, 25.0f, 1},
    };
    for (const Case& c : cases)
    {
        int32_t i = 7;
        float f = 7.0f;
        BOOL b = 7;
        EXPECT_EQ(ReadProfileInt(&i, "S", c.key, file.c_str()), c.read ? 1 : 0) << c.key;
        EXPECT_EQ(ReadProfileFloat(&f, "S", c.key, file.c_str()), c.read ? 1 : 0) << c.key;
        EXPECT_EQ(ReadProfileBool(&b, "S", c.key, file.c_str()), c.read ? 1 : 0) << c.key;
        EXPECT_EQ(i, c.asInt) << c.key;
        EXPECT_FLOAT_EQ(f, c.asFloat) << c.key;
        EXPECT_EQ(b, c.asBool) << c.key;
    }
    char text[kProfileTextSize] = "old";
    ReadProfileText(text, "S", "missing", file.c_str());
    EXPECT_STREQ(text, "");
    ReadProfileText(text, "S", "word", nullptr);
    EXPECT_STREQ(text, "");
}
}  // namespace
