#pragma once
// CNUIShellDlg: the in-game shell, one object for the whole run. It is a UI core task while
// the player is in the game: it keeps the account name that names the per-user files, the
// server and area names, the windows open at the last leave, and the operations the notice
// dispatcher and the dialogs call (result messages, close-all).

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICoreTask.h"

class CUIWndBase;
class CNpcTradeDlg;

class CNUIShellDlg : public TDlgSingleton<CNUIShellDlg, CUICoreTask, EDlgInstance::Latest>
{
public:
    static constexpr int kAccountNameUnits = 20;
    static constexpr int kOpenWindowSlots = 64;

    CNUIShellDlg() = default;
    ~CNUIShellDlg() override;
    CNUIShellDlg(const CNUIShellDlg&) = delete;
    CNUIShellDlg& operator=(const CNUIShellDlg&) = delete;

    static CNUIShellDlg* GetShellDlg() { return GetInstance(); }

    // Escape in the active game window closes the open dialogs.
    void uicore_task() override;

    int IsShown() const { return m_bShown; }
    void SetShown(int shown) { m_bShown = shown; }
    // Set while the game is being entered (the loading module).
    void SetEntering(int entering) { m_bEntering = entering; }
    int IsEntering() const { return m_bEntering; }

    // Entering and leaving the in-game module.
    int LoadUILayout();
    void SaveUILayoutAndClose();
    // 1 from the start of LoadUILayout to the end of SaveUILayoutAndClose.
    int IsUILayoutLoaded() const { return m_bInGame; }
    int IsCreated() const { return m_bCreated; }

    // The account name (at most 19 units; empty until set). A null name is ignored.
    const char16_t* GetUserName() const { return m_szAccountName; }
    void SetAccountName(const char16_t* name);
    // The server and area names, 8-bit as the launcher gives them, kept wide without '*'.
    // Only the first call with both texts, while either name is still empty, counts.
    void SetServerNames(const char* server, const char* area);
    const char16_t* GetServerName() const { return m_ServerName.c_str(); }
    const char16_t* GetAreaName() const { return m_AreaName.c_str(); }

    // A result code 1..11 of notices 13127..13144 as a message ball; other codes nothing.
    void ShowResultMsg(uint16_t code);
    // The text id of a result code; 0 for none.
    static uint32_t ResultMsgTextID(uint16_t code);

    // Sends an application of a kind to another player, after the checks of the team
    // invitation (kind 0) and of players of another server group (kinds 3 and 4).
    void ApplyToPlayer(unsigned id1, int id2, int kind, const char16_t* name);
    // Sends the application that waited for the player's confirmation.
    void SendPendingApply();
    // Replaces the box's OK (Cancel) callback by a call of the member on the object; a null
    // object leaves the box without one.
    void SetMsgBoxOKCallback(CUICtrlMessageBox* box, CNUIShellDlg* object, void (CNUIShellDlg::*func)());
    void SetMsgBoxCancelCallback(CUICtrlMessageBox* box, CNUIShellDlg* object, void (CNUIShellDlg::*func)());

    // The start-up requests after the world is ready, once per game entry.
    void RequestStartupPanels();

    // Shows the standing HUD again (a later entry into the game).
    void ShowHudDialogs();

    // Stores the open windows (at most 64) and closes every window.
    void BackupAndCloseWindows();
    // ClealLogicData on each window stored at the last leave.
    void ClearBackedUpWindows();
    uint32_t GetBackedUpWindowCount() const { return m_dwOpenWindowCount; }
    CUIWndBase* GetBackedUpWindow(uint32_t i) const { return i < m_dwOpenWindowCount ? m_pOpenWindows[i] : nullptr; }

    // The NPC trade window now open (the ordinary or the blacksmith one), or null.
    CNpcTradeDlg* GetCurNpcTradeWnd() const { return m_pCurNpcTradeWnd; }
    void SetCurNpcTradeWnd(CNpcTradeDlg* wnd) { m_pCurNpcTradeWnd = wnd; }

    // The shell's own message box, laid out on the first entry.
    CUICtrlMessageBox& GetMsgBox() { return m_MsgBox; }

    // Set after a request of the start-up panels in this game entry.
    int IsStartupRequested() const { return m_bStartupRequested; }

private:
    int32_t m_bCreated = 0;
    CUICtrlMessageBox m_MsgBox;
    CNpcTradeDlg* m_pCurNpcTradeWnd = nullptr;
    CUIWndBase* m_pOpenWindows[kOpenWindowSlots] = {};
    uint32_t m_dwOpenWindowCount = 0;
    char16_t m_szAccountName[kAccountNameUnits] = {};
    int32_t m_bInGame = 0;
    int32_t m_bStartupRequested = 0;
    std::u16string m_ServerName;
    std::u16string m_AreaName;
    uint32_t m_dwPendingApplyId1 = 0;
    uint32_t m_dwPendingApplyId2 = 0;
    uint32_t m_dwPendingApplyKind = 0;
    std::u16string m_PendingApplyName;
    int m_bShown = 0;
    int m_bEntering = 0;
};

// Flips the configuration's "ui_HideControlPanel" switch.
void ToggleHideControlPanel();
// Closes the open game dialogs (the system menu too when asked); 1 when it closed any.
int CloseOpenDialogs(int includeSystemMenu);
// CloseOpenDialogs, the close-all of Escape and the open-system buttons.
int CloseAllDialogs(int includeSystemMenu);
