#pragma once
// CNUITaskList: the task list (layout "NUI_TASKLIST_1"): the player's current and finished
// tasks, the reward and sort task records the server sends as notices, the ranking list and
// the per-user tracking switches of the tasks' radar positions.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/records/RewardTaskRecords.h"
#include "base/records/SortTaskRecords.h"
#include "client/common/DlgCallLog.h"
#include "client/hud/tasks/TaskDescText.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

#pragma pack(push, 1)
// One reward or sort task of the list's table.
struct STaskListRecord
{
    SSTOCRewardTaskUpdate update;
    int32_t nNameID = -1;
    int32_t nChanged = 0;
    int32_t nTrack = 1;
    int32_t nHasPositions = 0;
    int32_t nGroup = 0;
    SRewardTaskTableData row;  // a sort task's row (64 bytes) followed by zeros for group 6

    STaskListRecord() { std::memset(static_cast<void*>(&row), 0, sizeof row); }
};

// One entry of the ranking list.
struct STaskRankEntry
{
    int32_t nPlace = -1;
    int32_t nStyle = -1;
    int32_t nUnused[2] = {-1, -1};
    int32_t nScore = 0;
    char16_t szName[20] = {};
};
#pragma pack(pop)
static_assert(sizeof(SSTOCRewardTaskUpdate) == 56);
static_assert(sizeof(STaskListRecord) == 216);
static_assert(offsetof(STaskListRecord, nGroup) == 72 && offsetof(STaskListRecord, row) == 76);
static_assert(sizeof(STaskRankEntry) == 60);
static_assert(offsetof(STaskRankEntry, nScore) == 16 && offsetof(STaskRankEntry, szName) == 20);

// The group of a task: 1 ordinary, 2-5 reward tasks (types 10-13), 6 sort tasks, else 0.
int GetTaskGroup(int taskId);
// Scales a reward-task row in place by the task level (when the row scales).
void ApplyTaskLevel(SRewardTaskTableData& row, int level);
// The player data's task with that id; null without one.
STaskUnit* FindPlayerTask(int taskId);

