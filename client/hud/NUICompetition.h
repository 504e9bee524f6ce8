#pragma once
// CNUICompetition: the competition window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUICompetition : public TDlgSingleton<CNUICompetition>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    // Pages: 0 teams and scenes, 1 players, 2 week points.
    int GetPage() const { return m_nPage; }
    void SetPage(int page) { m_nPage = page; }
    void Refresh() { Record("Refresh"); }
    void RefreshPlayerList() { Record("RefreshPlayerList"); }
    void RefreshWeekPoints() { Record("RefreshWeekPoints"); }
    void RefreshPoints() { Record("RefreshPoints"); }
    void OnCreateRoomResult(int created) { Record("OnCreateRoomResult", created); }

private:
    int m_nPage = 0;
};
