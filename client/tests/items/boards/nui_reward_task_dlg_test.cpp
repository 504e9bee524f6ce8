#include "client/items/boards/NUIRewardTaskDlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/common/TableLookups.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/boards/CallboardDlg.h"
#include "client/items/boards/NUIPeopleRewardSortDlg.h"
#include "client/notices/PlayerDataMsgCallBack.h"
#include "client/player/CheckerEx.h"
#include "client/tests/support/bag_layout.h"
#include "client/tests/support/board_layouts.h"
#include "client/tests/support/items_fixture.h"
#include "client/tests/support/player_world.h"
#include "objects/tests/core/game_obj_test_env.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/schemas/TaskTables.h"
#include "testing/base/table_load.h"
#include "ui/controls/UICtrlDropList.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
using itemtest::TextOf;
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

std::vector<uint8_t> RewardWords(std::initializer_list<int64_t> words)
{
    std::vector<uint8_t> out;
    for (int64_t w : words)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> (8 * i)));
    return out;
}

uint32_t RewardBodyWord(const std::string& body)
{
    uint32_t v = 0;
    if (body.size() >= 4) std::memcpy(&v, body.data(), 4);
    return v;
}

void AddRewardLayouts(kvtest::LayoutWriter& writer)
{
    using namespace boardtest;
    AddBoardDialog(writer, "PeopleRewardDlg", 26,
                   {{1, kButton},
                    {11, kButton},
                    {14, kList},
                    {15, kList},
                    {16, kButton},
                    {17, kRadio},
                    {18, kRadio},
                    {19, kRadio},
                    {23, kButton},
                    {24, kRadio},
                    {25, kRadio},
                    {26, kRadio}});
    AddBoardDialog(writer, "TaskSortDlg", 94,
                   {{2, kButton},
                    {12, kRadio},
                    {13, kRadio},
                    {14, kRadio},
                    {16, kRadio},
                    {21, kRadio},
                    {94, kRadio},
                    {57, kDrop},
                    {58, kDrop}});
}

// A ranked player of notice 13548.
std::vector<uint8_t> RankEntry(int32_t id, int64_t time, const std::u16string& name)
{
    SRankListEntry e;
    e.nGlobalID = id;
    e.nTime = time;
    for (size_t i = 0; i < name.size() && i < 20; ++i) e.szName[i] = name[i];
    e.wKillCount = 3;
    std::vector<uint8_t> out(sizeof e);
    std::memcpy(out.data(), &e, sizeof e);
    return out;
}

