#include "rules/data/NumberFromStr.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

TEST(NumberFromStr, IntegersAreScannedOutOfFreeText)
{
    const char* text = "5,-3 x7";
    const int length = static_cast<int>(std::strlen(text));
    int pos = -4;  // a negative position starts at 0
    int missing = 0;
    EXPECT_EQ(KV_GetIntFromStr(text, length, pos, 99, &missing), 5);
    EXPECT_EQ(pos, 1);  // left on the character after the number
    EXPECT_EQ(KV_GetIntFromStr(text, length, pos, 99, &missing), -3);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(KV_GetIntFromStr(text, length, pos, 99, &missing), 7);
    EXPECT_EQ(pos, length);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(KV_GetIntFromStr(text, length, pos, 99, &missing), 99);
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(KV_GetIntFromStr(text, length, pos, 98, nullptr), 98);  // no flag to set

    struct Case
    {
        std::string text;
        int length;
        int expected;
    };
    const Case cases[] = {
        {"12ab", 4, 12},
        {"--8", 3, -8},
        {"- 8", 3, 8},  // only the character right before the first digit counts
        {"99999999999999999999", 20, INT_MAX},
        {"-99999999999999999999", 21, INT_MIN},
        {"2147483648", 10, INT_MAX},
        {"-2147483648", 11, INT_MIN},
        {"\xb3\xb5\xb6\xd3"
         "42",
         6, 42},         // GBK bytes above 127 are never digits
        {"123", 2, 12},  // the length ends the text
        {std::string("4\0"
                     "5",
                     3),
         3, 4},  // so does a zero byte
        {"", 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        int p = 0;
        EXPECT_EQ(KV_GetIntFromStr(c.text.data(), c.length, p, -1), c.expected);
    }
    int p = 0;
    EXPECT_EQ(KV_GetIntFromStr(nullptr, 5, p, -6), -6);
}

TEST(NumberFromStr, RealNumbersTakeTheirSignAndPoint)
{
    const char* text = "a-1.5e2;.25 -x3";
    const int length = static_cast<int>(std::strlen(text));
    int pos = 0;
    EXPECT_DOUBLE_EQ(KV_GetFloatFromStr(text, length, pos, 0.f), -150.0);
    EXPECT_EQ(pos, 5);  // the scan ends at 'e'; the conversion took the exponent
    EXPECT_DOUBLE_EQ(KV_GetFloatFromStr(text, length, pos, 0.f), 2.0);
    EXPECT_DOUBLE_EQ(KV_GetFloatFromStr(text, length, pos, 0.f), 0.25);
    EXPECT_DOUBLE_EQ(KV_GetFloatFromStr(text, length, pos, 0.f), 3.0);
    int missing = 0;
    EXPECT_DOUBLE_EQ(KV_GetFloatFromStr(text, length, pos, 4.5f, &missing), 4.5);
    EXPECT_EQ(missing, 1);

    pos = 0;
    EXPECT_DOUBLE_EQ(KV_GetFloatFromStr(".", 1, pos, 9.f), 0.0);  // a point alone is a number
    pos = 0;
    EXPECT_DOUBLE_EQ(KV_GetFloatFromStr("0x10", 4, pos, 9.f), 0.0);  // decimal only
}

TEST(NumberFromStr, ArraysFillMissingEntriesWithTheDefault)
{
    int ints[3] = {};
    EXPECT_EQ(KV_GetIntArrayFromStr("5,-3 x7", ints, 3, 0), 1);
    EXPECT_EQ(std::vector<int>(ints, ints + 3), (std::vector<int>{5, -3, 7}));

    float floats[3] = {};
    EXPECT_EQ(KV_GetFloatArrayFromStr("1.5;2", floats, 3, -1.f), 0);
    EXPECT_EQ(std::vector<float>(floats, floats + 3), (std::vector<float>{1.5f, 2.0f, -1.f}));

    int none[2] = {8, 8};
    EXPECT_EQ(KV_GetIntArrayFromStr("", none, 2, 4), 0);
    EXPECT_EQ(std::vector<int>(none, none + 2), (std::vector<int>{4, 4}));
    EXPECT_EQ(KV_GetIntArrayFromStr("1", none, 0, 4), 1);  // nothing asked: nothing missing

    float huge[2] = {};
    EXPECT_EQ(KV_GetFloatArrayFromStr("1e300", huge, 1, 0.f), 1);
    EXPECT_EQ(KV_GetFloatArrayFromStr("x-1e300", huge + 1, 1, 0.f), 1);
    EXPECT_EQ(huge[0], FLT_MAX);
    EXPECT_EQ(huge[1], -FLT_MAX);
    // The scan stops where the exponent starts, so its digits are read again.
    EXPECT_EQ(KV_GetFloatArrayFromStr("2e1,5", huge, 2, 0.f), 1);
    EXPECT_EQ(huge[0], 20.f);
    EXPECT_EQ(huge[1], 1.f);
}
