#include "client/console/HotKeys.h"

#include <cstdio>
#include <string>

#include "base/time/GameClock.h"
#include "brelix/KBManager.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleUI.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"
#include "system/core/RunLog.h"
#include "win32/clock.h"

namespace
{
constexpr UINT kHotVkShift = 16;
constexpr UINT kHotVkControl = 17;
constexpr UINT kHotVkAlt = 18;
constexpr UINT kHotVkEscape = 27;
constexpr UINT kHotVkPageUp = 33;
constexpr UINT kHotVkPageDown = 34;
constexpr UINT kHotVkUp = 38;
constexpr UINT kHotVkDown = 40;
constexpr UINT kHotVkA = 65;
constexpr UINT kHotVkP = 80;
constexpr UINT kHotVkR = 82;
constexpr UINT kHotVkT = 84;
constexpr UINT kHotVkGrave = 192;

int g_bDeveloperConsole = 0;

bool HotKeyHeld(UINT key)
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && (mng->GetKBMng()->GetKeyState(key) & 0xF0) != 0;
}
}  // namespace

int ExecuteConsoleLine(const char16_t* line)
{
    IConsole* console = IConsole::GetConsole();
    return console && line ? console->ExecuteCommand(line) : 0;
}

void SetDeveloperConsole(int on)
{
    g_bDeveloperConsole = on ? 1 : 0;
}

int IsDeveloperConsole()
{
    return g_bDeveloperConsole;
}

int HandleConsoleKey(UINT key)
{
    CConsoleUI* ui = CConsoleUI::GetConsoleUI();
    if (!ui) return key == kHotVkGrave ? 1 : 0;
    if (key == kHotVkEscape)
    {
        if (!ui->m_bActive) return 0;
        ui->m_bActive = 0;
        return 1;
    }
    if (key == kHotVkGrave)
    {
        if (g_bDeveloperConsole && HotKeyHeld(kHotVkControl) && HotKeyHeld(kHotVkAlt))
            ui->m_bActive = ui->m_bActive ? 0 : 1;
        return 1;
    }
    if (!ui->m_bActive) return 0;
    switch (key)
    {
        case kHotVkPageUp:
            ui->MoveViewPos(2 - ui->GetBoardLines());
            break;
        case kHotVkPageDown:
            ui->MoveViewPos(ui->GetBoardLines() - 2);
            break;
        case kHotVkUp:
            if (HotKeyHeld(kHotVkControl))
                ui->MoveViewPos(-1);
            else
                ui->RecallCmd(1);
            break;
        case kHotVkDown:
            if (HotKeyHeld(kHotVkControl))
                ui->MoveViewPos(1);
            else
                ui->RecallCmd(0);
            break;
        default:
            break;
    }
    return 1;
}

void HandleHotKey(UINT key)
{
    if (HandleConsoleKey(key)) return;
    const bool ctrl = HotKeyHeld(kHotVkControl);
    if (key == kHotVkA && ctrl && HotKeyHeld(kHotVkShift) && HotKeyHeld(kHotVkP))
    {
        BOOL& shot = g_CfgMirvane.m_UI.d_AutoScreenShot;
        shot = shot == 0 ? 1 : 0;
    }
    else if (key == kHotVkR && ctrl && HotKeyHeld(kHotVkAlt))
    {
        CConsoleUI* ui = CConsoleUI::GetConsoleUI();
        const char16_t* last = ui ? ui->GetLastCmd() : nullptr;
        if (last && last[0])
        {
            // The history keeps the line as shown: the prompt, the text and the cursor mark.
            std::u16string line(last + 1);
            if (!line.empty() && line.back() == u'$') line.pop_back();
            if (!line.empty()) ExecuteConsoleLine(line.c_str());
        }
    }
    else if (key == kHotVkT && ctrl)
    {
        const CGameClock* clock = CGameClock::GetClock();
        const double appTime = clock ? clock->GetAppTime() : 0.0;
        char line[256];
        std::snprintf(line, sizeof line, "CLIENT AppTime = %f, GameTime = %f, SystemTime = %u", appTime, appTime,
                      static_cast<unsigned>(GetTickCount()));
        MirvaneSaveLog("%s", line);
    }
}
