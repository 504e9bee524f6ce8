#pragma once
// CNUIHuangBang: the ranking board; it takes talks like the NPC chat dialog.

#include "client/common/DlgCallLog.h"
#include "client/items/NpcChatDlg.h"

class CNUIHuangBang : public CNpcChatDlg, public CDlgCallLog
{
public:
    CNUIHuangBang() : CNpcChatDlg(SDerived{})
    {
        if (!s_pHuangBang) s_pHuangBang = this;
    }
    ~CNUIHuangBang() override
    {
        if (s_pHuangBang == this) s_pHuangBang = nullptr;
    }
    static CNUIHuangBang* GetInstance() { return s_pHuangBang; }

    using CNpcChatDlg::ShowWindow;
    int IsShown() const { return IsRender(); }
    void OnNotice(int code, const void* record) { Record("OnNotice", code, record); }

private:
    inline static CNUIHuangBang* s_pHuangBang = nullptr;
};
