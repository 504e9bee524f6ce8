#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/tests/support/hud_fixture.h"
#include "objects/playerdata/PlayerData.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "ui/text/UICtrlMessageBallDesc.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/cfile.h"
#include "win32/clock.h"

namespace
{
// "TaskCueDlg": frame 0, cue label 1, strip picture 2, buttons 3 and 4, title label 6.
std::unique_ptr<CUIResourceFile> LoadCueLayout(const std::string& path)
{
    kvtest::LayoutWriter w;
    const uint32_t label = w.AddClass(11);
    const uint32_t frame = w.AddClass(16, {0, 0, 0, 0, 0, 0, 0, 0});
    const uint32_t pic = w.AddClass(12, {0});
    const uint32_t button = w.AddClass(1, {0, 0, 0, 0});
    kvtest::LayoutDialog d;
    d.name = "TaskCueDlg";
    d.width = 200;
    d.height = 120;
    const uint32_t kinds[7] = {frame, label, pic, button, button, label, label};
    for (int i = 0; i < 7; ++i) d.ctrls.push_back({kinds[i], 20, 10, 0, 0, 0, 12 * i, "c" + std::to_string(i)});
    w.AddDialog(d);
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(w.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

STaskUnit CueTask(int id, int descText)
{
    STaskUnit task;
    task.dwTaskID = static_cast<DWORD>(id);
    task.dwNameID = 900;
    task.nValue = descText;
    task.nValueCount = 0;
    return task;
}

class TaskCueTest : public hudtest::HudFixture
{
protected:
    void SetUp() override
    {
        LoadTexts({900, 26760, 26765, 1972, 40}, {{100, u"intro$TASKCUEkill &001 of &002$ENDtail"},
                                                  {101, u"$TASKCUE$FLICKERhurry"},
                                                  {102, u"no cue here"},
                                                  {103, u"x$TASKCUEto the end &001"}});
        m_layouts = LoadCueLayout(m_dir.File("UIResource.dat"));
        m_savedBalls = CUIMessageBallMng::s_pMsgBallDlg;
        m_balls = std::make_unique<CUIMessageBallMng>();
        CUIMessageBallMng::s_pMsgBallDlg = m_balls.get();
        m_clock.SetTickCount(100000);
    }
    void TearDown() override
    {
        CUIMessageBallMng::s_pMsgBallDlg = m_savedBalls;
        HudFixture::TearDown();
    }
    std::vector<const CUICtrlMessageBallDesc*> Balls() const
    {
        std::vector<const CUICtrlMessageBallDesc*> out;
        for (int i = 0; const CUICtrlMessageBallDesc* b = m_balls->GetWaitBall(i); ++i) out.push_back(b);
        return out;
    }
    std::u16string Label(int id) { return m_cue.GetLabel(static_cast<DWORD>(id)).GetCaption(); }

    plat::TestClock m_clock;
    std::unique_ptr<CUIResourceFile> m_layouts;
    CUIMessageBallMng* m_savedBalls = nullptr;
    std::unique_ptr<CUIMessageBallMng> m_balls;
    CPlayerData m_data;
    CNUITaskList m_list;
    CNUITaskCue m_cue;
};

// Player tasks with a cue section come first, then records of status 1, at most 20; the
// cue is the section up to "$END" with its parameters (number, or text by the kind bit).
TEST_F(TaskCueTest, EntriesAndCueText)
{
    STaskUnit first = CueTask(1, 100);
    first.nValueCount = 2;
    first.nFirstValue = 2;  // parameter 2 is a text id
    first.nValues[0] = 5;
    first.nValues[1] = 40;
    m_data.GetTaskList().push_back(CueTask(9, 102));  // no cue section: left out
    m_data.GetTaskList().push_back(first);
    for (int i = 0; i < 19; ++i) m_data.GetTaskList().push_back(CueTask(10 + i, 103));
    m_list.AddRecord(7, 2, 1);
    m_cue.RefreshCue(0, 0);
    EXPECT_EQ(m_cue.GetEntryCount(), 20);
    EXPECT_EQ(m_cue.GetEntry(0).dwTaskID, 1u);
    EXPECT_EQ(m_cue.GetEntry(19).dwTaskID, 28u);  // the record did not fit
    EXPECT_EQ(m_cue.GetCueText(), u"kill 5 of T40");
    EXPECT_EQ(Label(1), u"kill 5 of T40");
    EXPECT_EQ(Label(6), u"T900");
    EXPECT_EQ(m_cue.IsShown(), 1);
    EXPECT_EQ(m_cue.GetChild(2)->IsRender(), 1);  // paging strip shown

    // Fewer tasks: the record of status 1 follows them; others are left out.
    m_data.GetTaskList().resize(2);
    m_list.AddRecord(8, 3, 0);
    m_cue.RefreshCue(0, 0);
    ASSERT_EQ(m_cue.GetEntryCount(), 2);
    EXPECT_EQ(m_cue.GetEntry(1).dwTaskID, 7u);
    EXPECT_EQ(m_cue.GetEntry(1).nReserve0, 2);
}

// A single entry hides the paging strip; a text without "$END" gives the rest as the cue.
TEST_F(TaskCueTest, SingleEntryHidesStripAndCueRunsToTheEnd)
{
    STaskUnit task = CueTask(3, 103);
    task.nValueCount = 1;
    task.nValues[0] = -4;
    m_data.GetTaskList().push_back(task);
    m_cue.RefreshCue(0, 0);
    ASSERT_EQ(m_cue.GetEntryCount(), 1);
    EXPECT_EQ(m_cue.GetCueText(), u"to the end -4");
    for (int id : {2, 3, 4}) EXPECT_EQ(m_cue.GetChild(id)->IsRender(), 0) << id;
}

// Buttons 3 and 4 page round; showing without entries leaves the panel hidden.
TEST_F(TaskCueTest, PagingWrapsAndEmptyPanelStaysHidden)
{
    for (int id : {1, 2, 3}) m_data.GetTaskList().push_back(CueTask(id, 101));
    m_cue.RefreshCue(0, 0);
    m_cue.OnChildClick(3);
    EXPECT_EQ(m_cue.GetShownIndex(), 2);
    m_cue.OnChildClick(4);
    EXPECT_EQ(m_cue.GetShownIndex(), 0);
    m_cue.OnChildClick(4);
    EXPECT_EQ(m_cue.GetShownIndex(), 1);

    m_data.GetTaskList().clear();
    m_cue.RefreshCue(0, 0);
    EXPECT_EQ(m_cue.IsShown(), 0);
    m_cue.ShowWindow(1);
    EXPECT_EQ(m_cue.IsShown(), 0);
}

// "$FLICKER" flashes the cue red for 1 000 ms every 590 000 ms.
TEST_F(TaskCueTest, FlickerFlashesOnceEveryInterval)
{
    m_data.GetTaskList().push_back(CueTask(1, 101));
    m_cue.RefreshCue(0, 0);
    EXPECT_EQ(m_cue.GetCueText(), u"hurry");
    EXPECT_EQ(m_cue.IsFlashEnabled(), 1);
    m_clock.Advance(589999);
    m_cue.Render(0, 0);
    EXPECT_EQ(m_cue.IsFlashing(), 0);
    m_clock.Advance(1);
    m_cue.Render(0, 0);
    EXPECT_EQ(m_cue.IsFlashing(), 1);
    m_clock.Advance(1000);
    m_cue.Render(0, 0);
    EXPECT_EQ(m_cue.IsFlashing(), 0);
    EXPECT_EQ(m_cue.GetAlpha(), 255u);
    EXPECT_EQ(m_cue.GetLabel(1).GetTextColor(), 0xFFFF0000u);
}

// More than 16 parameters: the error ball and an empty cue.
TEST_F(TaskCueTest, TooManyParametersShowTheError)
{
    STaskUnit task = CueTask(1, 101);
    task.nValueCount = 17;
    m_data.GetTaskList().push_back(task);
    m_cue.RefreshCue(0, 0);
    EXPECT_TRUE(m_cue.GetCueText().empty());
    ASSERT_EQ(Balls().size(), 1u);
    EXPECT_EQ(std::u16string(Balls()[0]->m_strText.GetString()),
              u" receive a invalid message  CNUITaskCue::GetCueString");
}

// Notice 13565: kind 0 picks the text by code, kind 1 shows 1972 as type 3, others nothing;
// each ball carries the link (task id, 2, 6).
TEST_F(TaskCueTest, SortResultBalls)
{
    const int32_t taskId = 44;
    const struct
    {
        int kind, code;
        const char16_t* text;
        int type;
    } rows[] = {{0, 0, u"T26760", 0}, {0, 9, u"T26765", 0}, {1, 0, u"T1972", 3}, {2, 0, nullptr, 0}};
    for (const auto& r : rows)
    {
        m_balls->Empty();
        m_cue.ShowTaskMsg(13565, r.kind, r.code, 0, &taskId);
        if (!r.text)
        {
            EXPECT_TRUE(Balls().empty());
            continue;
        }
        ASSERT_EQ(Balls().size(), 1u) << r.kind;
        EXPECT_EQ(std::u16string(Balls()[0]->m_strText.GetString()), r.text);
        EXPECT_EQ(Balls()[0]->m_nType, r.type);
        int32_t linked = 0;
        std::memcpy(&linked, Balls()[0]->m_strLink.GetString(), sizeof linked);
        EXPECT_EQ(linked, taskId);
    }
}

// Tracking: a new valid pair and (-1, 0) rebuild; the same pair only redraws.
TEST_F(TaskCueTest, TrackingRebuildsOnChange)
{
    m_list.AddRecord(7, 2, 1);
    m_cue.SetTrackedTask(7, 2);
    EXPECT_EQ(m_cue.GetEntryCount(), 1);
    m_list.AddRecord(8, 2, 1);
    m_cue.SetTrackedTask(7, 2);  // same pair: no rebuild
    EXPECT_EQ(m_cue.GetEntryCount(), 1);
    m_cue.ForgetTrackedTask();
    EXPECT_EQ(m_cue.GetEntryCount(), 2);
    EXPECT_EQ(m_cue.GetTrackedID(), -1);
}
}  // namespace
