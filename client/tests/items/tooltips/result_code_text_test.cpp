#include <gtest/gtest.h>

#include <string>

#include "client/items/tooltips/ResultCodeText.h"
#include "client/tests/support/items_fixture.h"
#include "rules/data/formula/FormulaParameter.h"

namespace
{
using itemtest::TextOf;

class ResultCodeText : public itemtest::ItemsFixture
{
};
}  // namespace

// Exactly 122 codes have a text; the gaps between rows and the codes around the table give
// null; rows run their codes and text ids up together.
TEST_F(ResultCodeText, MapsTheTableCodesOnly)
{
    LoadTexts({15404, 15318, 15334, 15335, 15347, 15379, 15380, 15385, 15386, 26776, 26777, 2343, 35247});
    int withText = 0;
    for (uint32_t code = 0; code <= 0x10000; ++code)
        if (GetResultCodeText(code)) ++withText;
    EXPECT_EQ(withText, 122);

    const std::pair<uint32_t, uint32_t> rows[] = {
        {0x1F01, 15404}, {0xA102, 15318}, {0xA112, 15334}, {0xA115, 15335}, {0xA121, 15347},
        {0xA637, 15379}, {0xA631, 15380}, {0xA636, 15385}, {0xA638, 15386}, {0xA749, 26776},
        {0xA74A, 26777}, {0x2202, 2343},  {0xA206, 35247},
    };
    for (const auto& [code, text] : rows)
    {
        ASSERT_NE(GetResultCodeText(code), nullptr) << code;
        EXPECT_EQ(std::u16string(GetResultCodeText(code)), TextOf(text)) << code;
    }
    for (uint32_t code : {0u, 0x1F00u, 0x1F09u, 0x210Au, 0xA101u, 0xA128u, 0xA74Bu, 0xA809u, 0xFFFFFFFFu})
        EXPECT_EQ(GetResultCodeText(code), nullptr) << code;
    ASSERT_NE(GetResultCodeText(0x1FFF), nullptr);
    EXPECT_EQ(GetResultCodeText(0x1FFF)[0], 0);
}

// The formatted codes share one buffer: a second result overwrites the first.
TEST_F(ResultCodeText, FormattedCodesShareOneBuffer)
{
    LoadTexts({15398, 15399, 15400, 15401}, {{15405, u"points &001 left"},
                                             {26778, u"hair from &001"},
                                             {15397, u"cannot &002"},
                                             {15402, u"refused &002!"},
                                             {15403, u"plain 15403"}});
    m_data->SetAttribPoint(37);
    const char16_t* first = GetResultCodeText(0x1F02);
    EXPECT_EQ(std::u16string(first), u"points 37 left");

    const uint32_t savedHair = gFormulaParaSet.HaveHairLevel;
    gFormulaParaSet.HaveHairLevel = 40;
    const char16_t* second = GetResultCodeText(0x2110);
    gFormulaParaSet.HaveHairLevel = savedHair;
    EXPECT_EQ(second, first);
    EXPECT_EQ(std::u16string(first),
              u"hair from &2000255255"
              u"40&199");

    EXPECT_EQ(std::u16string(GetResultCodeText(0xA800)), u"cannot " + TextOf(15398));
    EXPECT_EQ(std::u16string(GetResultCodeText(0xA803)), u"cannot " + TextOf(15401));
    EXPECT_EQ(std::u16string(GetResultCodeText(0xA805)), u"refused " + TextOf(15399) + u"!");
    EXPECT_EQ(std::u16string(GetResultCodeText(0xA808)), u"plain 15403");
}
