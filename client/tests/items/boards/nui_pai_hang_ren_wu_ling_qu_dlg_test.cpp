#include "client/items/boards/NUIPaiHangRenWuLingQuDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "client/items/boards/NUIPaiHangRenWuPaiHangDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/board_layouts.h"
#include "client/tests/support/items_fixture.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/text/UIMessageBoxDlg.h"

namespace
{
using itemtest::TextOf;
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

// The 28-byte wire entry of notice 13566.
std::vector<uint8_t> AwardEntry(uint32_t task, int64_t time, uint8_t rank, uint8_t kind, uint32_t money, uint32_t item)
{
    std::vector<uint8_t> out(28, 0);
    std::memcpy(out.data(), &task, 4);
    std::memcpy(out.data() + 4, &time, 8);
    out[12] = rank;
    out[14] = kind;
    out[15] = 255;
    std::memcpy(out.data() + 16, &money, 4);
    std::memcpy(out.data() + 24, &item, 4);
    return out;
}

class LingQuDlgTest : public itemtest::ItemsFixture
{
protected:
    static CUIMessageBoxDlg& Boxes() { return *CUIMessageBoxDlg::GetMessageBoxDlg(); }
    void SetUp() override
    {
        ItemsFixture::SetUp();
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        m_zone = zone ? zone : "";
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        LoadTexts({60, 1855, 1859, 1860, 1861, 1862, 1863, 1864, 1865, 1866, 1867, 1868, 1869, 26699});
        m_sort = std::make_unique<ScopedTableLoad<CSortTaskTable>>(
            g_SortTaskTable, TableRow(g_SortTaskTable.GetMaxCol(), {{0, "40"}, {2, "60"}, {4, "3"}, {5, "7"}}));
        kvtest::LayoutWriter writer;
        boardtest::AddBoardDialog(
            writer, "PaiHangRenWuLingQuDlg", 74,
            {{12, boardtest::kFrame}, {13, boardtest::kButton}, {23, boardtest::kButton}, {74, boardtest::kScroll}});
        boardtest::AddBoardDialog(writer, "PaiHangRenWuPaiHangDlg", 36,
                                  {{35, boardtest::kButton}, {36, boardtest::kButton}});
        BuildUI(writer);
        ASSERT_EQ(m_dlg.Create(), 1);
    }
    void TearDown() override
    {
        m_sort.reset();
        if (m_hadZone)
            ::setenv("TZ", m_zone.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
        ItemsFixture::TearDown();
    }
    // `count` awards of task 40 (odd ones of an unknown task), announced as `announced`.
    void Awards(int count, int announced)
    {
        std::vector<uint8_t> data(4, 0);
        for (int i = 0; i < count; ++i)
        {
            const std::vector<uint8_t> e =
                AwardEntry(i % 2 ? 99 : 40, 86400 * (i + 1), static_cast<uint8_t>(i + 1), i == 0 ? 1 : 2, 500, 0);
            data.insert(data.end(), e.begin(), e.end());
        }
        PlayerDataMsgCallBack(13566, 0, announced, 0, data.data(), static_cast<int>(data.size()), nullptr);
    }
    std::u16string Caption(DWORD id) { return m_dlg.GetLabel(id).GetCaption(); }

    bool m_hadZone = false;
    std::string m_zone;
    std::unique_ptr<ScopedTableLoad<CSortTaskTable>> m_sort;
    CNUIPaiHangRenWuLingQuDlg m_dlg;
};

// Notice 13566 shows the window and replaces the list (never more entries than the data
// holds); rows show name, columns, place and date; the scroll bar shows only above 10.
TEST_F(LingQuDlgTest, NoticeListsTheAwards)
{
    Awards(3, 3);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    ASSERT_EQ(m_dlg.GetAwards().size(), 3u);
    EXPECT_EQ(Caption(34), TextOf(60));
    EXPECT_EQ(Caption(44), u"3-7");
    EXPECT_EQ(Caption(54), u"1");
    EXPECT_EQ(Caption(64), u"1970-01-02");
    EXPECT_EQ(Caption(35), u"invalid task");
    EXPECT_EQ(Caption(45), u"0-0");
    EXPECT_EQ(Caption(37), u"");
    EXPECT_EQ(m_dlg.GetScrollBar(CNUIPaiHangRenWuLingQuDlg::kScroll).IsRender(), 0);
    ASSERT_NE(m_dlg.GetLabel(24).GetItemTips(), nullptr);
    EXPECT_EQ(m_dlg.GetLabel(27).GetItemTips(), nullptr);

    Awards(4, 600);  // more announced than sent
    EXPECT_EQ(m_dlg.GetAwards().size(), 4u);

    Awards(15, 15);
    CUICtrlScrollBar& bar = m_dlg.GetScrollBar(CNUIPaiHangRenWuLingQuDlg::kScroll);
    EXPECT_EQ(bar.IsRender(), 1);
    bar.SetPos(5);
    m_dlg.ChanageScrollBar();
    EXPECT_EQ(Caption(54), u"6");
    EXPECT_EQ(Caption(63), u"15");
    m_dlg.HoverRow(26);
    EXPECT_EQ(m_dlg.GetLabel(26).GetWndBackColor(), 0x55FF0000u);
    EXPECT_EQ(m_dlg.GetLabel(25).GetWndBackColor(), 0u);

    // The third row offers award 7; OK sends it, the list stays.
    bagtest::ClickControl(m_dlg, 26);
    ASSERT_EQ(Boxes().GetMessageBoxNumb(), 1);
    EXPECT_EQ(m_dlg.GetPendingAward(), 7);
    Boxes().GetLogicMessageBox()->KeyDown(13);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4363);
    EXPECT_EQ(sent[0].p1, 1);
    EXPECT_EQ(sent[0].p2, 2);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    ASSERT_EQ(sent[0].body.size(), 12u);
    uint32_t task = 0;
    int64_t time = 0;
    std::memcpy(&task, sent[0].body.data(), 4);
    std::memcpy(&time, sent[0].body.data() + 4, 8);
    EXPECT_EQ(task, 99u);
    EXPECT_EQ(time, 86400 * 8);
    EXPECT_EQ(m_dlg.GetAwards().size(), 15u);

