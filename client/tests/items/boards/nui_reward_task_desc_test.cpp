#include "client/items/boards/NUIRewardTaskDesc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/map/NUIRadar.h"
#include "client/items/boards/NUIRewardTaskDlg.h"
#include "client/tests/support/items_fixture.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"
#include "ui/text/UIHyperlinkMng.h"
#include "win32/clock.h"

namespace
{
using itemtest::TextOf;
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

// Widths as a fixed-pitch font: 6 pixels a character.
int SixPixels(const char16_t* text, int)
{
    return static_cast<int>(std::char_traits<char16_t>::length(text)) * 6;
}
int NoWidth(const char16_t*, int)
{
    return 0;
}

class TaskDescTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        m_links = std::make_unique<CUIHyperlinkMng>();
        ASSERT_EQ(CUIHyperlinkMng::GetUIHyperlinkMng(), m_links.get());
    }
    void TearDown() override
    {
        g_pfnTaskTextWidth = nullptr;
        m_links.reset();
        ItemsFixture::TearDown();
    }
    std::unique_ptr<CUIHyperlinkMng> m_links;
};

TEST_F(TaskDescTest, SpacersKeepThreeDigits)
{
    const struct
    {
        int w, h;
        std::u16string out;
    } rows[] = {{1234, 5, u"&32340050000"}, {7, 1, u"&30070010000"}, {0, 5, u""}, {5, -1, u""}};
    for (const auto& r : rows)
    {
        std::u16string text;
        AppendTextSpacer(text, r.w, r.h);
        EXPECT_EQ(text, r.out) << r.w;
    }
}

// Headers in a row with a gap spacer each; each number centred under its header's centre.
TEST_F(TaskDescTest, NumberTableCentresValues)
{
    g_pfnTaskTextWidth = &SixPixels;
    const char16_t* headers[3] = {u"Rank", u"Gold", u"Hidden"};
    const int shown[3] = {1, 1, 0};
    int centres[3] = {-7, -7, -7};
    const int rank[2] = {1, 10};
    const int gold[2] = {250, 5};
    const int none[2] = {0, 0};
    std::u16string text;
    AppendNumberTable(text, 10, 3, 2, headers, shown, centres, {rank, gold, none});
    // Rank: width 24, cursor 34, centre 12; Gold: cursor 68, centre 46.
    EXPECT_EQ(centres[0], 12);
    EXPECT_EQ(centres[1], 46);
    EXPECT_EQ(centres[2], -7);
    EXPECT_EQ(text,
              u"\nRank&30100010000Gold&30100010000"
              u"\n&300900100001&30220010000250"   // 1 from 12 - 3; 250 from 46 - 9 - 15
              u"\n&3006001000010&302500100005");  // 10 from 12 - 6; 5 from 46 - 3 - 18
}

// Place links become hyperlinks of kind 7 with (id, x, y, -1); full-width brackets and commas
// work the same; a malformed link cuts the rest of the text.
TEST_F(TaskDescTest, PlaceLinksBecomeHyperlinks)
{
    std::vector<uint32_t> links;
    std::u16string text = u"Go &<0000Town(12,300,400)&> or &<0000Port（7，-5，9）&> now";
    EXPECT_TRUE(ConvertTaskLinks(text, links));
    ASSERT_EQ(links.size(), 2u);
    const auto code = [](uint32_t id)
    {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04u", id);
        return std::u16string(digits, digits + 4);
    };
    EXPECT_EQ(text,
              u"Go &<" + code(links[0]) + u"Town( 300 , 400 )&> or &<" + code(links[1]) + u"Port( -5 , 9 )&> now");
    EXPECT_EQ(m_links->GetHyperlinkType(links[0]), 7);
    int32_t data[4] = {};
    ASSERT_NE(m_links->GetLinkData(links[1]), nullptr);
    std::memcpy(data, m_links->GetLinkData(links[1]), sizeof data);
    EXPECT_EQ(std::vector<int32_t>(data, data + 4), (std::vector<int32_t>{7, -5, 9, -1}));

    const uint32_t used = static_cast<uint32_t>(m_links->GetUsedNumb());
    std::u16string cut = u"A &<0000Town(12,300 and more";
    EXPECT_FALSE(ConvertTaskLinks(cut, links));
    EXPECT_EQ(cut, u"A ");
    EXPECT_EQ(static_cast<uint32_t>(m_links->GetUsedNumb()), used - 2);  // the old links freed
    std::u16string plain = u"Tom & Jerry";
    EXPECT_FALSE(ConvertTaskLinks(plain, links));
    EXPECT_EQ(plain, u"Tom & Jerry");
}

