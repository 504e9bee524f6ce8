#include "client/hud/ShortcutBindings.h"

#include <ctime>

#include "client/hud/NUIShellDlg.h"
#include "client/hud/NUISystemMenu.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"

namespace
{
time_t g_LastOnlineQuery = 0;

void ShortcutNothing() {}

// The key to the UI core's focus window when it is shown, else to the top window of the
// highest layer.
void ShortcutScrollKey(int a, int b, int c, int d)
{
    CUICore* core = CUICore::GetUICore();
    if (!core) return;
    CUIWndBase* focus = core->GetFocusDialog();
    if (focus && focus->IsRender())
    {
        focus->KeyDown(a, b, c, d);
        return;
    }
    if (core->GetLayerCount() < 2) return;
    if (CUIWndBase* top = core->GetLayerTopWindow()) top->KeyDown(a, b, c, d);
}

void ShortcutScrollUp()
{
    ShortcutScrollKey(1, 0, 0, 9);
}

void ShortcutScrollDown()
{
    ShortcutScrollKey(0, 0, 1, 9);
}

void ShortcutHideControlPanel()
{
    ToggleHideControlPanel();
}

void ShortcutTakeAwayMsgBall()
{
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->TakeAwayFirstMsgBall(1);
}
}  // namespace

void ShortcutEscape()
{
    if (CloseOpenDialogs(1)) return;
    if (CChecker* checker = CChecker::GetChecker(); checker && checker->GetBeSelectUnitCRID() != 0xFFFFFFFFu)
    {
        checker->SetBeSelectUnitCRID(0xFFFFFFFFu);
        return;
    }
    if (!CNUIShellDlg::GetShellDlg()) return;
    if (CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu()) menu->ShowWindow(menu->IsShown() ? 0 : 1);
}

void ShortcutHousecarlAttack()
{
    int32_t target = -1;
    if (CChecker* checker = CChecker::GetChecker())
        if (CSceneObj* unit = checker->GetLivingBeSelectedUnit())
        {
            const int type = unit->GetObjType();
            if ((type >= 1100 && type <= 1149) || unit->IsPlayerObj()) target = static_cast<int32_t>(unit->GetCRID());
        }
    SYS_Message(4557, 11, 0xFFFF, 0xFFFF, &target, sizeof(target));
}

void ShortcutOnlineQuery()
{
    const time_t now = plat::Time();
    if (now - g_LastOnlineQuery <= 2) return;
    g_LastOnlineQuery = now;
    SYS_Message(18142, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void ResetShortcutOnlineQuery()
{
    g_LastOnlineQuery = 0;
}

void BindShortcutFunctions()
{
    CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse) return;
    CMirvaneShortCut& shortcuts = mouse->GetShortCut();
    const struct
    {
        int id;
        CMirvaneShortCut::ShortCutFunc func;
    } bindings[] = {
        {76, &ShortcutNothing},          {78, &ShortcutEscape},           {84, &ShortcutNothing},
        {98, &ShortcutScrollUp},         {100, &ShortcutScrollDown},      {126, &ShortcutHideControlPanel},
        {142, &ShortcutTakeAwayMsgBall}, {146, &ShortcutHousecarlAttack}, {178, &ShortcutOnlineQuery},
    };
    for (const auto& b : bindings)
    {
        shortcuts.SetFucntionList(b.func, b.id);
        shortcuts.SetFucntionList(b.func, b.id + 1);
    }
}
