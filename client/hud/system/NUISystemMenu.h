#pragma once
// CNUISystemMenu: the in-game system menu (layout "SYSTMEMENU"): back to the game, options,
// credits, leaving the world for the character selection and quitting. It owns the ways out of
// a running world: the confirmed quit, the server's leave-game notice and the unloading of the
// world after going back to the character selection.

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UIWndDialog.h"

class CNUISystemMenu : public TDlgSingleton<CNUISystemMenu, CUIWndDialog, EDlgInstance::Latest>,
                       public ctrlMessageBoxEvent
{
public:
    // Pending actions besides the module states a Cancel stores.
    static constexpr int kIdle = -1;
    static constexpr int kOptionsOpened = 3;
    static constexpr int kLeaveAsked = 4;
    static constexpr int kBackToGame = 6;
    static constexpr int kCreditsOpened = 7;
    static constexpr int kQuitAsked = 8;

    CNUISystemMenu() = default;
    CNUISystemMenu(const CNUISystemMenu&) = delete;
    CNUISystemMenu& operator=(const CNUISystemMenu&) = delete;

    static CNUISystemMenu* GetSystemMenu() { return GetInstance(); }

    int Create();
    int IsShown() const { return m_bShown; }
    int GetPendingAction() const { return m_nPendingAction; }

    void Click(DWORD button, LONG x, LONG y) override;
    void HodKeyLogic() override;
    void ShowWindow(int show) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;

    // The clicked child's action (ids 10 to 14).
    void OnChildClick(int id);
    void LeaveToCharacterSelect();
    // The main window's close request in the game: one quit question at a time; 1.
    int AskExitGame();
    // Why the server ends the game (kind, reason, unused).
    void ShowLeaveGameNotice(int kind, int reason, int unused);
    void RequestQuit();
    void QuitGame();
    void UnloadGameWorld();
    // Binds a box's OK to a member function of the menu (the previous action is released).
    static void SetMsgBoxOKCallback(CUICtrlMessageBox* box, CNUISystemMenu* object, void (CNUISystemMenu::*func)());

    // The pause between the quit's send steps and of the world unload; tests replace it.
    using SleepFunc = void (*)(DWORD);
    static void SetSleepFunc(SleepFunc func) { s_pSleep = func; }

private:
    int m_nPendingAction = kIdle;
    int m_bShown = 0;
    int m_bCreated = 0;
    DWORD m_hMirrorPic[5] = {};
    static SleepFunc s_pSleep;
};
