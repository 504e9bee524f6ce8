#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/time/GameClock.h"
#include "client/common/CameraSaveIni.h"
#include "client/common/TableLookups.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/tests/support/hud_fixture.h"
#include "client/tests/support/room_states.h"
#include "client/tests/support/sys_msg_drain.h"
#include "client/tests/support/task_list_layout.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/data/schemas/TaskTables.h"
#include "system/core/SysGlobals.h"
#include "testing/base/table_load.h"
#include "testing/ui_layout_writer.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UICtrlMessageBallDesc.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/cfile.h"
#include "win32/clock.h"

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

std::vector<uint8_t> RewardBody(int taskId, int level, int status)
{
    SSTOCRewardTaskUpdate update;
    update.nTaskID = taskId;
    update.nValue2 = level;
    update.nValue10 = status;
    std::vector<uint8_t> out(sizeof update);
    std::memcpy(out.data(), &update, sizeof update);
    return out;
}

std::vector<uint8_t> SortBody(int taskId, int status)
{
    SSTOCSortTaskUpdate update;
    update.nTaskID = taskId;
    update.nValue3 = 7;
    update.nValue4 = status;
    std::vector<uint8_t> out(sizeof update);
    std::memcpy(out.data(), &update, sizeof update);
    return out;
}

std::vector<uint8_t> TaskListWords(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> out(words.size() * 4);
    std::memcpy(out.data(), std::data(words), out.size());
    return out;
}

class TaskListTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        ResetTableLookupCaches();
        LoadTexts({26758, 26759, 26767, 55}, {{31791, u"done &001"}});
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
    }
    void TearDown() override
    {
        m_balls.reset();
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        ResetTableLookupCaches();
        HudFixture::TearDown();
    }
    // A reward task 7 of type 10 (group 2), name 55, scaling by level: monster 1 count 3
    // growing 0.5, time 100 growing 0.1, experience -5 kept.
    std::string RewardRows() const
    {
        return TableRow(
            g_RewardTaskTable.GetMaxCol(),
            {{0, "7"}, {1, "10"}, {2, "1"}, {3, "0.5"}, {4, "0.1"}, {5, "55"}, {8, "100"}, {12, "3"}, {23, "-5"}});
    }
    std::vector<const CUICtrlMessageBallDesc*> Balls() const
    {
        std::vector<const CUICtrlMessageBallDesc*> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i) out.push_back(b);
        return out;
    }

    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    CNUITaskList m_list;
    CNUITaskCue m_cue;
};

// A new reward task is stored untracked with its row scaled by the level; a second update of
// it turns tracking on; status 1 makes the cue follow it; p2 2 blinks button 29 while hidden.
TEST_F(TaskListTest, RewardUpdateStoresScalesAndTracks)
{
    ScopedTableLoad<CRewardTaskTable> reward(g_RewardTaskTable, RewardRows());
    CNUIQuickBar bar;
    m_list.OnRewardTaskUpdate(13528, 0, 2, 0, RewardBody(7, 2, 1).data(), 56);
    const STaskListRecord* record = m_list.FindTask(7);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(2, record->nGroup);
    EXPECT_EQ(55, record->nNameID);
    EXPECT_EQ(0, record->nTrack);
    EXPECT_EQ(6, record->row.Monster[0].nNum);  // (1 + 2 x 0.5) x 3
    EXPECT_EQ(120, record->row.nNeedTime);      // (1 + 2 x 0.1) x 100
    EXPECT_EQ(-5, record->row.nExpPrize);
    EXPECT_EQ(7, m_cue.GetTrackedID());
    EXPECT_EQ(2, m_cue.GetTrackedGroup());
    EXPECT_EQ(1, bar.IsButtonBlinking(29));
    EXPECT_EQ(7, m_list.GetSelectedRecordID());

    m_list.OnRewardTaskUpdate(13528, 0, 0, 0, RewardBody(7, 0, 0).data(), 56);
    EXPECT_EQ(1u, m_list.GetRecords().size());
    EXPECT_EQ(1, m_list.FindTask(7)->nTrack);
    EXPECT_EQ(-1, m_cue.GetTrackedID());
}

