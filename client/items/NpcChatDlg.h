#pragma once
// CNpcChatDlg: the NPC chat dialog. Only its creation is here yet: one dialog, made the first
// time it is asked for.

#include <memory>

class CNpcChatDlg
{
public:
    static CNpcChatDlg* GetNpcChatDlg() { return Slot().get(); }
    static CNpcChatDlg* Create()
    {
        if (!Slot()) Slot().reset(new CNpcChatDlg());
        return Slot().get();
    }
    static void Destroy() { Slot().reset(); }

private:
    CNpcChatDlg() = default;
    static std::unique_ptr<CNpcChatDlg>& Slot()
    {
        static std::unique_ptr<CNpcChatDlg> dlg;
        return dlg;
    }
};
