#include "client/hud/team/NUIPKState.h"

#include "client/hud/HudCaptionTexts.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"

int CNUIPKState::Create()
{
    if (!InitUIWindow("CompetitionState")) return 0;
    GetButton(kBackButton).SetTootips(CaptionText(kHudCaptionBackToRooms, u"返回房间列表"));
    return 1;
}

void CNUIPKState::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (GetActiveChildWndIndex() == static_cast<int>(kBackButton)) SYS_Message(4543, 1, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUIPKState::ShowWindow(int show)
{
    SetWindowPosition(106, 61);
    CUIWndDialog::ShowWindow(show);
}