// p1 2 with status 4 shows 31791 with the name and the link (id, 2, group); status 3
// removes the reward records of the id; p2 3 shows 26758 / 26759 with the link.
TEST_F(TaskListTest, RewardBallsAndRemoval)
{
    ScopedTableLoad<CRewardTaskTable> reward(g_RewardTaskTable, RewardRows());
    m_list.OnRewardTaskUpdate(13528, 2, 0, 0, RewardBody(7, 0, 4).data(), 56);
    ASSERT_EQ(1u, Balls().size());
    EXPECT_EQ(std::u16string(u"done T55"), Balls()[0]->m_strText.GetString());
    EXPECT_EQ(4, Balls()[0]->m_nType);
    // The link is the three words (id, 2, group), zero units and all.
    const CUIEditString& link = Balls()[0]->m_strLink;
    ASSERT_EQ(6, link.GetLength());
    int32_t words[3] = {};
    std::memcpy(words, link.GetString(), sizeof words);
    EXPECT_EQ(7, words[0]);
    EXPECT_EQ(2, words[1]);
    EXPECT_EQ(2, words[2]);
    // Clicking the ball opens the list at that record on the reward tab.
    m_list.ShowTaskFromLink(link.GetString(), link.GetLength());
    EXPECT_EQ(2, m_list.GetTab());
    EXPECT_EQ(7, m_list.GetSelectedRecordID());
    EXPECT_EQ(2, m_list.GetSelectedRecordGroup());

    m_balls->Empty();
    m_list.OnRewardTaskUpdate(13528, 0, 3, 0, RewardBody(7, 0, 2).data(), 56);
    ASSERT_EQ(1u, Balls().size());
    EXPECT_EQ(5, Balls()[0]->m_nType);
    m_list.OnRewardTaskUpdate(13528, 1, 3, 0, RewardBody(7, 0, 1).data(), 56);  // p1 1: no ball
    EXPECT_EQ(1u, Balls().size());

    m_list.AddRecord(7, 6, 0);  // a sort record of the same id stays
    m_list.OnRewardTaskUpdate(13528, 2, 0, 0, RewardBody(7, 0, 3).data(), 56);
    ASSERT_EQ(1u, m_list.GetRecords().size());
    EXPECT_EQ(6, m_list.GetRecords()[0].nGroup);
}

// A body shorter than its record is read as far as it goes; the rest keeps the reset values.
TEST_F(TaskListTest, ShortBodiesAreReadAsFarAsTheyGo)
{
    std::vector<uint8_t> body = RewardBody(9, 0, 1);
    body.resize(4);
    m_list.OnRewardTaskUpdate(13528, 0, 0, 0, body.data(), static_cast<int>(body.size()));
    ASSERT_NE(nullptr, m_list.FindTask(9));
    EXPECT_EQ(-1, m_list.FindTask(9)->update.nValue10);
    std::vector<uint8_t> sort = SortBody(11, 1);
    sort.resize(6);
    m_list.OnSortTaskUpdate(13569, 0, 0, 0, sort.data(), static_cast<int>(sort.size()));
    EXPECT_NE(nullptr, m_list.FindTask(11));
    m_list.OnTaskRemoved(13529, 0, 0, 0, body.data(), 4);
    m_list.RemoveSortTask(13568, 0, 0, 0, body.data(), 2);
    EXPECT_EQ(2u, m_list.GetRecords().size());
}

// Sort statuses 0 and 1 are kept, 2 becomes 3 (a new record stays, an existing one is
// removed with ball 26767), others -1; notice 13568 removes the sort record.
TEST_F(TaskListTest, SortTaskStatuses)
{
    const struct
    {
        int status;
        int stored;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {5, -1}, {-3, -1}};
    for (const auto& c : cases)
    {
        CNUITaskList list;
        list.OnSortTaskUpdate(13569, 0, 0, 0, SortBody(20, c.status).data(), 28);
        ASSERT_NE(nullptr, list.FindTask(20)) << c.status;
        EXPECT_EQ(c.stored, list.FindTask(20)->update.nValue10) << c.status;
        EXPECT_EQ(6, list.FindTask(20)->nGroup);
        EXPECT_EQ(7, list.FindTask(20)->update.nValue6);
    }
    m_list.OnSortTaskUpdate(13569, 0, 0, 0, SortBody(20, 1).data(), 28);
    m_list.OnSortTaskUpdate(13569, 0, 0, 0, SortBody(20, 1).data(), 28);
    EXPECT_EQ(20, m_cue.GetTrackedID());
    m_list.OnSortTaskUpdate(13569, 0, 0, 0, SortBody(20, 2).data(), 28);
    EXPECT_EQ(nullptr, m_list.FindTask(20));
    EXPECT_EQ(-1, m_cue.GetTrackedID());
    ASSERT_EQ(1u, Balls().size());
    EXPECT_EQ(hudtest::TextOf(26767), Balls()[0]->m_strText.GetString());

    m_list.OnSortTaskUpdate(13569, 0, 0, 0, SortBody(21, 0).data(), 28);
    m_list.RemoveSortTask(13568, 0, 0, 0, TaskListWords({21}).data(), 4);
    EXPECT_TRUE(m_list.GetRecords().empty());
}

