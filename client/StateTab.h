#pragma once
// CStateTab: the titles tab of the character window. Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CStateTab : public TDlgSingleton<CStateTab>
{
public:
    void SetGradeOrder(int order) { Record("SetGradeOrder", order); }
    void OnNotice(int id, int p1, int p2, int p3, const void* data) { Record("OnNotice", id, p1, p2, p3, data); }
};
