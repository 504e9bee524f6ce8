#pragma once
// CNUISystemMenu: the in-game system menu. Only the exit question, the quit and the unloading
// of the world after going back to character select are here yet.

#include "system/core/ModuleMng.h"

class CNUISystemMenu
{
public:
    CNUISystemMenu() { s_pSystemMenu = this; }
    ~CNUISystemMenu()
    {
        if (s_pSystemMenu == this) s_pSystemMenu = nullptr;
    }
    CNUISystemMenu(const CNUISystemMenu&) = delete;
    CNUISystemMenu& operator=(const CNUISystemMenu&) = delete;

    static CNUISystemMenu* GetSystemMenu() { return s_pSystemMenu; }

    int IsShown() const { return m_bShown; }
    void ShowWindow(int show) { m_bShown = show ? 1 : 0; }
    // Asks whether to leave the game; non-zero: the question is shown and the close waits
    // for its answer.
    int AskExitGame()
    {
        ++m_nExitAsked;
        m_bShown = 1;
        return 1;
    }
    int GetExitAskedCount() const { return m_nExitAsked; }
    // The orderly quit: the quit state when a module manager exists.
    void QuitGame()
    {
        ++m_nQuits;
        if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_QUIT);
    }
    int GetQuitCount() const { return m_nQuits; }
    void UnloadGameWorld() { ++m_nUnloads; }
    int GetUnloadCount() const { return m_nUnloads; }
    // Why the game is being left: the three words the server gave, kept for the box to come.
    void ShowLeaveGameNotice(int p1, int p2, int p3)
    {
        m_nLeaveNotice[0] = p1;
        m_nLeaveNotice[1] = p2;
        m_nLeaveNotice[2] = p3;
        ++m_nLeaveNotices;
    }
    int GetLeaveNoticeCount() const { return m_nLeaveNotices; }
    const int* GetLeaveNotice() const { return m_nLeaveNotice; }

private:
    int m_bShown = 0;
    int m_nExitAsked = 0;
    int m_nQuits = 0;
    int m_nLeaveNotices = 0;
    int m_nLeaveNotice[3] = {};
    int m_nUnloads = 0;

    inline static CNUISystemMenu* s_pSystemMenu = nullptr;
};