// The ranking count takes the entries among the first ten with a place above 0; entries the
// body does not hold stay at their defaults.
TEST_F(TaskListTest, RankingCountsPlacedEntries)
{
    std::vector<uint8_t> body(12 * sizeof(STaskRankEntry));
    for (int i = 0; i < 12; ++i)
    {
        STaskRankEntry entry;
        entry.nPlace = i == 3 ? 0 : i + 1;
        std::memcpy(body.data() + i * sizeof entry, &entry, sizeof entry);
    }
    m_list.SetTaskTargets(12, 0, 0, body.data(), static_cast<int>(body.size()));
    EXPECT_EQ(9, m_list.GetRankCount());
    m_list.SetTaskTargets(3, 0, 0, body.data(), static_cast<int>(body.size()));
    EXPECT_EQ(3, m_list.GetRankCount());
    m_list.SetTaskTargets(5, 0, 0, body.data(), static_cast<int>(2 * sizeof(STaskRankEntry) + 7));
    EXPECT_EQ(2, m_list.GetRankCount());
    EXPECT_EQ(-1, m_list.GetRankEntries()[4].nPlace);
}

// Leaving writes "Task<id>" = 2 for untracked tasks only; the tracking notice reads them back
// (2 turns tracking off, other values change nothing) unless a record has over 16 values.
TEST_F(TaskListTest, TrackingSwitchesPerUser)
{
    UseBaseFolder();
    CNUIShellDlg shell;
    shell.SetAccountName(u"tester");
    CCameraSaveIni ini;
    CCameraSaveIni* const savedIni = g_pCameraSaveIni;
    g_pCameraSaveIni = &ini;
    CPlayerData data;
    data.GetTaskList().resize(2);
    data.GetTaskList()[0].dwTaskID = 3;
    data.GetTaskList()[0].nFlag = 0;
    data.GetTaskList()[1].dwTaskID = 4;
    m_list.AddRecord(30, 2, 0);
    m_list.AddRecord(31, 2, 0);
    const_cast<STaskListRecord&>(m_list.GetRecords()[0]).nTrack = 0;
    m_list.SaveTrackSwitches();
    ASSERT_TRUE(ini.IsOpen());
    EXPECT_EQ(2, ini.LoadProfileInt("TaskRadarPosTips", "Task3", 0));
    EXPECT_EQ(0, ini.LoadProfileInt("TaskRadarPosTips", "Task4", 0));
    EXPECT_EQ(2, ini.LoadProfileInt("TaskRewardRadarPosTips", "Task30", 0));
    EXPECT_EQ(0, ini.LoadProfileInt("TaskRewardRadarPosTips", "Task31", 0));

    ini.SaveProfileInt("TaskRewardRadarPosTips", "Task31", 2);
    ini.SaveProfileInt("TaskRadarPosTips", "Task4", 1);
    // A record with 17 values stops the notice before the switches are read.
    const std::vector<uint8_t> tooMany = TaskListWords({1, 31, 0, 0, 0, 0, 0, 17, 0});
    m_list.OnTaskTrackNotice(13364, 1, 0, 0, tooMany.data(), static_cast<int>(tooMany.size()));
    EXPECT_EQ(1, m_list.FindTask(31)->nTrack);
    const std::vector<uint8_t> good = TaskListWords({1, 31, 0, 0, 0, 0, 0, 1, 0, 5});
    m_list.OnTaskTrackNotice(13364, 2000, 1, 0, good.data(), static_cast<int>(good.size()));
    EXPECT_EQ(1, m_list.FindTask(31)->nTrack);  // p2 non-zero: no reload
    m_list.OnTaskTrackNotice(13364, 1, 0, 0, good.data(), static_cast<int>(good.size()));
    EXPECT_EQ(0, m_list.FindTask(31)->nTrack);
    EXPECT_EQ(1, data.GetTaskList()[1].nFlag);  // value 1 changes nothing
    g_pCameraSaveIni = savedIni;
}

