#pragma once
// CNUIPKState: the one-button panel shown during an arena match ("CompetitionState"); its button
// asks the server to take the player back to the room list.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

class CNUIPKState : public TDlgSingleton<CNUIPKState, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr DWORD kBackButton = 0;

    CNUIPKState() = default;
    CNUIPKState(const CNUIPKState&) = delete;
    CNUIPKState& operator=(const CNUIPKState&) = delete;

    // Loads "CompetitionState"; 0 when it cannot be loaded.
    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;

    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
};
