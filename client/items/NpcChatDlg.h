#pragma once
// CNpcChatDlg: the NPC chat dialog: one dialog, made the first time it is asked for. Its
// talk display is virtual (the player talk dialog and the ranking board build on it); its
// own window is still to come: each operation keeps what it receives, in order.

#include <memory>

#include "client/common/DlgCallLog.h"
#include "system/core/SysMessage.h"

class CNpcChatDlg : public CDlgCallLog
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    static CNpcChatDlg* GetNpcChatDlg() { return Slot().get(); }
    static CNpcChatDlg* Create()
    {
        if (!Slot()) Slot().reset(new CNpcChatDlg());
        return Slot().get();
    }
    static void Destroy() { Slot().reset(); }

    void AddOption(const void* option) { Record("AddOption", option); }
    // Ends the talk: hidden, and request 4273 goes out.
    void SendEndInquiry()
    {
        m_bShown = 0;
        Record("SendEndInquiry");
        SYS_Message(4273, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    }
    void ClearAndHide()
    {
        m_bShown = 0;
        Record("ClearAndHide");
    }
    virtual void ShowTalk(int code, const void* talk)
    {
        m_bShown = 1;
        Record("ShowTalk", code, talk);
    }

protected:
    CNpcChatDlg() = default;

private:
    static std::unique_ptr<CNpcChatDlg>& Slot()
    {
        static std::unique_ptr<CNpcChatDlg> dlg;
        return dlg;
    }
};