// Tab cycles 0 -> 1 -> 2 -> 0 once built; a ball link opens the list at its tab.
TEST_F(TaskListTest, TabsAndLinks)
{
    m_list.KeyDown(9, 0, 0, 0);
    EXPECT_EQ(0, m_list.GetTab());  // not built
    const int32_t words[3] = {20, 2, 6};
    char16_t link[6];
    std::memcpy(link, words, sizeof words);
    m_list.ShowTaskFromLink(link, 6);
    EXPECT_EQ(20, m_list.GetSelectedRecordID());
    EXPECT_EQ(6, m_list.GetSelectedRecordGroup());
}
// Abandon asks with box 26757 (box id = the task id) and sends 4382 for a reward record,
// 4362 for a sort record; the request sends 4381 with the id and shows 34701.
TEST_F(TaskListTest, AbandonAndRequestSendTheTaskID)
{
    LoadTexts({26757, 55}, {{34701, u"asked &001 &002"}});
    const int savedMode = g_SysGobals.nRunMode;
    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    clienttest::RoomStates states;
    states.Enter(MODULE_GAME);
    hudtest::DrainSysMessages();
    CUIMessageBoxDlg boxes;
    ScopedTableLoad<CRewardTaskTable> reward(g_RewardTaskTable, RewardRows());
    m_list.OnRewardTaskUpdate(13528, 0, 0, 0, RewardBody(7, 2, 0).data(), 56);
    m_list.AddRecord(20, 6, 0);
    const auto sentIds = []
    {
        std::vector<std::pair<int, int32_t>> out;
        for (const hudtest::SSentMsg& m : hudtest::DrainSysMessages())
        {
            int32_t id = -1;
            if (m.body.size() == 4) std::memcpy(&id, m.body.data(), 4);
            out.emplace_back(m.id, id);
        }
        return out;
    };
    m_list.ShowTaskFromLink(nullptr, 0);  // builds and opens the list: 4573 is queued once
    EXPECT_EQ(1, m_list.IsShown());
    m_list.SelectRecord(7, 2);
    m_list.OnChildClick(68);
    EXPECT_EQ((std::vector<std::pair<int, int32_t>>{{4573, -1}, {4381, 7}}), sentIds());
    ASSERT_EQ(1u, Balls().size());
    EXPECT_EQ(std::u16string(u"asked T55 3"), Balls()[0]->m_strText.GetString());

    const struct
    {
        int id;
        int group;
        int message;
    } cases[] = {{7, 2, 4382}, {20, 6, 4362}};
    for (const auto& c : cases)
    {
        CUICtrlMessageBox box;
        box.SetData(static_cast<uintptr_t>(c.id));
        m_list.SelectRecord(c.id, c.group);
        m_list.OnChildClick(67);
        EXPECT_EQ(2, m_list.GetTab());
        m_list.OnMessageBoxOK(&box);
    }
    EXPECT_EQ((std::vector<std::pair<int, int32_t>>{{4382, 7}, {4362, 20}}), sentIds());
    g_SysGobals.nRunMode = savedMode;
}