class CNUITaskList : public TDlgSingleton<CNUITaskList, CUIWndDialog, EDlgInstance::Latest>,
                     public ctrlMessageBoxEvent,
                     public ctrlScrollBarEvent,
                     public ctrlListBoxEvent,
                     public CUICoreTask
{
public:
    static constexpr int kRows = 10;
    static constexpr DWORD kFirstRow = 45, kFirstSeparator = 36, kDescription = 55, kHeadingA = 56, kHeadingB = 57,
                           kScroll = 62, kTrackBox = 65, kAbandon = 66, kRequest = 68, kFirstRollLabel = 70;
    static constexpr DWORD kNormalColor = 0xFFE7CD7Eu, kSelectedColor = 0xFF00FFFFu, kGreyColor = 0xFFA7A7A7u;
    static constexpr int kMaxTrackRecords = 1024;
    static constexpr int kMaxTrackParams = 16;

    static constexpr float kRemindSeconds = 120.0f;

    CNUITaskList();
    ~CNUITaskList() override;
    CNUITaskList(const CNUITaskList&) = delete;
    CNUITaskList& operator=(const CNUITaskList&) = delete;

    int Create();
    int IsShown() const { return m_bShown; }
    void ShowWindow(int show) override;
    // On leaving the game: no selection, tab 0, the task arrays and records emptied, the radar's
    // task marks and the reward-task window's data cleared.
    void ClealLogicData() override;
    using CUIWndDialog::KeyDown;
    void KeyDown(int a, int b, int c, int d) override;
    int GetTab() const { return m_nTab; }
    void SetTab(int tab);
    void Click(DWORD button, LONG x, LONG y) override;
    // Radios 63, 64, 67, 69 pick the tab; 66 asks to abandon the selection; 68 asks the
    // server for the selected record's next step.
    void OnChildClick(int id);
    // The abandon question answered: the box id is the task id.
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void SelectCurrentTask(int taskId) { m_nSelCurrentID = taskId; }
    void SelectRecord(int taskId, int group)
    {
        m_nSelRecordID = taskId;
        m_nSelRecordGroup = group;
    }

    // --- notices (body and its length in bytes)
    void OnRewardTaskUpdate(int id, int p1, int p2, int p3, const void* data, int length);
    void OnSortTaskUpdate(int id, int p1, int p2, int p3, const void* data, int length);
    void RemoveSortTask(int id, int p1, int p2, int p3, const void* data, int length);
    void OnTaskRemoved(int id, int p1, int p2, int p3, const void* data, int length);
    void SetTaskTargets(int p1, int p2, int p3, const void* data, int length);
    void OnTaskTrackNotice(int id, int p1, int p2, int p3, const void* data, int length);
    void RefreshIfShown();

    // Opens the list for a ball link: (task id, tab, group).
    void ShowTaskFromLink(const char16_t* link, int length);
    // Rebuilds the current and finished tasks from the player data.
    void RefreshList(int mode, int index);
    // Redraws the rows of the current tab.
    void RefreshRows();
    // Selects the entry of the current tab's data and describes it.
    void SelectEntry(int entry);
    // The description lines of a task or a record in the list box.
    void DescribeTask(const STaskUnit& task);
    void DescribeRecord(const STaskListRecord& record);
    void ChanageScrollBar() override { RefreshRows(); }
    void MouseOut() override { CUIWndDialog::MouseOut(); }
    void MouseOn() override {}
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    // A link clicked in the description: a position link highlights its radar mark and walks
    // the player there.
    void ClickListBox() override;
    // Every 120 game-clock seconds: buttons 29 (current tasks), 28 and 25 (the player data's
    // reminder flags) blink for 500 frames when they do not blink already.
    void uicore_task() override;
    void OnPositionLink(uint32_t linkId);
    int GetRedrawCount() const { return m_nRedraws; }
    int GetSelectedCurrentID() const { return m_nSelCurrentID; }
    int GetSelectedFinishedID() const { return m_nSelFinishedID; }
    const std::vector<STaskUnit>& GetFinishedTasks() const { return m_FinishedTasks; }
    const STaskPositionBlock& GetPositionBlock() const { return m_PositionBlock; }
    // Puts a task's positions on the radar (none are known yet without its description).
    void ShowTaskPositions(int taskId, int group);

    // --- lookups
    STaskListRecord* FindTask(int taskId);
    STaskListRecord* FindTaskByType(int group);
    int FindRecordIndex(int taskId, int group) const;
    int HasRecord(int group, int status) const;
    int CheckTeamTaskLimit() const;
    int CheckTeamTasks() const;
    const std::vector<STaskListRecord>& GetRecords() const { return m_Records; }
    // Appends a record as it stands (the shell's and the teams' checks read them).
    void AddRecord(int taskId, int group, int status);
    const std::vector<STaskRankEntry>& GetRankEntries() const { return m_RankEntries; }
    int GetRankCount() const { return m_nRankCount; }
    const std::vector<STaskUnit>& GetCurrentTasks() const { return m_CurrentTasks; }
    int GetSelectedRecordID() const { return m_nSelRecordID; }
    int GetSelectedRecordGroup() const { return m_nSelRecordGroup; }

    // --- per-user tracking switches
    void SaveTrackSwitches();
    void LoadTrackSwitches();

private:
    // The number of entries of the current tab.
    int EntryCount() const;
    // Selects the entries the player data marked new (finished ones, then current ones).
    void PreselectNewEntries();
    // The records listed on tab 2 (task id and status set), in table order.
    std::vector<const STaskListRecord*> ListedRecords() const;
    void SetScrollRange(int count);
    void SetHeadings(const char16_t* a, const char16_t* b);
    void RemoveRewardRecords(int taskId);
    static void DropRadarMarks(int taskId);

    int m_bCreated = 0;
    int m_bShown = 0;
    int m_nTab = 0;
    int m_nRedraws = 0;
    int m_nSelCurrentID = -1;
    int m_nSelFinishedID = -1;
    int m_nSelRecordID = -1;
    int m_nSelRecordGroup = 0;
    std::vector<STaskUnit> m_CurrentTasks;
    std::vector<STaskUnit> m_FinishedTasks;
    std::vector<int32_t> m_CurrentIndexes;
    std::vector<STaskListRecord> m_Records;
    std::vector<STaskRankEntry> m_RankEntries;
    int m_nRankCount = 0;
    STaskPositionBlock m_PositionBlock;
    float m_fLastRemind = 0.0f;
};
