#pragma once
// CNUISuicide: the suicide dialog ("SuicideDlg"). The action tab shows it once the player has
// confirmed; its first rendered frame sends the suicide action and hides it again.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"
#include "win32/types.h"

class CUICtrlLabel;
class CUICtrlProgressBar;

class CNUISuicide : public TDlgSingleton<CNUISuicide, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kTimeLabel = 1;
    static constexpr int kProgress = 0;
    static constexpr int kSuicideAction = 209;

    void ShowWindow(int show) override;
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void Render(LONG x, LONG y) override;

    // Builds the window once, centred in the game window; 1 when built.
    int Create();
    int IsBuilt() const { return m_bBuilt; }
    int IsShown() const { return IsRender(); }
    float GetStartTime() const { return m_fStartTime; }

private:
    int m_bBuilt = 0;
    CUICtrlLabel* m_pTimeLabel = nullptr;
    CUICtrlProgressBar* m_pProgress = nullptr;
    float m_fStartTime = 0.0f;
};

// 1 when the local player may take its own life now: a player whose player state and
// battle-unit state are both 0; 0 otherwise or without a player.
int CanSuicide();