// Twelve current tasks fill ten rows and scroll by two; the first task is selected at once and
// described; a click past the entries hides the tracking box, a click on a task shows it, and
// the box switches the task's tracking in the player data; the finished tab shows the dates.
TEST_F(TaskListTest, RowsSelectionAndTrackingBox)
{
    LoadTexts({1966, 1967, 1970, 7009, 7010, 15988, 15989, 15990, 15991, 301, 302, 303},
              {{401, u"go &<0014Gate(-1,30,40)&> $$1"}});
    CUIHyperlinkMng links;
    auto layouts = hudtest::LoadTaskListLayout(m_dir.File("UIResource.dat"));
    CPlayerData data;
    for (int i = 0; i < 12; ++i)
    {
        STaskUnit t;
        t.dwTaskID = static_cast<DWORD>(100 + i);
        t.dwNameID = 301 + static_cast<DWORD>(i % 3);
        t.nValue = 401;
        data.GetTaskList().push_back(t);
    }
    STaskUnit done;
    done.dwTaskID = 200;
    done.dwNameID = 303;
    done.nDone = 1;
    done.nTaskValue[0] = static_cast<int32_t>((2024u << 16) | (3u << 8) | 9u);
    done.nTaskValue[1] = static_cast<int32_t>((2025u << 16) | (12u << 8) | 31u);
    data.GetTaskList().push_back(done);
    ASSERT_EQ(1, m_list.Create());
    EXPECT_EQ(hudtest::TextOf(1966), m_list.GetCheckBox(65).GetTootips().GetString());
    m_list.RefreshList(0, -1);
    m_list.ShowWindow(1);
    const auto row = [&](int i) { return std::u16string(m_list.GetLabel(45 + i).GetLabelString().GetString()); };
    EXPECT_EQ(2, m_list.GetScrollBar(62).GetMaxVal());
    EXPECT_EQ(hudtest::TextOf(301), row(0));
    EXPECT_EQ(hudtest::TextOf(302), row(1));
    EXPECT_EQ(CNUITaskList::kSelectedColor, m_list.GetLabel(45).GetTextColor());
    EXPECT_EQ(CNUITaskList::kNormalColor, m_list.GetLabel(46).GetTextColor());
    EXPECT_EQ(100, m_list.GetSelectedCurrentID());
    ASSERT_EQ(1, m_list.GetListBox(55).GetCount());
    // The position tag became a type-7 link on the current scene and the block's one position.
    const std::u16string described = m_list.GetListBox(55).GetString(0);
    EXPECT_EQ(0u, described.find(u"go &<"));
    EXPECT_NE(std::u16string::npos, described.find(u"Gate( 30 , 40 )&> $1"));
    EXPECT_EQ(1, m_list.GetPositionBlock().nCount);
    EXPECT_EQ(100, m_list.GetPositionBlock().nTaskID);
    EXPECT_FLOAT_EQ(40.0f, m_list.GetPositionBlock().fY[0]);
    EXPECT_EQ(1, links.GetUsedNumb());
    EXPECT_EQ(1, data.GetTaskList()[0].nReserve2);  // has positions
    // Clicking the link with no radar to know its map says so with ball 1970.
    const uint32_t linkId = static_cast<uint32_t>(std::stoi(std::string(described.begin() + 5, described.begin() + 9)));
    EXPECT_EQ(7, links.GetHyperlinkType(linkId));
    m_list.OnPositionLink(linkId);
    ASSERT_EQ(1u, Balls().size());
    EXPECT_EQ(hudtest::TextOf(1970), Balls()[0]->m_strText.GetString());
    m_list.OnPositionLink(linkId + 1);  // not a link
    EXPECT_EQ(1u, Balls().size());

    m_list.MouseOn(50, 150, -1);  // a wheel step down over the rows
    EXPECT_EQ(1, m_list.GetScrollBar(62).GetPos());
    EXPECT_EQ(hudtest::TextOf(302), row(0));
    m_list.MouseOn(200, 150, -1);  // outside the rows
    EXPECT_EQ(1, m_list.GetScrollBar(62).GetPos());

    m_list.OnChildClick(47);  // entry 3
    EXPECT_EQ(103, m_list.GetSelectedCurrentID());
    EXPECT_EQ(1, m_list.GetCheckBox(65).IsRender());
    m_list.GetCheckBox(65).SetState(0);
    m_list.OnChildClick(65);
    EXPECT_EQ(0, data.GetTaskList()[3].nFlag);
    EXPECT_EQ(hudtest::TextOf(1966), m_list.GetCheckBox(65).GetTootips().GetString());
    m_list.GetCheckBox(65).SetState(1);
    m_list.OnChildClick(65);
    EXPECT_EQ(1, data.GetTaskList()[3].nFlag);
    EXPECT_EQ(hudtest::TextOf(1967), m_list.GetCheckBox(65).GetTootips().GetString());

    m_list.SetTab(1);
    EXPECT_EQ(hudtest::TextOf(15988), m_list.GetLabel(56).GetLabelString().GetString());
    EXPECT_EQ(hudtest::TextOf(303), row(0));
    EXPECT_EQ(u"", row(1));
    EXPECT_EQ(CNUITaskList::kSelectedColor, m_list.GetLabel(45).GetTextColor());
    EXPECT_EQ(200, m_list.GetSelectedFinishedID());
    ASSERT_GE(m_list.GetListBox(55).GetCount(), 3);
    EXPECT_EQ(hudtest::TextOf(15990) + u"2024-03-09", m_list.GetListBox(55).GetString(1));
    EXPECT_EQ(hudtest::TextOf(15991) + u"2025-12-31", m_list.GetListBox(55).GetString(2));
    m_list.OnChildClick(46);  // past the entries
    EXPECT_EQ(0, m_list.GetCheckBox(65).IsRender());

    m_list.SetTab(3);
    EXPECT_EQ(1, m_list.GetLabel(70).IsRender());
    EXPECT_EQ(0, m_list.GetLabel(45).IsRender());
    m_list.SetTab(0);
    EXPECT_EQ(0, m_list.GetLabel(70).IsRender());

    // Leaving the game forgets the tasks and every selection.
    m_list.SetTab(1);
    m_list.ClealLogicData();
    EXPECT_EQ(0, m_list.GetTab());
    EXPECT_TRUE(m_list.GetCurrentTasks().empty());
    EXPECT_TRUE(m_list.GetFinishedTasks().empty());
    EXPECT_EQ(-1, m_list.GetSelectedCurrentID());
    EXPECT_EQ(-1, m_list.GetSelectedFinishedID());
    EXPECT_EQ(0, m_list.GetScrollBar(62).GetMaxVal());
    EXPECT_EQ(1, m_list.GetRadioButton(63).IsSelect());
}

