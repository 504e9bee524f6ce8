#pragma once
// CNUITaskList: the task list. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include <vector>

#include "client/common/DlgCallLog.h"

class CNUITaskList : public TDlgSingleton<CNUITaskList>
{
public:
    void SetTaskTargets(int p1, int p2, int p3, const void* data) { Record("SetTaskTargets", p1, p2, p3, data); }
    void OnSortTaskUpdate(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnSortTaskUpdate", id, p1, p2, p3, data);
    }
    void RemoveSortTask(int id, int p1, int p2, int p3, const void* data)
    {
        Record("RemoveSortTask", id, p1, p2, p3, data);
    }
    void OnTaskRemoved(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnTaskRemoved", id, p1, p2, p3, data);
    }
    void OnRewardTaskUpdate(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnRewardTaskUpdate", id, p1, p2, p3, data);
    }
    void OnTaskTrackNotice(int id, int p1, int p2, int p3, const void* data)
    {
        Record("OnTaskTrackNotice", id, p1, p2, p3, data);
    }
    void ShowTaskFromLink(const char16_t* link, int length) { Record("ShowTaskFromLink", link, length); }
    void RefreshList(int x, int y) { Record("RefreshList", x, y); }
    void RefreshIfShown() { Record("RefreshIfShown"); }

    // The task-list records as far as their lookups need them: task id, group and status.
    struct SRecord
    {
        int taskId = -1;
        int group = 0;
        int status = 0;
    };
    void AddRecord(int taskId, int group, int status) { m_Records.push_back({taskId, group, status}); }
    // 1 when a record has that group and that status, else 0.
    int HasRecord(int group, int status) const
    {
        for (const SRecord& r : m_Records)
            if (r.group == group && r.status == status) return 1;
        return 0;
    }

private:
    std::vector<SRecord> m_Records;
};
