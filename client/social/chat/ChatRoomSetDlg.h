#pragma once
// CChatRoomSetDlg: the settings of the player's own chat room (layout "ChatRoomSetDlg"):
// name, password typed twice, maximum members and notice; or dissolving the room at once.

#include <cstdint>

#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CChatRoomSetDlg : public CUIWndDialog, public ctrlEditBoxEvent
{
public:
    static constexpr DWORD kOK = 27, kCancel = 28, kClose = 7, kDissolve = 29;
    static constexpr DWORD kName = 30, kPassword = 19, kPasswordAgain = 20, kMaxMembers = 21, kNotice = 22;

    CChatRoomSetDlg() = default;
    CChatRoomSetDlg(const CChatRoomSetDlg&) = delete;
    CChatRoomSetDlg& operator=(const CChatRoomSetDlg&) = delete;

    int Create();
    void ClearData();
    int IsShown() const { return m_bShown; }
    uint32_t GetEditedRoom() const { return m_dwRoom; }
    void ShowWindow(int show) override;
    void ShowSoftKeyboard();
    void LockControls(int lock);
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(DWORD id);

private:
    int m_bShown = 0;
    int m_bCreated = 0;
    uint32_t m_dwRoom = 0xFFFFFFFFu;
};
