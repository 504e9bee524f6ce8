#include "client/hud/quickbar/NUIOpenSystem.h"

#include "client/common/ClientAccessors.h"
#include "client/common/NUIHelp.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/quickbar/OpenSystemButtons.h"
#include "client/hud/quickbar/ShortcutBindings.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUISystemMenu.h"
#include "objects/battle/Soldier.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlButton.h"
#include "vantor/Vantor.h"

int CNUIOpenSystem::InitDialog()
{
    if (m_bLaidOut) return 1;
    if (!InitUIWindow("NUI_OPEN_SYS")) return 0;
    const int screenWidth = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    LONG x = 0;
    if (const CNUIRadar* radar = CNUIRadar::GetInstance())
        x = screenWidth - static_cast<LONG>(GetWindowWidth()) - static_cast<LONG>(radar->GetWindowWidth());
    SetWindowPosition(x, 0);
    m_bLaidOut = 1;
    ShowWindow(1);
    if (CUIWndBase* recharge = GetChild(2)) recharge->DisableWindow(0);
    return 1;
}

void CNUIOpenSystem::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUIOpenSystem::OnChildClick(int child)
{
    if (!m_bLaidOut) return;
    if (child == 1)
    {
        CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu();
        if (CNUIShellDlg::GetShellDlg() && menu) menu->ShowWindow(menu->IsShown() ? 0 : 1);
        return;
    }
    if (child == 2)
    {
        CChecker* checker = CChecker::GetChecker();
        auto* player = checker ? dynamic_cast<CSoldier*>(checker->GetCurrentPlayer()) : nullptr;
        if (!player) return;
        if (player->GetBattleUnitLogic() == 8)
            ShowMessageBox(Quillet_GetStringW(63898));
        else
        {
            SYS_Message(4917, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
            ShortcutToggleRecharge();
        }
        return;
    }
    if (child == 3)
        if (CNUIHelp* help = CNUIHelp::GetHelp())
        {
            help->ShowWindow(help->IsShown() ? 0 : 1);
            if (g_pOpenSystemButtons) g_pOpenSystemButtons->SetDialogHidden(23, help->IsShown() ? 0 : 1);
        }
}
