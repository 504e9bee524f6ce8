#include "base/log/LogicExpression.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
struct Case
{
    std::string text;
    std::vector<std::pair<char, int>> values;
    int ok;      // Calculate's result
    int result;  // meaningful when ok
};

int Evaluate(const Case& c, int& result)
{
    CLogicExpression expr;
    if (!expr.SetExpress(c.text.c_str())) return -1;
    for (const auto& [letter, value] : c.values) expr.SetVariableValue(letter, value);
    return expr.Calculate(result);
}
}  // namespace

TEST(LogicExpression, EvaluatesByTheOperatorTable)
{
    const std::string big = std::string(300, '9');
    const Case cases[] = {
        {"a>5&&b<3", {{'a', 7}, {'b', 2}}, 1, 1},
        {"a>5&&b<3", {{'a', 7}, {'b', 3}}, 1, 0},
        // "=<" and "=>" bind loosest: ((a>5)&&b)=<3.
        {"a>5&&b=<3", {{'a', 7}, {'b', 4}}, 1, 1},
        {"a=>b", {{'a', 2}, {'b', 3}}, 1, 0},
        {"a=<b", {{'a', 3}, {'b', 3}}, 1, 1},
        {"a==b", {{'a', 2}, {'b', 2}}, 1, 1},
        {"a=!b", {{'a', 2}, {'b', 2}}, 1, 0},
        {"(a>1)&&(b<2)", {{'a', 2}, {'b', 1}}, 1, 1},
        {"(a>1)&&(b<2)", {{'a', 1}, {'b', 1}}, 1, 0},
        {"(a>1)&&(b<2)", {{'a', 2}, {'b', 2}}, 1, 0},
        // (a && (b > 1)) || c, not a && ((b > 1) || c).
        {"a&&(b>1)||c", {{'a', 0}, {'b', 5}, {'c', 1}}, 1, 1},
        {"a&&(b>1)||c", {{'a', 1}, {'b', 0}, {'c', 0}}, 1, 0},
        // Unknown operators give 1.
        {"1<=2", {}, 1, 1},
        {"5<=2", {}, 1, 1},
        {"12 > 3", {}, 1, 1},
        {"3 > 12", {}, 1, 0},
        // Each occurrence of a letter has its own slot; only the first gets the value.
        {"a>1&&a<5", {{'a', 3}}, 0, 0},
        {"&&", {}, 0, 0},
        {")", {}, 0, 0},
        // A stray ")" is skipped over; a huge number reads as the largest int.
        {"a>1)", {{'a', 2}}, 1, 1},
        {big + ">2147483646", {}, 1, 1},
        {big + "==2147483647", {}, 1, 1},
    };
    for (const Case& c : cases)
    {
        int result = -99;
        EXPECT_EQ(Evaluate(c, result), c.ok) << c.text;
        if (c.ok == 1)
        {
            EXPECT_EQ(result, c.result) << c.text;
        }
    }
}

TEST(LogicExpression, RefusesEmptyTextsAndMoreThanTwentyLetters)
{
    CLogicExpression expr;
    EXPECT_EQ(expr.SetExpress(nullptr), 0);
    EXPECT_EQ(expr.SetExpress(""), 0);

    std::string twenty = "a";
    for (int i = 1; i < 20; ++i) twenty += "&&a";
    ASSERT_EQ(expr.SetExpress(twenty.c_str()), 1);
    EXPECT_EQ(expr.SetVariableValue('z', 1), 0);

    const std::string twentyOne = twenty + "&&b";
    EXPECT_EQ(expr.SetExpress(twentyOne.c_str()), 0);
    EXPECT_EQ(expr.SetVariableValue('a', 1), 0);
    int result = 0;
    EXPECT_EQ(expr.Calculate(result), 0);
}

TEST(LogicExpression, CopiesKeepTheirOwnValues)
{
    CLogicExpression a;
    ASSERT_EQ(a.SetExpress("x>1"), 1);
    a.SetVariableValue('x', 5);
    CLogicExpression b = a;
    b.SetVariableValue('x', 0);
    int ra = -1, rb = -1;
    ASSERT_EQ(a.Calculate(ra), 1);
    ASSERT_EQ(b.Calculate(rb), 1);
    EXPECT_EQ(ra, 1);
    EXPECT_EQ(rb, 0);
    // A new expression clears every value.
    ASSERT_EQ(a.SetExpress("x>1"), 1);
    EXPECT_EQ(a.Calculate(ra), 0);
}
