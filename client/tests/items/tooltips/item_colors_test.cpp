#include <gtest/gtest.h>

#include <string>

#include "client/items/tooltips/ItemColors.h"
#include "client/tests/support/hud_fixture.h"
#include "system/config/SystemConfig.h"

namespace
{
class ItemColors : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        m_saved = g_CfgMirvane.m_UI;
        SConfigUI& ui = g_CfgMirvane.m_UI;
        ui.Suit_Color = 0xFF00FF00u;
        ui.Level00_Color = 0xFF000000u;
        ui.Level01_Color = 0xFF000001u;
        ui.Level02_Color = 0xFF000002u;
        ui.Level03_Color = 0xFF000003u;
    }
    void TearDown() override
    {
        g_CfgMirvane.m_UI = m_saved;
        HudFixture::TearDown();
    }

    SConfigUI m_saved;
};
}  // namespace

TEST_F(ItemColors, NameColorBySonLevelAndType)
{
    const struct
    {
        int32_t item;
        int type;
        int son;
        DWORD color;
    } cases[] = {
        {100, 3, 2, 0xFF00FF00u}, {100, 3, 0, 0xFF000000u}, {100, 3, 7, 0xFF00FF00u},   {100, 8, 5, 0xFFFFFFFFu},
        {100, 8, 3, 0xFF000003u}, {100, 1, 1, 0xFF000001u}, {100, 42, -1, 0xFFFFFFFFu}, {-1, 3, 2, 0xFF000002u},
    };
    for (const auto& c : cases) EXPECT_EQ(GetItemNameColor(c.item, c.type, c.son), c.color) << c.type << " " << c.son;
}

// Without item tables no item has column 17: the quality's level colour.
TEST_F(ItemColors, QualityColorWithoutASetColumn)
{
    EXPECT_EQ(GetItemQualityColor(100, 0), 0xFF000000u);
    EXPECT_EQ(GetItemQualityColor(100, 3), 0xFF000003u);
    EXPECT_EQ(GetItemQualityColor(100, 4), 0xFFFFFFFFu);
    EXPECT_EQ(GetItemQualityColor(-1, -1), 0xFFFFFFFFu);
}

TEST_F(ItemColors, GroupTexts)
{
    LoadTexts({15573, 15574, 15575, 18433});
    const struct
    {
        int group;
        const char16_t* text;
    } cases[] = {{0, u"T15573"},  {1, u"T15574"}, {2, u"T15575"}, {3, u"T18433"},
                 {63, u"T18433"}, {64, nullptr},  {-1, nullptr}};
    for (const auto& c : cases)
    {
        const char16_t* text = GetCharGroupText(c.group);
        if (!c.text)
            EXPECT_EQ(text, nullptr) << c.group;
        else
            EXPECT_EQ(std::u16string(text ? text : u"?"), c.text) << c.group;
    }
}