// A reward record's description: limits, its text with position links on status 2, the needs
// with monster names, the status line, the clamped time, the progress and the ring lines; the
// tracked record's positions reach the radar. Status 3 adds the request button.
TEST_F(TaskListTest, RecordDescriptionSections)
{
    LoadTexts({1879, 1881, 1882, 1883, 1966, 1967, 1973, 1976, 1977, 1978, 5213, 18766, 32734, 32735, 33004, 33005},
              {{1880, u"limit &001"},
               {1884, u"kill &001 &002"},
               {33002, u"got &002 of &003 &001"},
               {32733, u"ring &001"},
               {77, u"Wolf"},
               {60, u"at &<0014Gate(5,1,2)&>"}});
    CUIHyperlinkMng links;
    CNUIRadar radar;
    auto layouts = hudtest::LoadTaskListLayout(m_dir.File("UIResource.dat"));
    ScopedTableLoad<CRewardTaskTable> reward(g_RewardTaskTable, TableRow(g_RewardTaskTable.GetMaxCol(), {{0, "7"},
                                                                                                         {1, "10"},
                                                                                                         {2, "1"},
                                                                                                         {3, "0.5"},
                                                                                                         {4, "0.1"},
                                                                                                         {5, "55"},
                                                                                                         {6, "60"},
                                                                                                         {7, "2"},
                                                                                                         {8, "100"},
                                                                                                         {9, "4"},
                                                                                                         {10, "3"},
                                                                                                         {12, "3"}}));
    ScopedTableLoad<CNpcTable> npc(g_NpcTable, TableRow(g_NpcTable.GetMaxCol(), {{0, "3"}, {2, "77"}}));
    ASSERT_EQ(1, m_list.Create());
    SSTOCRewardTaskUpdate update;
    update.nTaskID = 7;
    update.nValue1 = 1;    // may be abandoned
    update.nValue2 = 2;    // level
    update.nValue3 = 500;  // time value, above the scaled limit 120
    update.nValue6 = 4;
    update.nValue10 = 2;
    update.nValue13 = 1;  // ring progress
    m_list.OnRewardTaskUpdate(13528, 0, 0, 0, &update, sizeof update);
    m_list.OnRewardTaskUpdate(13528, 0, 0, 0, &update, sizeof update);  // tracked now
    const STaskListRecord* record = m_list.FindTask(7);
    ASSERT_NE(nullptr, record);
    m_list.DescribeRecord(*record);
    ASSERT_EQ(1, m_list.GetListBox(55).GetCount());
    const std::u16string text = m_list.GetListBox(55).GetString(0);
    const auto heading = [](uint32_t id) { return u"&2142188019" + hudtest::TextOf(id) + u"&199"; };
    for (const std::u16string& part :
         {heading(1879) + u"\nlimit 2\n" + hudtest::TextOf(1881) + u"4\n\n" + heading(1973) + u"\nat &<",
          u"Gate( 1 , 2 )&>\n\n" + heading(1882) + u"\n" + hudtest::TextOf(1883) + u"\nkill 6 Wolf\n\n" +
              heading(1976) + u"\n" + hudtest::TextOf(1978) + u"120" + hudtest::TextOf(18766) + u"\ngot 4 of 6 Wolf",
          u"\n\n" + heading(33004) + hudtest::TextOf(33005) + u"\nring 1" + hudtest::TextOf(5213) +
              hudtest::TextOf(32734) + u"\nring 2" + hudtest::TextOf(5213) + hudtest::TextOf(32735)})
        EXPECT_NE(std::u16string::npos, text.find(part)) << std::string(part.begin(), part.end());
    EXPECT_EQ(1, m_list.GetButton(66).IsRender());
    EXPECT_EQ(0, m_list.GetButton(68).IsRender());
    EXPECT_EQ(1, m_list.GetCheckBox(65).IsRender());
    EXPECT_EQ(1, m_list.FindTask(7)->nHasPositions);
    ASSERT_EQ(1u, radar.GetMapView().taskMarks.size());
    EXPECT_EQ(5u, radar.GetMapView().taskMarks[0].sceneId);
    EXPECT_EQ(55, radar.GetMapView().taskMarks[0].textId);

    // Tracking scans the row's text again for the radar; an unknown record sends nothing.
    radar.ClearTaskMarks();
    m_list.ShowTaskPositions(7, 2);
    ASSERT_EQ(1u, radar.GetMapView().taskMarks.size());
    EXPECT_FLOAT_EQ(2.0f, radar.GetMapView().taskMarks[0].y);
    radar.ClearTaskMarks();
    m_list.ShowTaskPositions(7, 3);  // no such record
    EXPECT_TRUE(radar.GetMapView().taskMarks.empty());

    update.nValue10 = 3;
    update.nValue1 = 0;
    m_list.OnRewardTaskUpdate(13528, 0, 0, 0, &update, sizeof update);
    STaskListRecord shown = *m_list.FindTask(7);
    shown.update.nValue10 = 3;
    m_list.DescribeRecord(shown);
    EXPECT_EQ(1, m_list.GetButton(68).IsRender());
    EXPECT_EQ(0, m_list.GetButton(66).IsRender());
    EXPECT_EQ(0, m_list.GetCheckBox(65).IsRender());  // the text with positions shows on status 2 only
}

