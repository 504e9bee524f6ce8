#include <gtest/gtest.h>

#include <string>

#include "client/items/forge/ItemStrengthenResult.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "client/tests/support/items_fixture.h"
#include "objects/playerdata/PDItem.h"

namespace
{
class ItemMessageFuncs : public itemtest::ItemsFixture
{
};
}  // namespace

TEST_F(ItemMessageFuncs, NumbersWithCommas)
{
    const std::pair<int64_t, const char16_t*> cases[] = {
        {0, u"0"},          {999, u"999"},        {1000, u"1,000"}, {1234567, u"1,234,567"},
        {-1234, u"-1,234"}, {100000, u"100,000"}, {-999, u"-999"},  {INT64_MAX, u"9,223,372,036,854,775,807"},
    };
    for (const auto& [value, expected] : cases)
    {
        char16_t out[32] = {u'x'};
        FormatNumberWithCommas(value, out);
        EXPECT_EQ(std::u16string(out), expected) << value;
    }
    FormatNumberWithCommas(5, nullptr);  // nothing to write into
}

TEST_F(ItemMessageFuncs, MarkupTags)
{
    const std::pair<const char16_t*, int> cases[] = {
        {u"&2000255255x", 1}, {u"&200025525", 0},  {u"&199", 1},         {u"&19", 0},    {u"&&", 1},
        {u"&>", 1},           {u"&3012345678", 0}, {u"&30123456789", 1}, {u"&<1234", 1}, {u"&<12a4", 0},
        {u"&5123456789", 1},  {u"&9", 0},          {u"x&199", 0},        {u"", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsMarkupTagAt(text), expected) << std::string(text, text + std::char_traits<char16_t>::length(text));
    EXPECT_EQ(IsMarkupTagAt(nullptr), 0);
}

// Strengthening results of kinds 1 and 2 become message balls; other kinds show nothing.
TEST_F(ItemMessageFuncs, StrengthenResultsAndBalls)
{
    ShowItemStrengthenResult(3, 1);
    ShowItemStrengthenResult(1, 1);
    ShowItemStrengthenResult(2, 3);
    ShowItemStrengthenResult(1, 0);
    ShowItemStrengthenResult(2, 7);
    ShowMsgBallText(nullptr, 0, -1);
    const std::vector<itemtest::SItemBall> balls = Balls();
    ASSERT_EQ(balls.size(), 4u);
    EXPECT_EQ(balls[0].text, u"强化成功");
    EXPECT_EQ(balls[1].text, u"强化失败，物品损坏");
    EXPECT_EQ(balls[2].text, u"有一条或全部属性强化到最大等级,无法使用该物品");
    EXPECT_EQ(balls[3].text, u"强化失败，效果可能归为初始值或不变");
    EXPECT_EQ(balls[0].type, 0);
    EXPECT_EQ(balls[0].data, 0xFFFFFFFFu);
}

// Bit 1 of the flags means bound; an item's own byte stands in for flags 0.
TEST_F(ItemMessageFuncs, Binding)
{
    EXPECT_EQ(IsItemIdUnbound(-1, 2), 0);
    EXPECT_EQ(IsItemIdUnbound(-1, 1), 1);
    EXPECT_EQ(IsItemIdUnbound(-1, 0), 0);  // no row: column 21 reads -1, every bit set
    SPDItem item;
    EXPECT_EQ(IsItemUnbound(nullptr, 0), 0);
    item.m_byFlag[1] = 2;
    EXPECT_EQ(IsItemUnbound(&item, 0), 0);
    EXPECT_EQ(IsItemUnbound(&item, 4), 1);
    item.m_byFlag[1] = 0;
    EXPECT_EQ(IsItemUnbound(&item, 0), 1);
    EXPECT_EQ(IsItemUnbound(&item, 3), 0);
}

// Without the shape and icon libraries the outputs keep their start values and 0 returns.
TEST_F(ItemMessageFuncs, IconPicsWithoutLibraries)
{
    float u = 5, v = 5, w = 5, h = 5, bu = 5, bv = 5, bw = 5, bh = 5;
    DWORD tex = 5, back = 5;
    EXPECT_EQ(GetItemIconPics(210001, u, v, w, h, tex, back, bu, bv, bw, bh), 0u);
    EXPECT_EQ(tex, 0xFFFFFFFFu);
    EXPECT_EQ(back, 0xFFFFFFFFu);
    EXPECT_EQ(u + v + w + h + bu + bv + bw + bh, 0.0f);
}