class RewardTaskDlgTest : public itemtest::ItemsFixture
{
protected:
    static CUIMessageBoxDlg& Boxes() { return *CUIMessageBoxDlg::GetMessageBoxDlg(); }
    void SetUp() override
    {
        ItemsFixture::SetUp();
        ResetTableLookupCaches();
        m_savedVersion = gFormulaParaSet.g_CustomVersion;
        gFormulaParaSet.g_CustomVersion = 4;
        LoadTexts({1785,  1786,  1787,  1871,  1872,  1873,  1877,  1878,  1905,  26701, 26702, 26703,
                   26704, 26705, 26706, 26707, 26712, 26713, 26717, 31785, 31841, 25368, 55,    56,
                   60,    1911,  1913,  1915,  1916,  15573, 18122, 18123, 18783, 18784},
                  {{1876, u"(ring &001)"},
                   {26708, u"&001 left &002"},
                   {1914, u"%s: %d"},
                   {26711, u"challenge &001"},
                   {26718, u"member &001"},
                   {26719, u"count &001"},
                   {31781, u"ring task &001"},
                   {31782, u"got &001 of &002"},
                   {31783, u"got &001"},
                   {31784, u"&001 then &002"}});
        m_reward = std::make_unique<ScopedTableLoad<CRewardTaskTable>>(g_RewardTaskTable, RewardRows());
        m_sort = std::make_unique<ScopedTableLoad<CSortTaskTable>>(
            g_SortTaskTable, TableRow(g_SortTaskTable.GetMaxCol(), {{0, "40"}, {1, "4"}, {2, "60"}, {6, "0"}}) +
                                 TableRow(g_SortTaskTable.GetMaxCol(), {{0, "41"}, {1, "5"}, {2, "60"}, {6, "0"}}));
        kvtest::LayoutWriter writer;
        AddRewardLayouts(writer);
        boardtest::AddCallboardLayouts(writer);
        BuildUI(writer);
        m_world.Place(&m_player, 1.5f, 1.5f);
        m_checker = std::make_unique<playertest::TestCheckerEx>();
        m_checker->SetCurrentPlayerCRID(m_player.GetCRID());
        m_clock.SetTickCount(100000);
        CNUIPeopleRewardSortDlg::RequestStamp() = 0;
        ASSERT_EQ(m_dlg.Create(), 1);
        ASSERT_EQ(m_rank.Create(), 1);
        ASSERT_EQ(m_board.InitDialog(), 1);
    }
    void TearDown() override
    {
        m_checker.reset();
        m_sort.reset();
        m_reward.reset();
        ResetTableLookupCaches();
        gFormulaParaSet.g_CustomVersion = m_savedVersion;
        ItemsFixture::TearDown();
    }
    // Tasks: 7 ring (type 10, group 1), 8 plain (group 1, no time limit), 9 (group 2, time
    // limit 30), 10 (group 1, no name text), 11 (type 11, group 2).
    static std::string RewardRows()
    {
        const int cols = g_RewardTaskTable.GetMaxCol();
        return TableRow(cols, {{0, "7"}, {1, "10"}, {5, "55"}, {8, "0"}, {32, "1"}}) +
               TableRow(cols, {{0, "8"}, {1, "2"}, {5, "56"}, {8, "0"}, {32, "1"}}) +
               TableRow(cols, {{0, "9"}, {1, "3"}, {5, "56"}, {8, "30"}, {32, "2"}}) +
               TableRow(cols, {{0, "10"}, {1, "2"}, {5, "999"}, {8, "0"}, {32, "1"}}) +
               TableRow(cols, {{0, "11"}, {1, "11"}, {5, "55"}, {8, "0"}, {32, "2"}});
    }
    static void Notice(int id, int p1, int p2, int p3, const std::vector<uint8_t>& data)
    {
        PlayerDataMsgCallBack(id, p1, p2, p3, data.empty() ? nullptr : data.data(), static_cast<int>(data.size()),
                              nullptr);
    }
    std::vector<std::u16string> Rows()
    {
        std::vector<std::u16string> out;
        CUICtrlListBox& list = m_dlg.GetListBox(CNUIRewardTaskDlg::kTaskList);
        for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetString(i));
        return out;
    }
    // Keys of pages 1, 3, 0, 4, 5 in the notice's word order.
    void Groups(int64_t p1, int64_t p3, int64_t p0, int64_t p4, int64_t p5)
    {
        Notice(13545, 0, 0, 0, RewardWords({p1, p3, p0, p4, p5}));
    }

    int32_t m_savedVersion = 0;
    plat::TestClock m_clock;
    objtest::World m_world{2};
    playertest::TestSoldier m_player;
    std::unique_ptr<playertest::TestCheckerEx> m_checker;
    std::unique_ptr<ScopedTableLoad<CRewardTaskTable>> m_reward;
    std::unique_ptr<ScopedTableLoad<CSortTaskTable>> m_sort;
    CNUITaskList m_tasks;
    CNUITeammate m_team;
    CNUIRewardTaskDlg m_dlg;
    CNUIPeopleRewardSortDlg m_rank;
    CCallboardDlg m_board;
};

