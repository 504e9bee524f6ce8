#include "brelix/ValueExpositor.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(ValueExpositor, LooksUpBothWaysAndAnswersMinusOneOrNullForTheUnknown)
{
    CValueExpositor e;
    e.RegisterValueName(7, "SEVEN");
    e.RegisterValueName(-1, "MINUS");
    e.RegisterValueName(7, "AGAIN");
    e.RegisterValueName(9, nullptr);
    EXPECT_EQ(e.GetNumPairs(), 3);
    EXPECT_EQ(e.GetValueByName("SEVEN"), 7);
    EXPECT_EQ(e.GetValueByName("seven"), 7);
    EXPECT_EQ(std::string(e.GetNameByValue(7)), "SEVEN");  // first registration
    EXPECT_EQ(e.GetValueByName("AGAIN"), 7);

    int found = 5;
    EXPECT_EQ(e.GetValueByName("MINUS", &found), -1);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(e.GetValueByName("NONE", &found), -1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(e.GetValueByName(nullptr, &found), -1);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(e.GetNameByValue(9), nullptr);

    const CValueExpositor copy(e);
    e.RegisterValueName(9, "NINE");
    EXPECT_EQ(copy.GetNameByValue(9), nullptr);
    EXPECT_EQ(std::string(copy.GetNameAt(1)), "MINUS");
    EXPECT_EQ(copy.GetValueAt(2), 7);
}
}  // namespace
