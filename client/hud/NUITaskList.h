#pragma once
// CNUITaskList: the task list. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUITaskList : public TDlgSingleton<CNUITaskList>
{
public:
    void ShowTaskFromLink(const char16_t* link, int length) { Record("ShowTaskFromLink", link, length); }
    void RefreshList(int x, int y) { Record("RefreshList", x, y); }
    void RefreshIfShown() { Record("RefreshIfShown"); }
};