    m_dlg.ClearData();
    EXPECT_TRUE(m_dlg.GetAwards().empty());
    EXPECT_EQ(Caption(34), u"");
}

// Take all asks once and sends one request per award, and the answers end in words; cancel sends
// nothing; an empty list asks nothing; hiding tells the server.
TEST_F(LingQuDlgTest, TakeAllCancelAndHide)
{
    bagtest::ClickControl(m_dlg, CNUIPaiHangRenWuLingQuDlg::kTakeAll);
    EXPECT_EQ(Boxes().GetMessageBoxNumb(), 0);
    Awards(3, 3);
    bagtest::ClickControl(m_dlg, CNUIPaiHangRenWuLingQuDlg::kTakeAll);
    ASSERT_EQ(Boxes().GetMessageBoxNumb(), 1);
    EXPECT_EQ(m_dlg.IsTakeAllPending(), 1);
    m_dlg.OnMessageBoxCancel(Boxes().GetLogicMessageBox());
    EXPECT_EQ(m_dlg.IsTakeAllPending(), 0);
    m_dlg.OnMessageBoxOK(nullptr);
    EXPECT_TRUE(Sent().empty());

    Boxes().CloseAllMessageBox();
    bagtest::ClickControl(m_dlg, CNUIPaiHangRenWuLingQuDlg::kTakeAll);
    Boxes().GetLogicMessageBox()->KeyDown(13);
    const std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].p2, 1);
    EXPECT_EQ(sent[1].p2, 2);
    // The answers, the list after each take: the last says in words how many were taken.
    m_balls->Empty();
    Awards(2, 2);
    Awards(1, 1);
    EXPECT_TRUE(BallTexts().empty());
    Awards(0, 0);
    ASSERT_EQ(BallTexts().size(), 1u);
    EXPECT_NE(BallTexts()[0].find(u"3"), std::u16string::npos);
    Awards(0, 0);  // a list no take asked for says nothing
    EXPECT_EQ(BallTexts().size(), 1u);

    bagtest::ClickControl(m_dlg, CNUIPaiHangRenWuLingQuDlg::kClose);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    const std::vector<itemtest::SItemRequest> hide = Sent();
    ASSERT_EQ(hide.size(), 1u);
    EXPECT_EQ(hide[0].id, 4215);
    EXPECT_EQ(hide[0].p1, 73);
    EXPECT_EQ(hide[0].p2, 0);
}

// Format: "invalid task" and 0-0 without a row; the date of the award time; "00-00-00" when
// the time cannot be converted.
TEST_F(LingQuDlgTest, FormatFillsTheClientFields)
{
    SRankTaskAward award;
    award.dwTaskID = 40;
    award.nTime = 0;
    award.Format();
    EXPECT_EQ(std::u16string(award.szName), TextOf(60));
    EXPECT_EQ(award.dwColumn4, 3u);
    EXPECT_EQ(std::u16string(award.szDate), u"1970-01-01");
    award.dwTaskID = 1;
    award.nTime = -5;
    award.Format();
    EXPECT_EQ(std::u16string(award.szName), u"invalid task");
    EXPECT_EQ(award.dwColumn5, 0u);
    EXPECT_EQ(std::u16string(award.szDate), u"00-00-00");
}

// The ranking window numbers its rows and closes on either button.
TEST_F(LingQuDlgTest, RankingWindowClosesEmptied)
{
    CNUIPaiHangRenWuPaiHangDlg rank;
    ASSERT_EQ(rank.Create(), 1);
    EXPECT_EQ(CNUIPaiHangRenWuPaiHangDlg::GetInstance(), &rank);
    EXPECT_EQ(rank.IsModelDialog(), 1);
    EXPECT_EQ(std::u16string(rank.GetLabel(23).GetCaption()), u"10");
    rank.ShowWindow(1);
    rank.GetLabel(24).SetCaption(u"x");
    bagtest::ClickControl(rank, CNUIPaiHangRenWuPaiHangDlg::kCloseB);
    EXPECT_EQ(rank.IsShown(), 0);
    EXPECT_EQ(std::u16string(rank.GetLabel(24).GetCaption()), u"");
}
}  // namespace
