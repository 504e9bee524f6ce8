#include "client/items/boards/NUIHuodongPaihang.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/board_layouts.h"
#include "client/tests/support/items_fixture.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
using itemtest::TextOf;
std::vector<uint8_t> EventWords(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out(words.size() * 4);
    std::memcpy(out.data(), std::data(words), out.size());
    return out;
}

std::vector<uint8_t> EventEntry(int64_t time, const std::u16string& name)
{
    SRankListEntry e;
    e.nTime = time;
    for (size_t i = 0; i < name.size() && i < 20; ++i) e.szName[i] = name[i];
    std::vector<uint8_t> out(sizeof e);
    std::memcpy(out.data(), &e, sizeof e);
    return out;
}

class HuodongPaihangTest : public itemtest::ItemsFixture
{
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        LoadTexts({1857, 1910, 7270, 7271, 7272, 11657, 70, 71});
        kvtest::LayoutWriter writer;
        boardtest::AddBoardDialog(writer, "HuoDongDlg", 54,
                                  {{4, boardtest::kButton},
                                   {54, boardtest::kButton},
                                   {7, boardtest::kDrop},
                                   {53, boardtest::kDrop},
                                   {8, boardtest::kFrame},
                                   {45, boardtest::kPic},
                                   {46, boardtest::kPic},
                                   {47, boardtest::kPic},
                                   {48, boardtest::kPic},
                                   {49, boardtest::kPic}});
        BuildUI(writer);
        ASSERT_EQ(m_dlg.Create(), 1);
    }
    static void Notice(int id, int p1, int p2, int p3, const std::vector<uint8_t>& data)
    {
        PlayerDataMsgCallBack(id, p1, p2, p3, data.empty() ? nullptr : data.data(), static_cast<int>(data.size()),
                              nullptr);
    }
    std::vector<std::u16string> Column(DWORD first)
    {
        std::vector<std::u16string> out;
        for (DWORD r = 0; r < 10; ++r) out.emplace_back(m_dlg.GetLabel(first + r).GetCaption());
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }

    CNUIHuodongPaihang m_dlg;
};

// Notice 13523 (74) lists the events (whole pairs only) and asks the first one's ranking.
TEST_F(HuodongPaihangTest, EventsAskForTheFirstRanking)
{
    Notice(13523, 74, 0, 3, EventWords({501, 70, 502, 71, 503}));
    ASSERT_EQ(m_dlg.GetEvents().size(), 2u);
    EXPECT_EQ(m_dlg.GetEvents()[1].dwID, 502u);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4386);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    uint32_t id = 0;
    std::memcpy(&id, sent[0].body.data(), 4);
    EXPECT_EQ(id, 501u);
    Notice(13523, 74, 2, 1, EventWords({504, 70}));
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].p2, 3);
    Notice(13523, 74, 2, 0, EventWords({505, 70}));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_dlg.GetEvents()[0].dwID, 504u);
}

// Notice 13548: list 1 first, then list 0; rows keep their received rank; the headers sort by
// time or name with a direction toggle; a list of 0 entries leaves the rows; short data is
// dropped; hiding tells the server.
TEST_F(HuodongPaihangTest, RankingsSortAndToggle)
{
    std::vector<uint8_t> data = EventWords({9});
    const struct
    {
        int64_t time;
        const char16_t* name;
    } entries[] = {{300, u"Cy"}, {100, u"Al"}, {200, u"Bo"}, {50, u"Zed"}, {60, u"Ann"}};
    for (const auto& e : entries)
    {
        const std::vector<uint8_t> bytes = EventEntry(e.time, e.name);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    Notice(13548, 0, 0x0203, 0x0100, data);
    EXPECT_EQ(m_dlg.GetCount(1), 3);
    EXPECT_EQ(m_dlg.GetCount(0), 2);
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstName), (std::vector<std::u16string>{u"Zed", u"Ann"}));

    m_dlg.GetDropList(CNUIHuodongPaihang::kListChooser).SetCurSelect(1);
    m_dlg.ChangeDropList(m_dlg.GetDropList(CNUIHuodongPaihang::kListChooser).GetWindowHandle());
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstName), (std::vector<std::u16string>{u"Cy", u"Al", u"Bo"}));
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstRank), (std::vector<std::u16string>{u"1", u"2", u"3"}));

    bagtest::ClickControl(m_dlg, CNUIHuodongPaihang::kNameHeader);  // descending first
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstName), (std::vector<std::u16string>{u"Cy", u"Bo", u"Al"}));
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstRank), (std::vector<std::u16string>{u"1", u"3", u"2"}));
    bagtest::ClickControl(m_dlg, CNUIHuodongPaihang::kNameHeader);
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstName), (std::vector<std::u16string>{u"Al", u"Bo", u"Cy"}));
    bagtest::ClickControl(m_dlg, CNUIHuodongPaihang::kTimeHeader);
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstName), (std::vector<std::u16string>{u"Cy", u"Bo", u"Al"}));
    EXPECT_EQ(m_dlg.GetSortColumn(), 1);

    Notice(13548, 0, 0x0000, 0x0100, EventWords({9}));
    EXPECT_EQ(m_dlg.GetCount(1), 0);
    EXPECT_EQ(Column(CNUIHuodongPaihang::kFirstName), (std::vector<std::u16string>{u"Cy", u"Bo", u"Al"}));
    Notice(13548, 0, 0x0203, 0x0100, std::vector<uint8_t>(data.begin(), data.end() - 1));
    EXPECT_EQ(m_dlg.GetCount(1), 0);

    m_dlg.ShowWindow(1);
    Sent();
    bagtest::ClickControl(m_dlg, CNUIHuodongPaihang::kClose);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4215);
    EXPECT_EQ(sent[0].p1, 74);
}
}  // namespace
