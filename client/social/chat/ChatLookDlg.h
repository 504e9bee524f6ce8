#pragma once
// CChatLookDlg: the members and the black list of the chat room the player is in (layout
// "ChatRoomListDlg"), 32 rows at a time, with a menu on a member: the owner's commands, whisper,
// block or unblock, view and applications. The lists are the room dialog's viewed room.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

class CChatLookDlg : public TDlgSingleton<CChatLookDlg, CUIWndDialog, EDlgInstance::Latest>,
                     public ctrlScrollBarEvent,
                     public ctrlMenuEvent
{
public:
    static constexpr DWORD kMembersTab = 10, kBlackTab = 11, kFirstRow = 52, kScroll = 49, kBack = 84, kClose = 6;
    static constexpr int kRows = 32;
    static constexpr DWORD kSelectedBack = 0x4C00FF80u, kHoverColor = 0xFFFF0000u, kNormalColor = 0xFFE7CD7Eu;

    CChatLookDlg() = default;
    CChatLookDlg(const CChatLookDlg&) = delete;
    CChatLookDlg& operator=(const CChatLookDlg&) = delete;

    int Create();
    void ClearData();
    void RefreshMembers();
    void RefreshMarks();
    void SelectTab(int tab);
    void LookAtRoom(uint32_t room);
    void OpenMemberMenu();

    int IsShown() const { return m_bShown; }
    int GetTab() const { return m_nTab; }
    uint32_t GetSelected() const { return m_dwSelected; }
    uint32_t GetHovered() const { return m_dwHovered; }
    CUICtrlMenu& GetMenu() { return m_Menu; }

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void KeyDown(int a, int b, int reverse, int d) override;
    using CUIWndDialog::KeyDown;
    void ShowWindow(int show) override;
    void ClickMenu(int command) override;
    void OnChildClick(DWORD button, DWORD id);

private:
    void MarkRow(CUIWndBase& row, uint32_t id);

    uint32_t m_dwSelected = 0xFFFFFFFFu;
    uint32_t m_dwSaved[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t m_dwHovered = 0xFFFFFFFFu;
    int m_nTab = 0;
    CUICtrlMenu m_Menu;
    int m_bShown = 0;
    int m_bCreated = 0;
};
