#include "ui/core/MouseInput.h"

#include <cfloat>

#include "base/time/GameClock.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "ui/core/CursorManager.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "win32ui/messages.h"
#include "win32ui/pointer.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"

namespace
{
constexpr int kImeProcessKey = 229;
constexpr BYTE kKeyHeldLevel = 16;
constexpr UINT kVkPageUp = 0x21;
constexpr UINT kVkPageDown = 0x22;
constexpr UINT kVkEnd = 0x23;
constexpr UINT kVkHome = 0x24;
constexpr UINT kVkInsert = 0x2D;
constexpr UINT kVkDelete = 0x2E;

// The display frame's elapsed time; the largest float without a clock.
float DisplayElapsed()
{
    const CGameClock* clock = CGameClock::GetClock();
    return clock ? clock->GetAbsDisplayElapsedTime() : FLT_MAX;
}

bool IsKeyHeld(UINT key)
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng && mng->GetKBMng()->GetKeyState(key) >= kKeyHeldLevel;
}

HWND MainWindow()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng ? mng->GetMainWnd() : nullptr;
}

void ShowCursorOfManager(int show)
{
    if (CCursorManager* cursors = CCursorManager::GetCursorManager()) cursors->Show(show);
}

// The shortcut functions: one camera step on the mouse input when it exists.
void ShortCutRollLeft()
{
    if (CMouseInput* in = CMouseInput::GetStaticMouseInput()) in->RollLeft();
}
void ShortCutRollRight()
{
    if (CMouseInput* in = CMouseInput::GetStaticMouseInput()) in->RollRight();
}
void ShortCutRollUp()
{
    if (CMouseInput* in = CMouseInput::GetStaticMouseInput()) in->RollUp();
}
void ShortCutRollDown()
{
    if (CMouseInput* in = CMouseInput::GetStaticMouseInput()) in->RollDown();
}
void ShortCutMoveNear()
{
    if (CMouseInput* in = CMouseInput::GetStaticMouseInput()) in->MoveNear();
}
void ShortCutMoveFar()
{
    if (CMouseInput* in = CMouseInput::GetStaticMouseInput()) in->MoveFar();
}

struct SCameraShortCut
{
    const char* name;
    void (*func)();
};
constexpr SCameraShortCut kCameraShortCuts[] = {
    {"VIDICON_TURN_LEFT1", ShortCutRollLeft},   {"VIDICON_TURN_LEFT2", ShortCutRollLeft},
    {"VIDICON_TURN_RIGHT1", ShortCutRollRight}, {"VIDICON_TURN_RIGHT2", ShortCutRollRight},
    {"VIDICON_TURN_UP1", ShortCutRollUp},       {"VIDICON_TURN_UP2", ShortCutRollUp},
    {"VIDICON_TURN_DOWN1", ShortCutRollDown},   {"VIDICON_TURN_DOWN2", ShortCutRollDown},
    {"CUT_VIDICON1", ShortCutMoveNear},         {"CUT_VIDICON2", ShortCutMoveNear},
    {"EXTEND_VIDICON1", ShortCutMoveFar},       {"EXTEND_VIDICON2", ShortCutMoveFar},
};
}  // namespace

CMouseInput::CMouseInput()
{
    // No hook of its own: the UI core forwards it the messages it sees.
    Unhook();
    m_ShortCut.LoadShotCutFromIni();
    s_pMouseInput = this;
    for (const SCameraShortCut& s : kCameraShortCuts)
        m_ShortCut.SetFucntionList(s.func, CMirvaneShortCut::FindShortcut(s.name));
}

CMouseInput::~CMouseInput()
{
    if (s_pMouseInput == this) s_pMouseInput = nullptr;
}

void CMouseInput::PressCameraButton(int lParam)
{
    m_nMBDownX = static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFFu);
    m_nMBDownY = static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFFu);
    m_bMiddleButtonDown = 1;
    m_bDraging = 0;
    SetCapture(MainWindow());
}

