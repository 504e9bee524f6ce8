#pragma once
// CNUILookChat: the saved private lines kept for one person (layout "LookChatDlg"), one list
// item per line, with a button that deletes them. Shown only when the person has lines.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUILookChat : public TDlgSingleton<CNUILookChat, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr DWORD kClose = 0, kList = 4, kDelete = 5;

    CNUILookChat() = default;
    CNUILookChat(const CNUILookChat&) = delete;
    CNUILookChat& operator=(const CNUILookChat&) = delete;

    int Create();
    // Lists the person's saved lines and shows the window; 0 (with a message box) when none.
    int ShowChatRecord(DWORD globalRoleId);
    DWORD GetPerson() const { return m_dwPerson; }
    int IsShown() const { return m_bShown; }

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ClealLogicData() override;
    void OnChildClick(DWORD id);

private:
    DWORD m_dwPerson = 0xFFFFFFFFu;
    int m_bShown = 0;
};
