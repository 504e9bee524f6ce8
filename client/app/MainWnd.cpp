#include "client/app/MainWnd.h"

#include "brelix/MsgPool.h"
#include "client/app/GameApp.h"
#include "client/console/HotKeys.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUISystemMenu.h"
#include "client/modules/AviMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleUI.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/CursorManager.h"
#include "ui/core/MouseInput.h"
#include "vantor/Vantor.h"
#include "win32ui/cursor.h"
#include "win32ui/messages.h"

int32_t g_nLastMouseX = 0;
int32_t g_nLastMouseY = 0;

namespace
{
constexpr WORD kExitCommand = 105;

bool IsAltOrF10(WPARAM key)
{
    return key == VK_MENU || key == VK_F10;
}

// Last: the 3D library, else the default procedure.
LRESULT PassOnMainMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!Vantor_MsgProc(window, message, wParam, lParam, &result)) return result;
    return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

ATOM RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = MainWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "Mirvane";
    // The program carries no icon resources here: the class and the configuration keep none.
    VANTOR_CONFIG& cfg = g_CfgMirvane.m_VantorCfg;
    cfg.hIcon = wc.hIcon;
    cfg.dwWindowStyle = cfg.bWindowed ? kMainWindowedStyle : WS_POPUP;
    cfg.dwWindowExStyle = 0;
    return RegisterClassExA(&wc);
}

int AskExitOnClose()
{
    CNUISystemMenu* menu = CNUISystemMenu::GetSystemMenu();
    if (!CNUIShellDlg::GetShellDlg() || !menu) return 0;
    return menu->AskExitGame();
}

LRESULT MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) return 0;
    if (message == WM_KEYUP && wParam == VK_SNAPSHOT && gpGameApp) gpGameApp->RequestScreenShot();
    if (message == WM_DESTROY) PostQuitMessage(0);
    if (message == WM_CLOSE && AskExitOnClose()) return 0;

    if (gpMsgPool) gpMsgPool->PostGlobalMsg(message, static_cast<int>(wParam), static_cast<int>(lParam));

    CConsoleUI* console = CConsoleUI::GetConsoleUI();
    const auto data = static_cast<LONG>(lParam);
    switch (message)
    {
        case WM_CHAR:
            if (console) console->OnChar(window, static_cast<UINT>(wParam), data);
            break;
        case WM_SIZE:
            g_bGameMinimized = static_cast<int>(wParam & 1);
            if (gpGameApp) gpGameApp->SetSoundActive(!g_bGameMinimized);
            if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
                g_AviMng.Pause(0);
            else if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE)
                g_AviMng.Pause(1);
            break;
        case WM_PAINT:
        {
            PAINTSTRUCT paint{};
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            break;
        }
        case WM_ACTIVATEAPP:
        {
            const int active = wParam ? 1 : 0;
            g_bGameActive = 0;
            if (gpGameApp) gpGameApp->ApplyDisplayMode(active);
            g_bGameActive = active;
            if (gpGameApp) gpGameApp->SetSoundActive(active);
            if (CMouseInput* mouse = CMouseInput::GetStaticMouseInput()) mouse->CancelDraging();
            if (CChecker* checker = CChecker::GetChecker()) checker->UpdatePlayerMoveDir();
            break;
        }
        case WM_SETCURSOR:
            if (CCursorManager* cursors = CCursorManager::GetCursorManager())
                cursors->ResetCurrentCursor(static_cast<ENUM_CURSOR_ID>(cursors->GetCurrentCursorID()));
            else
                SetCursor(LOWORD(static_cast<uintptr_t>(lParam)) == HTCLIENT ? nullptr
                                                                             : LoadCursorA(nullptr, IDC_ARROW));
            return 1;
        case WM_KEYDOWN:
            HandleHotKey(static_cast<UINT>(wParam));
            if (console) console->OnKeyDown(window, static_cast<UINT>(wParam), data);
            break;
        case WM_KEYUP:
            if (console) console->OnKeyUp(static_cast<UINT>(wParam), data);
            break;
        case WM_SYSKEYDOWN:
            if (console) console->OnKeyDown(window, static_cast<UINT>(wParam), data);
            if (IsAltOrF10(wParam)) return 0;
            break;
        case WM_SYSKEYUP:
            if (console) console->OnKeyUp(static_cast<UINT>(wParam), data);
            if (IsAltOrF10(wParam)) return 0;
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) != kExitCommand) return DefWindowProcA(window, message, wParam, lParam);
            DestroyWindow(window);
            break;
        case WM_SYSCOMMAND:
        {
            const WPARAM command = wParam & 0xFFF0;
            const bool held = command == SC_SIZE || command == SC_MOVE || command == SC_MAXIMIZE ||
                              command == SC_KEYMENU || command == SC_MONITORPOWER;
            if (held && !g_CfgMirvane.m_VantorCfg.bWindowed) return 1;
            break;
        }
        case WM_MOUSEMOVE:
            g_nLastMouseX = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
            g_nLastMouseY = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
            break;
        case WM_EXITSIZEMOVE:
            return DefWindowProcA(window, message, wParam, lParam);
        default:
            if (CUICtrlEditBox::StaticMsgProc(message, wParam, lParam)) return 0;
            break;
    }
    return PassOnMainMessage(window, message, wParam, lParam);
}