int CMouseInput::ReceiveMsg(UINT message, int wParam, int lParam)
{
    if (g_bDemo) return 1;
    CGameEye* eye = CGameEye::s_pGameEye;
    const SConfigUI& cfg = g_CfgMirvane.m_UI;
    const CUICore* core = CUICore::GetUICore();
    const bool carried = core && core->IsPicOnMouse();
    switch (message)
    {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        {
            int key = wParam;
            if (message == WM_KEYDOWN && key == kImeProcessKey && !CUIWndBase::s_pEditBox)
            {
                key = 256;
                for (int vk = 0; vk < 256; ++vk)
                    if (GetAsyncKeyState(vk) & 0x8000)
                    {
                        key = vk;
                        break;
                    }
            }
            if (m_bOptSetting)
            {
                if (m_pfnOptCallBack) m_pfnOptCallBack(key, lParam);
            }
            else
                m_ShortCut.CheckHotKeyDown(static_cast<DWORD>(key));
            break;
        }
        case WM_RBUTTONDOWN:
        {
            const CChecker* checker = CChecker::s_pChecker;
            if (CUIWndBase::s_bIsMouseOnWnd || carried || (checker && checker->IsAbsCmd())) break;
            PressCameraButton(lParam);
            break;
        }
        case WM_MBUTTONDOWN:
            if (CUIWndBase::s_bIsMouseOnWnd || carried) break;
            PressCameraButton(lParam);
            break;
        case WM_MOUSEMOVE:
        {
            if (!eye || !m_bMiddleButtonDown) break;
            const int x = static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFFu);
            const int y = static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFFu);
            if (!m_bDraging)
            {
                if (x - m_nMBDownX > kDragThreshold || m_nMBDownX - x > kDragThreshold ||
                    y - m_nMBDownY > kDragThreshold || m_nMBDownY - y > kDragThreshold)
                {
                    m_bDraging = 1;
                    m_nMBDownX = x;
                    m_nMBDownY = y;
                }
                break;
            }
            const int dx = x - m_nMBDownX;
            const int dy = y - m_nMBDownY;
            POINT pin{m_nMBDownX, m_nMBDownY};
            if (HWND wnd = MainWindow()) ClientToScreen(wnd, &pin);
            SetCursorPos(pin.x, pin.y);
            eye->YawEx(static_cast<float>(dx) * cfg.ui_TurnSpeedYawM);
            eye->PitchEx(static_cast<float>(dy) * cfg.ui_TurnSpeedPitchM);
            ShowCursorOfManager(0);
            break;
        }
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (m_bMiddleButtonDown) CancelDraging();
            break;
        case WM_MOUSEWHEEL:
            if (CUIWndBase::s_bCanTransformView && eye)
            {
                const int delta = static_cast<int16_t>((static_cast<uint32_t>(wParam) >> 16) & 0xFFFFu);
                eye->ZoomEx(static_cast<float>(-delta) * cfg.ui_ZoomSpeedM);
            }
            break;
        default:
            break;
    }
    return 1;
}

void CMouseInput::CancelDraging()
{
    if (!m_bMiddleButtonDown) return;
    m_bDraging = 0;
    m_bMiddleButtonDown = 0;
    ShowCursorOfManager(1);
    ReleaseCapture();
}

