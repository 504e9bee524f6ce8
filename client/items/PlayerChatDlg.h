#pragma once
// CPlayerChatDlg: the local player's own talk dialog; it shows talks its own way.

#include "client/items/NpcChatDlg.h"

class CPlayerChatDlg : public CNpcChatDlg
{
public:
    CPlayerChatDlg()
    {
        if (!s_pPlayerChatDlg) s_pPlayerChatDlg = this;
    }
    ~CPlayerChatDlg() override
    {
        if (s_pPlayerChatDlg == this) s_pPlayerChatDlg = nullptr;
    }
    static CPlayerChatDlg* GetInstance() { return s_pPlayerChatDlg; }

    void ShowTalk(int code, const void* talk) override
    {
        m_bShown = 1;
        Record("PlayerShowTalk", code, talk);
    }

private:
    inline static CPlayerChatDlg* s_pPlayerChatDlg = nullptr;
};