// Notice 13545 shows the tabs of the groups sent, moves off a page without tasks and opens
// the window on the rows of the page's group: ring numbers and time-limit suffixes; a short
// notice is refused.
TEST_F(RewardTaskDlgTest, GroupsOpenTheWindowOnItsRows)
{
    Notice(13545, 0, 0, 0, RewardWords({1, 2, -1, 4}));
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_EQ(m_dlg.GetGroupKey(1), -1);

    Groups(1, 2, -1, 4, -1);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_EQ(m_dlg.GetCurPage(), 1);
    EXPECT_EQ(m_dlg.GetRadioButton(17).IsRender(), 0);
    EXPECT_EQ(m_dlg.GetRadioButton(26).IsRender(), 0);
    EXPECT_EQ(m_dlg.GetRadioButton(19).IsRender(), 1);
    EXPECT_EQ(m_rank.GetRadioButton(14).IsRender(), 1);
    EXPECT_EQ(m_rank.GetRadioButton(12).IsRender(), 0);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"T55(ring 1)", TextOf(56) + TextOf(1878)}));
    EXPECT_EQ(m_dlg.GetSelectedTask(), 7);

    m_tasks.AddRecord(7, 2, 0);
    m_tasks.FindTask(7)->update.nValue2 = 3;
    bagtest::ClickControl(m_dlg, 19);  // page 3: group 2
    EXPECT_EQ(m_dlg.GetCurPage(), 3);
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{TextOf(56) + TextOf(1877), TextOf(55) + TextOf(1878)}));
    bagtest::ClickControl(m_dlg, 18);
    EXPECT_EQ(Rows()[0], u"T55(ring 4)");

    // A click on an empty part keeps the selection; a click on a row takes it and is kept.
    CUICtrlListBox& list = m_dlg.GetListBox(CNUIRewardTaskDlg::kTaskList);
    list.SetCurSel(1);
    m_dlg.ClickListBox();
    EXPECT_EQ(m_dlg.GetSelectedTask(), 8);
    m_dlg.ChangeSelect(0, 1, -1);
    EXPECT_EQ(list.GetCurSel(), 1);
    bagtest::ClickControl(m_dlg, 19);
    bagtest::ClickControl(m_dlg, 18);
    EXPECT_EQ(m_dlg.GetSelectedTask(), 8);
}

// Accepting refuses without a task, in a team on page 1, without leading on pages 0 and 3;
// otherwise it sends the task id (4365 on page 4, else 4381) and hides.
TEST_F(RewardTaskDlgTest, AcceptRefusalsAndRequests)
{
    Groups(1, 2, 1, 4, 9);
    bagtest::ClickControl(m_dlg, 26);  // page 5: group 9 has no rows
    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kAccept);
    EXPECT_EQ(BallTexts().back(), TextOf(26703));

    m_team.SetMembers(2, 0);
    bagtest::ClickControl(m_dlg, 18);
    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kAccept);
    EXPECT_EQ(BallTexts().back(), TextOf(26704));
    for (DWORD tab : {17u, 19u})
    {
        bagtest::ClickControl(m_dlg, tab);
        bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kAccept);
        EXPECT_EQ(BallTexts().back(), TextOf(26705)) << tab;
    }
    m_team.SetMembers(0, 0);
    bagtest::ClickControl(m_dlg, 17);
    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kAccept);
    EXPECT_EQ(BallTexts().back(), TextOf(26705));  // in no team at all
    EXPECT_TRUE(Sent().empty());

    bagtest::ClickControl(m_dlg, 18);
    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kAccept);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4381);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(RewardBodyWord(sent[0].body), 7u);
    EXPECT_EQ(m_dlg.IsShown(), 0);

    m_dlg.ShowPage(4, 1);
    EXPECT_EQ(m_dlg.GetSelectedTask(), 40);
    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kAccept);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4365);
    EXPECT_EQ(RewardBodyWord(sent[0].body), 40u);
}

// Giving up finds the running task of the page's type, asks, and sends it on OK; closing ends
// the talk.
TEST_F(RewardTaskDlgTest, GiveUpAndClose)
{
    Groups(1, 2, 1, 4, 9);
    bagtest::ClickControl(m_dlg, 18);
    m_dlg.GetButton(CNUIRewardTaskDlg::kGiveUp).ShowWindow(1);
    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kGiveUp);
    EXPECT_EQ(BallTexts().back(), TextOf(26701));
    EXPECT_EQ(Boxes().GetMessageBoxNumb(), 0);

    m_tasks.AddRecord(77, 2, 0);
    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kGiveUp);
    ASSERT_EQ(Boxes().GetMessageBoxNumb(), 1);
    CUICtrlMessageBox* box = Boxes().GetLogicMessageBox();
    EXPECT_EQ(std::u16string(box->GetLabel()->GetCaption()), TextOf(26702));
    EXPECT_TRUE(Sent().empty());
    box->KeyDown(13);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4382);
    EXPECT_EQ(RewardBodyWord(sent[0].body), 77u);

    bagtest::ClickControl(m_dlg, CNUIRewardTaskDlg::kClose);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4273);
    EXPECT_EQ(sent[0].p1, 0xFFFF);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
}