void CMouseInput::FrameMove()
{
    if (g_bDemo || CUICore::IsConsoleOpen()) return;
    CGameEye* eye = CGameEye::s_pGameEye;
    if (!eye) return;
    const SConfigUI& cfg = g_CfgMirvane.m_UI;
    const float dt = DisplayElapsed();
    const float yaw = dt * cfg.ui_TurnSpeedYaw;
    const float pitch = dt * cfg.ui_TurnSpeedPitch;
    const float pan = dt * cfg.ui_ScrollSpeed;
    const float zoom = dt * cfg.ui_ZoomSpeed;
    if (!cfg.ui_LimitView)
    {
        if (IsKeyHeld(kVkDelete))
            eye->YawEx(-yaw);
        else if (IsKeyHeld(kVkPageDown))
            eye->YawEx(yaw);
        if (IsKeyHeld(kVkEnd))
            eye->ZoomEx(zoom);
        else if (IsKeyHeld(kVkHome))
            eye->ZoomEx(-zoom);
        if (IsKeyHeld(kVkInsert))
            eye->PitchEx(pitch);
        else if (IsKeyHeld(kVkPageUp))
            eye->PitchEx(-pitch);
    }
    if (m_bMiddleButtonDown) return;
    POINT cursor{};
    RECT desktop{};
    GetCursorPos(&cursor);
    GetWindowRect(GetDesktopWindow(), &desktop);
    if (cfg.ui_LimitView)
    {
        const float turn = dt * cfg.ui_TurnSpeedYawM * kEdgeTurnFactor;
        if (cursor.x < desktop.left + kEdgeBand)
            eye->YawEx(-turn);
        else if (cursor.x > desktop.right - kEdgeBand)
            eye->YawEx(turn);
        return;
    }
    if (cursor.x < desktop.left + kEdgeBand)
        eye->MoveRightEx(-pan);
    else if (cursor.x > desktop.right - kEdgeBand)
        eye->MoveRightEx(pan);
    if (cursor.y < desktop.top + kEdgeBand)
        eye->MoveForwardEx(pan);
    else if (cursor.y > desktop.bottom - kEdgeBand)
        eye->MoveForwardEx(-pan);
}

namespace
{
// A keyboard camera step runs with a camera and the console closed.
bool CameraStepAllowed(CGameEye*& eye)
{
    eye = CGameEye::s_pGameEye;
    return eye && !CUICore::IsConsoleOpen();
}
}  // namespace

void CMouseInput::RollLeft()
{
    CGameEye* eye = nullptr;
    if (!CameraStepAllowed(eye)) return;
    const SConfigUI& cfg = g_CfgMirvane.m_UI;
    const float dt = DisplayElapsed();
    if (cfg.ui_LimitView)
        eye->YawEx(-dt * cfg.ui_TurnSpeedYaw);
    else
        eye->MoveRightEx(-dt * cfg.ui_ScrollSpeed);
}

void CMouseInput::RollRight()
{
    CGameEye* eye = nullptr;
    if (!CameraStepAllowed(eye)) return;
    const SConfigUI& cfg = g_CfgMirvane.m_UI;
    const float dt = DisplayElapsed();
    if (cfg.ui_LimitView)
        eye->YawEx(dt * cfg.ui_TurnSpeedYaw);
    else
        eye->MoveRightEx(dt * cfg.ui_ScrollSpeed);
}

void CMouseInput::RollUp()
{
    CGameEye* eye = nullptr;
    if (!CameraStepAllowed(eye)) return;
    const SConfigUI& cfg = g_CfgMirvane.m_UI;
    const float dt = DisplayElapsed();
    if (cfg.ui_LimitView)
        eye->ZoomEx(-dt * cfg.ui_ZoomSpeed);
    else
        eye->MoveForwardEx(dt * cfg.ui_ScrollSpeed);
}

void CMouseInput::RollDown()
{
    CGameEye* eye = nullptr;
    if (!CameraStepAllowed(eye)) return;
    const SConfigUI& cfg = g_CfgMirvane.m_UI;
    const float dt = DisplayElapsed();
    if (cfg.ui_LimitView)
        eye->ZoomEx(dt * cfg.ui_ZoomSpeed);
    else
        eye->MoveForwardEx(-dt * cfg.ui_ScrollSpeed);
}

void CMouseInput::MoveNear()
{
    CGameEye* eye = nullptr;
    if (!CameraStepAllowed(eye) || !g_CfgMirvane.m_UI.ui_LimitView) return;
    eye->PitchEx(DisplayElapsed() * g_CfgMirvane.m_UI.ui_TurnSpeedPitch);
}

void CMouseInput::MoveFar()
{
    CGameEye* eye = nullptr;
    if (!CameraStepAllowed(eye) || !g_CfgMirvane.m_UI.ui_LimitView) return;
    eye->PitchEx(-DisplayElapsed() * g_CfgMirvane.m_UI.ui_TurnSpeedPitch);
}
