#pragma once
// CNUICreateFaction: founding a corps (layout "CreateFactionDlg"). The player names it (edit box
// 10) and picks one of five icons (pictures 13-17); the checks of the player's corps, team, corps
// item, level and money come first, then the name's, then request 0.

#include <cstdint>
#include <string>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

class CNUICreateFaction : public TDlgSingleton<CNUICreateFaction, CUIWndDialog, EDlgInstance::Latest>,
                          public CUICoreTask,
                          public ctrlMessageBoxEvent
{
public:
    static constexpr int kName = 10, kCreate = 23, kNextIcon = 19, kPrevIcon = 20, kFirstIcon = 13, kClose = 0;

    // Builds the dialog from its layout; 0 when the layout is missing.
    int Create();
    void Render(LONG x, LONG y) override { CUIWndDialog::Render(x, y); }
    void ClealLogicData() override;
    // 1 when the player may found a corps; with `show`, a refusal shows its box.
    int CanCreateCorps(int show);
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int id);
    void SendCreate();

    uint16_t GetIconIndex() const { return m_wIcon; }
    // Showing gives the name box the keys; hiding takes them back.
    void ShowWindow(int show) override;
    int IsShown() const { return m_bShown; }

private:
    void Box(const std::u16string& text);
    void ShowIcon();

    uint16_t m_wIcon = 0;

    int m_bShown = 0;
};