// Notice 13527: the new task's ball by type (every task taken has one), the result texts by p2, one ball per team
// member named in words 1 .. p3 - 1 and only as far as the data goes; 13529 for the player and others.
TEST_F(RewardTaskDlgTest, ResultNotices)
{
    m_team.SetMemberName(501, u"Ann");
    m_team.SetMemberName(502, u"Bo");
    const struct
    {
        int p1, p2, p3;
        std::vector<uint8_t> data;
        std::vector<std::u16string> balls;
    } rows[] = {
        {1, 0, 0, RewardWords({7}), {u"ring task T55"}},
        {1, 0, 0, RewardWords({8}), {u"challenge T56"}},   // any other type is told as a new task
        {1, 0, 0, RewardWords({40}), {u"challenge T60"}},  // a sort task by its own name
        {1, 0, 0, RewardWords({11}), {u"challenge T55"}},
        {0, 2, 0, {}, {TextOf(26712)}},
        {0, 7, 0, {}, {TextOf(26717)}},
        {0, 8, 1, RewardWords({7, 501}), {}},
        {0, 8, 3, RewardWords({7, 501, 502}), {u"member Ann", u"member Bo"}},
        {0, 8, 5, RewardWords({7, 501}), {u"member Ann"}},
        {0, 8, 2, RewardWords({7, 999}), {u"member "}},
        {0, 9, 0, RewardWords({7, 12}), {u"count 12"}},
        {0, 10, 0, {}, {TextOf(1905)}},
        {0, 11, 0, RewardWords({7, 30}), {u"got 30 of T55"}},
        {0, 11, 0, RewardWords({40, 30}), {u"got 30 of T60"}},
        {0, 11, 0, RewardWords({99, 30}), {u"got 30"}},
        {0, 12, 0, RewardWords({3, 4}), {u"3 then 4", TextOf(31785)}},
        {0, 13, 0, {}, {u"您没有任务需求指定的物品，不能接这个挑战任务。"}},
        {0, 15, 0, {}, {}},
    };
    for (const auto& r : rows)
    {
        m_balls->Empty();
        Notice(13527, r.p1, r.p2, r.p3, r.data);
        EXPECT_EQ(BallTexts(), r.balls) << r.p1 << " " << r.p2 << " " << r.p3;
    }

    const uint32_t me = m_player.GetCRID();
    m_balls->Empty();
    Notice(13529, 1, 0, 0, RewardWords({me, 7}));
    Notice(13529, 2, 0, 0, RewardWords({me, 7}));
    Notice(13529, 3, 0, 0, RewardWords({me, 7}));
    Notice(13529, 1, 0, 0, RewardWords({501, 7}));
    Notice(13529, 1, 0, 0, RewardWords({501}));  // short: nothing
    // Naming no member of the team, or a task without a name: no sentence with a hole.
    Notice(13529, 1, 0, 0, RewardWords({503, 7}));
    Notice(13529, 1, 0, 0, RewardWords({501, 99}));
    Notice(13529, 1, 0, 0, RewardWords({me, 99}));
    EXPECT_EQ(BallTexts(),
              (std::vector<std::u16string>{TextOf(26706) + TextOf(55), TextOf(26707) + TextOf(55), u"Ann left T55"}));
}

// Page 6 is the ranking window at this window's place: it asks 4386 at most once per 2000 ms
// and the task tabs bring this window back to the ranking's place.
TEST_F(RewardTaskDlgTest, RankingPageSharesThePlace)
{
    Groups(1, 2, 1, 4, 9);
    m_dlg.SetWindowPosition(33, 44);
    bagtest::ClickControl(m_dlg, 25);
    EXPECT_EQ(m_dlg.IsShown(), 0);
    EXPECT_EQ(m_rank.IsShown(), 1);
    EXPECT_EQ(m_dlg.GetCurPage(), 6);
    EXPECT_EQ(m_rank.GetX(), 33);
    EXPECT_EQ(m_rank.GetY(), 44);
    std::vector<itemtest::SItemRequest> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4386);
    EXPECT_EQ(sent[0].p1, 0);
    EXPECT_EQ(sent[0].p3, 0xFFFF);
    EXPECT_EQ(RewardBodyWord(sent[0].body), 40u);  // page 4's group

    m_rank.SetWindowPosition(50, 60);
    bagtest::ClickControl(m_rank, 13);
    EXPECT_EQ(m_rank.IsShown(), 0);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_EQ(m_dlg.GetCurPage(), 1);
    EXPECT_EQ(m_dlg.GetX(), 50);
    bagtest::ClickControl(m_dlg, 25);
    EXPECT_TRUE(Sent().empty());  // within 2000 ms
    m_clock.Advance(2001);
    bagtest::ClickControl(m_rank, 13);
    bagtest::ClickControl(m_dlg, 25);
    EXPECT_EQ(Sent().size(), 1u);

    bagtest::ClickControl(m_rank, CNUIPeopleRewardSortDlg::kClose);
    EXPECT_EQ(m_rank.IsShown(), 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 4273);
}

