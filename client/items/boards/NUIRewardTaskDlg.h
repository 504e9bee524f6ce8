#pragma once
// CNUIRewardTaskDlg: the reward-task window ("PeopleRewardDlg"): tab pages of challenge and
// ring tasks (the groups of each page come with notice 13545), the task rows of the reward-task
// and sort-task tables, the selected task's description, accepting and giving up. Page 6 is the
// ranking window, which stands in this window's place. Notices 13527 and 13529 report results.

#include <cstdint>
#include <string>
#include <vector>

#include "base/records/RewardTaskRecords.h"
#include "base/records/SortTaskRecords.h"
#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlListBox;

// Scales the goal counts, the time limit, the experience and the money of a level-based task
// for the level: trunc(v x (level x factor + 1) + 0.5001); negative values of the last three
// stay.
void ScaleRewardTaskByLevel(SRewardTaskTableData& task, int level);

class CNUIRewardTaskDlg : public TDlgSingleton<CNUIRewardTaskDlg, CUIWndDialog, EDlgInstance::Latest>,
                          public ctrlListBoxEvent,
                          public ctrlMessageBoxEvent
{
public:
    static constexpr DWORD kClose = 1;
    static constexpr DWORD kAccept = 11;
    static constexpr DWORD kDescList = 14;
    static constexpr DWORD kTaskList = 15;
    static constexpr DWORD kGiveUp = 16;
    static constexpr DWORD kNoAction = 23;
    static constexpr DWORD kTabHead = 18;
    static constexpr int kRankPage = 6;

    CNUIRewardTaskDlg() = default;
    ~CNUIRewardTaskDlg() override;

    int Create();
    void ClearData();
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    void ShowWindow(int show) override { CUIWndDialog::ShowWindow(show); }
    void ClickListBox() override;
    void ChangeSelect(DWORD list, int oldRow, int newRow) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;

    void OnChildClick(DWORD id);
    void ShowPage(int page, int show);
    void ShowPageContent(int page);
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length);
    // The description of a reward task.
    void ShowTaskDesc(CUICtrlListBox& list, const SRewardTaskTableData& task);
    void ShowSortTaskDesc(CUICtrlListBox& list, const SSortTaskTableData& task, std::vector<uint32_t>* links);
    // The prize table of ranks 1 to 10 of a sort task.
    static void AppendSortPrizeTable(std::u16string& text, const SSortTaskTableData& task);
    // Whether the radar lists the object (a scene of the shown map).
    static int IsTaskInList(uint32_t key);
    // A click on a hyperlink of the description: a place link flashes its point on the radar.
    void OnPlaceLink(uint32_t link);
    const std::vector<uint32_t>& GetLinks() const { return m_Links; }

    int IsShown() const { return IsRender(); }
    int GetCurPage() const { return m_nCurPage; }
    int GetSelectedTask() const { return m_nSelectedTask; }
    int GetGroupKey(int page) const { return page >= 0 && page < 8 ? m_nKey[page] : -1; }

private:
    static DWORD TabOfPage(int page);
    static int PageOfTab(DWORD id);
    void FillTaskList(int key);
    void DescribeTask(int taskId);
    void SelectRemembered();
    void TakeRankingPosition();
    void Accept();
    void GiveUp();
    void OnResult(int p1, int p2, int p3, const uint8_t* data, int length);
    void OnTaskRemoved(int p1, const uint8_t* data, int length);

    int m_nSelectedTask = -1;
    int m_nCurPage = 0;
    int m_nRow[8] = {};
    int m_nKey[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    SRewardTaskTableData m_RewardTask;
    SSortTaskTableData m_SortTask;
    std::vector<uint32_t> m_Links;
};

// Ends the talk with the server's NPC (4273).
void SendTalkEndRequest();