// A: rounded, B: rounded, C: truncated; a rank without a prize row gives zeros; a column
// without a positive value is left out.
TEST_F(TaskDescTest, PrizeTableRoundsAAndBButNotC)
{
    LoadTexts({1873, 31776, 31777, 31778, 31779});
    g_pfnTaskTextWidth = &NoWidth;
    ScopedTableLoad<CSortTaskTable> sort(
        g_SortTaskTable, TableRow(g_SortTaskTable.GetMaxCol(), {{0, "40"}, {9, "2.9"}, {10, "2.9"}, {11, "2.9"}}) +
                             TableRow(g_SortTaskTable.GetMaxCol(), {{0, "41"}, {9, "1"}, {10, "0"}, {11, "0"}}));
    ScopedTableLoad<CSortTaskPrizeTable> prizes(
        g_SortTaskPrizeTable, TableRow(g_SortTaskPrizeTable.GetMaxCol(), {{0, "1"}, {1, "1"}, {2, "1"}, {3, "1"}}));
    SSortTaskTableData task;
    task.nCell[0] = 40;
    std::u16string text;
    CNUIRewardTaskDlg::AppendSortPrizeTable(text, task);
    const std::u16string gap = u"&30100010000";
    const std::u16string head = u"\n&2142188019" + TextOf(31779) + u"&199\n" + TextOf(1873) + gap + TextOf(31776) +
                                gap + TextOf(31777) + gap + TextOf(31778) + gap;
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::u16string rest = text.substr(head.size());
    EXPECT_EQ(rest.substr(0, rest.find(u'\n', 1)), u"\n1" + gap + u"3" + gap + u"3" + gap + u"2");
    EXPECT_NE(rest.find(u"\n2" + gap + u"0" + gap + u"0" + gap + u"0"), std::u16string::npos);

    task.nCell[0] = 41;  // B only
    text.clear();
    CNUIRewardTaskDlg::AppendSortPrizeTable(text, task);
    EXPECT_EQ(text.find(TextOf(31776)), std::u16string::npos);
    EXPECT_NE(text.find(TextOf(31777)), std::u16string::npos);
    EXPECT_NE(text.find(u"\n1" + gap + u"1"), std::u16string::npos);
}

// A click on a place link flashes its point on the radar for 3000 ms when the radar lists the
// object; otherwise ball 1970.
TEST_F(TaskDescTest, PlaceLinkFlashesTheRadar)
{
    LoadTexts({1970});
    plat::TestClock clock;
    clock.SetTickCount(5000);
    CNUIRadar radar;
    for (DWORD id : {40u, 12u, 7u, 25u, 3u, 60u}) radar.GetMapView().AddSceneEntry(id, 0.0f, 0.0f);
    for (uint32_t id : {3u, 7u, 12u, 25u, 40u, 60u}) EXPECT_EQ(CNUIRewardTaskDlg::IsTaskInList(id), 1) << id;
    for (uint32_t id : {0u, 13u, 61u, 0xFFFFFFFFu}) EXPECT_EQ(CNUIRewardTaskDlg::IsTaskInList(id), 0) << id;
    CNUIRewardTaskDlg dlg;
    std::vector<uint32_t> links;
    std::u16string text = u"&<0000A(12,300,400)&>&<0000B(13,1,2)&>";
    ASSERT_TRUE(ConvertTaskLinks(text, links));
    dlg.OnPlaceLink(links[0]);
    const SRadarFlashMark& mark = radar.GetMapView().flash[2];
    EXPECT_EQ(mark.kind, 2);
    EXPECT_EQ(mark.id, -1);
    EXPECT_FLOAT_EQ(mark.x, 300.0f);
    EXPECT_FLOAT_EQ(mark.y, 400.0f);
    EXPECT_EQ(mark.expiry, 8000u);
    EXPECT_TRUE(BallTexts().empty());
    dlg.OnPlaceLink(links[1]);
    EXPECT_EQ(BallTexts(), std::vector<std::u16string>{TextOf(1970)});
    ClearTaskLinks(links);
}
}  // namespace