// Notice 13548 fills the three lists one after the other after word 0; counts above 10 or
// data shorter than the entries empty the lists with the error ball.
TEST_F(RewardTaskDlgTest, RankingNoticeFillsTheLists)
{
    for (DWORD list : {CNUIPeopleRewardSortDlg::kKindList, CNUIPeopleRewardSortDlg::kTaskList})
    {
        CUICtrlListBox& box = m_rank.GetDropList(list).GetListBox();
        EXPECT_EQ(box.GetTxtOffsetX(), 7) << list;  // the lists' text offset
        EXPECT_EQ(box.GetTxtOffsetY(), 3) << list;
    }
    const char* savedZone = std::getenv("TZ");
    const std::string zone = savedZone ? savedZone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    std::vector<uint8_t> data = RewardWords({41});
    for (int i = 0; i < 10; ++i)
    {
        const std::vector<uint8_t> e = RankEntry(i, 86400 + 60 * i, u"P" + std::u16string(1, u'0' + i));
        data.insert(data.end(), e.begin(), e.end());
    }
    Notice(13548, 0, 0x0305, 0x0002, data);
    EXPECT_EQ(m_rank.GetCount(0), 5);
    EXPECT_EQ(m_rank.GetCount(1), 3);
    EXPECT_EQ(m_rank.GetCount(2), 2);
    EXPECT_EQ(m_rank.GetSortTask(), 41u);
    EXPECT_EQ(m_rank.GetEntry(1, 0).nGlobalID, 5);
    EXPECT_EQ(m_rank.GetEntry(2, 1).nGlobalID, 9);
    EXPECT_EQ(std::u16string(m_rank.GetLabel(60).GetCaption()), u"P0");
    EXPECT_EQ(std::u16string(m_rank.GetLabel(71).GetCaption()), u"1970-01-02  00:00");
    EXPECT_EQ(std::u16string(m_rank.GetLabel(65).GetCaption()), u"");
    const UI_ITEM_TOOTIPS_DESC* tips = m_rank.GetLabel(60).GetItemTips();
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->m_nLineNumb, 7u);
    EXPECT_EQ(std::u16string(tips->m_Lines[0].strText.GetString()), TextOf(1911) + u"P0");
    EXPECT_EQ(std::u16string(tips->m_Lines[2].strText.GetString()), TextOf(1913) + TextOf(15573));
    EXPECT_EQ(std::u16string(tips->m_Lines[5].strText.GetString()), TextOf(1915) + u": 3");
    EXPECT_EQ(tips->m_Lines[5].dwColor, 0xFFC08000u);
    EXPECT_EQ(std::u16string(tips->m_Lines[6].strText.GetString()),
              TextOf(1916) + u"01" + TextOf(18783) + u"02" + TextOf(18784) + u" 00:00");
    EXPECT_EQ(m_rank.GetLabel(65).GetItemTips(), nullptr);

    // A name of 20 units without its terminating 0 is read up to 20.
    std::vector<uint8_t> full = RewardWords({41});
    const std::vector<uint8_t> e = RankEntry(1, 0, std::u16string(20, u'n'));
    full.insert(full.end(), e.begin(), e.end());
    Notice(13548, 0, 0x0001, 0, full);
    EXPECT_EQ(m_rank.GetEntry(0, 0).Name(), std::u16string(20, u'n'));

    for (const auto& [p2, p3, bytes] : {std::tuple<int, int, size_t>{0x000B, 0, data.size()},
                                        std::tuple<int, int, size_t>{0x0305, 0x0002, data.size() - 1}})
    {
        Notice(13548, 0, p2, p3, std::vector<uint8_t>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(bytes)));
        EXPECT_EQ(m_rank.GetCount(0) + m_rank.GetCount(1) + m_rank.GetCount(2), 0);
        // The Part's developer text goes to the log, never to a ball.
        for (const std::u16string& ball : BallTexts()) EXPECT_EQ(ball.find(u"Erro"), std::u16string::npos);
    }
    if (savedZone)
        ::setenv("TZ", zone.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// Below version 3 the ranking window is disabled and its tab changes nothing.
TEST_F(RewardTaskDlgTest, OldEditionRefusesTheRankingPage)
{
    gFormulaParaSet.g_CustomVersion = 2;
    CNUIPeopleRewardSortDlg old;
    ASSERT_EQ(old.Create(), 1);
    Groups(1, 2, 1, 4, 9);
    const int page = m_dlg.GetCurPage();
    m_dlg.ShowPage(6, 1);
    EXPECT_EQ(m_dlg.GetCurPage(), page);
    EXPECT_EQ(old.IsShown(), 0);
}

// Keys step through the enabled tabs (the ranking page included); every key -1 hides the
// task tabs, and with no tab left the window still opens on page 0's content at page -1.
TEST_F(RewardTaskDlgTest, KeysAndEmptyGroups)
{
    Groups(1, 2, -1, 4, -1);
    ASSERT_EQ(m_dlg.GetCurPage(), 1);
    m_dlg.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_dlg.GetCurPage(), 3);
    m_dlg.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_dlg.GetCurPage(), 4);
    m_dlg.KeyDown(0, 0, 0, 0);
    EXPECT_EQ(m_dlg.GetCurPage(), 6);
    EXPECT_EQ(m_rank.IsShown(), 1);
    m_rank.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_dlg.GetCurPage(), 4);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    m_dlg.KeyDown(0, 0, 1, 0);
    EXPECT_EQ(m_dlg.GetCurPage(), 3);

    // Without task groups the ranking tab is the next one left.
    m_dlg.ShowPage(0, 0);
    Groups(-1, -1, -1, -1, -1);
    for (DWORD tab : {17u, 18u, 19u, 24u, 26u}) EXPECT_EQ(m_dlg.GetRadioButton(tab).IsRender(), 0) << tab;
    EXPECT_EQ(m_dlg.GetCurPage(), 6);
    EXPECT_EQ(m_rank.IsShown(), 1);
    // With the ranking tab disabled too, no page is left: the window opens on page 0's rows.
    m_dlg.ShowPage(0, 0);
    m_dlg.GetRadioButton(25).DisableWindow(1);
    Groups(-1, -1, -1, -1, -1);
    EXPECT_EQ(m_dlg.IsShown(), 1);
    EXPECT_EQ(m_dlg.GetCurPage(), -1);
    EXPECT_TRUE(Rows().empty());
}