// Every 120 game-clock seconds the reminder blinks button 29 while current tasks exist, and
// buttons 28 and 25 by the player data's reminder flags.
TEST_F(TaskListTest, ReminderBlinksEveryTwoMinutes)
{
    plat::TestClock frozen;
    CGameClock clock;
    if (CGameClock::GetClock() != &clock) GTEST_SKIP() << "another game clock is running";
    clock.StartAppClock(1);
    clock.Run();
    CNUITaskList list;  // takes the reminder time from the clock
    CPlayerData data;
    CNUIQuickBar bar;
    data.SetRemindFlag(1, 1);
    STaskUnit t;
    t.dwTaskID = 5;
    data.GetTaskList().push_back(t);
    ASSERT_EQ(1, list.Create());
    list.RefreshList(0, -1);
    const float start = clock.GetAppTime();
    frozen.Advance(119000);
    clock.Run();
    list.uicore_task();
    EXPECT_EQ(0, bar.IsButtonBlinking(29)) << start << " " << clock.GetAppTime();
    frozen.Advance(1100);  // past the two minutes, clear of the rounding of the clock's seconds
    clock.Run();
    list.uicore_task();
    EXPECT_EQ(1, bar.IsButtonBlinking(29));
    EXPECT_EQ(0, bar.IsButtonBlinking(28));
    EXPECT_EQ(1, bar.IsButtonBlinking(25));
}
}  // namespace
