#pragma once
// CNUITaskCue: the task cue. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUITaskCue : public TDlgSingleton<CNUITaskCue>
{
public:
    void ShowTaskMsg(int id, int p1, int p2, int p3, const void* data) { Record("ShowTaskMsg", id, p1, p2, p3, data); }
    void RefreshCue(int x, int y) { Record("RefreshCue", x, y); }
    // The record the cue follows: (task id, group); forgetting clears it.
    void TrackTask(int taskId, int group)
    {
        m_nTrackedID = taskId;
        m_nTrackedGroup = group;
    }
    void ForgetTrackedTask()
    {
        m_nTrackedID = -1;
        m_nTrackedGroup = 0;
    }
    int GetTrackedID() const { return m_nTrackedID; }
    int GetTrackedGroup() const { return m_nTrackedGroup; }

private:
    int m_nTrackedID = -1;
    int m_nTrackedGroup = 0;
};
