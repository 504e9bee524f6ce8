#pragma once
// CNUIPeopleRewardSortDlg: the people-reward ranking window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/notices/NoticeRecords.h"

class CNUIPeopleRewardSortDlg : public TDlgSingleton<CNUIPeopleRewardSortDlg>
{
public:
    int Create() { return RecordStep("Create"); }
    void OnSortData(int id, int p1, int p2, int p3, const void* data) { Record("OnSortData", id, p1, p2, p3, data); }
    void SetRankList(const SRewardRankList& list)
    {
        Record("SetRankList", static_cast<int64_t>(list.rows.size()), list.dwValue1, list.dwValue2);
    }
};