// Below version 3 the third page shows the first page's content.
TEST_F(RewardTaskDlgTest, OldEditionMapsPageThreeToOne)
{
    Groups(1, 2, 1, 4, 9);
    gFormulaParaSet.g_CustomVersion = 2;
    m_dlg.ShowPageContent(3);
    EXPECT_EQ(m_dlg.GetCurPage(), 1);
    EXPECT_EQ(Rows()[0], u"T55(ring 1)");
}

// The level scaling: goals, time, experience and money grow with the level; negative values of
// the last three stay; a task that does not scale is left alone.
TEST(RewardTaskScale, ScalesByLevel)
{
    SRewardTaskTableData task;
    task.nLevelUp = 1;
    task.fMonsterNumGrowth = 0.5f;
    task.Monster[0].nNum = 10;
    task.fNeedTimeGrowth = 0.25f;
    task.nNeedTime = 100;
    task.fExpPrizeGrowth = 1.0f;
    task.nExpPrize = -1;
    task.fMoneyPrizeGrowth = 0.45f;
    task.nMoneyPrize = 10;
    SRewardTaskTableData flat = task;
    flat.nLevelUp = 0;
    ScaleRewardTaskByLevel(task, 2);
    EXPECT_EQ(task.Monster[0].nNum, 20);
    EXPECT_EQ(task.nNeedTime, 150);
    EXPECT_EQ(task.nExpPrize, -1);
    EXPECT_EQ(task.nMoneyPrize, 19);  // 10 x 1.9 + 0.5001
    ScaleRewardTaskByLevel(flat, 2);
    EXPECT_EQ(flat.Monster[0].nNum, 10);
}
}  // namespace
