// The UI core's input: the mouse dispatch of one record, the lock windows, the mouse and
// keyboard messages of the game window and the click analysis.

#include <cstdlib>

#include "quillet/Convert.h"
#include "system/input/Checker.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/CursorManager.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIServer.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"
#include "win32ui/messages.h"

namespace
{
constexpr UINT kProgramMouseMsg = 0x467;
constexpr UINT kDeadCharMsg = 0x0103;

bool IsCoreMouseMessage(UINT message)
{
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSEWHEEL ||
           message == kProgramMouseMsg;
}

// The signed low and high words of a message parameter.
LONG LowWord(int value)
{
    return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFFu);
}
LONG HighWord(int value)
{
    return static_cast<int16_t>((static_cast<uint32_t>(value) >> 16) & 0xFFFFu);
}

// Whether a window and every window it lies in are shown.
bool IsShownWithFathers(const CUIWndBase* wnd)
{
    for (; wnd; wnd = wnd->GetFatherWnd())
        if (!wnd->IsRender()) return false;
    return true;
}

// Whether a window and every window it lies in take the mouse and the keys.
bool IsActiveWithFathers(const CUIWndBase* wnd)
{
    for (; wnd; wnd = wnd->GetFatherWnd())
        if (!wnd->IsActive()) return false;
    return true;
}

// An edit box whose window was hidden keeps no keyboard: what is typed elsewhere must not
// fill it while nobody sees it.
void DropHiddenEditBox()
{
    if (CUIWndBase::s_pEditBox && !IsShownWithFathers(CUIWndBase::s_pEditBox)) CUIWndBase::s_pEditBox = nullptr;
}

// The window a window lies in at the top of its fathers.
const CUIWndBase* RootOf(const CUIWndBase* wnd)
{
    while (wnd && wnd->GetFatherWnd()) wnd = wnd->GetFatherWnd();
    return wnd;
}

// Whether inner is wnd or lies in it.
bool LiesIn(const CUIWndBase* inner, const CUIWndBase* wnd)
{
    for (; inner; inner = inner->GetFatherWnd())
        if (inner == wnd) return true;
    return false;
}

// A question box that is shown, and that holds no edit box having the keyboard: it answers the
// keys before that edit box, so that Enter is its OK and Esc its Cancel.
CUICtrlMessageBox* KeyMessageBox()
{
    for (CUIWndBase* wnd : {CUIWndBase::s_pMessageBox, CUIWndBase::s_pKeyFocusWnd})
        if (auto* box = dynamic_cast<CUICtrlMessageBox*>(wnd);
            box && IsShownWithFathers(box) && !LiesIn(CUIWndBase::s_pEditBox, box))
            return box;
    return nullptr;
}

// The edit box the keys go to: the one with the keyboard, unless its window is switched off
// (a question over it took the window's place; the box has the keys again once it is back on)
// or a question box answers them.
CUIWndBase* TypingEditBox()
{
    CUIWndBase* const edit = CUIWndBase::s_pEditBox;
    return edit && IsActiveWithFathers(edit) && !KeyMessageBox() ? edit : nullptr;
}

// Whether a typed character is the one a virtual key gives (a letter in either case, a digit,
// the space).
bool IsCharacterOfKey(int ch, int key)
{
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    return ch == key && ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ');
}

// Whether b comes after a on the wrapping tick counter.
bool TickAfter(DWORD b, DWORD a)
{
    return static_cast<int32_t>(b - a) > 0;
}
}  // namespace

// Mouse dispatch.

void CUICore::TakeMouse(CUIWndBase* wnd, const SMOUSEINFO& info, LONG left, LONG top)
{
    if (info.bLButton) m_pFocusDialog = wnd;
    CUIWndBase::s_pCurMouseWnd = wnd;
    CUIWndBase::s_bIsMouseOnWnd = 1;
    m_pCurVesselWnd = wnd;
    SMOUSEINFO local = info;
    local.x -= left;
    local.y -= top;
    wnd->mouse_on(local);
}

void CUICore::Logic(SMOUSEINFO info)
{
    if (m_bInLogic) return;
    m_bInLogic = 1;
    if (m_dwLayerCount == 0)
    {
        m_bInLogic = 0;
        return;
    }
    s_info = info;
    CUIWndBase* const oldFocus = CUIWndBase::s_pCurScreenFocus;
    CUIWndBase::s_pOldScreenFocus = oldFocus;
    CUIWndBase::s_pCurScreenFocus = nullptr;
    CUIWndBase::s_pTooltipsWnd = nullptr;
    CUIWndBase::s_pCurMouseWnd = nullptr;
    CUIWndBase::s_pModelWnd = nullptr;
    CUIWndBase::s_bIsMouseOnWnd = 0;
    CUIWndBase::s_bCanTransformView = 1;
    m_pOldVesselWnd = m_pCurVesselWnd;
    m_pCurVesselWnd = nullptr;

    if (m_dwLayerCount > 1)
        if (CUIWndBase* top = m_Layers[m_dwLayerCount - 1].pRoot; top && top->IsModelDialog() && top->IsRender())
            CUIWndBase::s_pModelWnd = top;
    if (info.bLButton) m_pFocusDialog = nullptr;
    if (CUIWndBase::s_pEditBox && (info.bLButton || info.bRButton))
    {
        m_pClickedEditBox = CUIWndBase::s_pEditBox;
        // A menu or a question box open at the press passes, as the box's own window does.
        CUIWndBase *const menu = CUIWndBase::s_pMenu, *const box = CUIWndBase::s_pMessageBox;
        m_pClickedMenu = menu && menu->IsRender() ? menu : box && box->IsRender() ? box : nullptr;
        m_nClickedPlace = -1;
        CUIWndBase::s_pEditBox = nullptr;
    }

    CUIWndBase* const box = CUIWndBase::s_pMessageBox;
    CUIWndBase* const menu = CUIWndBase::s_pMenu;
    CUIWndBase* const top = CUIWndBase::s_pTopWnd;
    CUIWndBase* const drag = CUIWndBase::s_pDragWnd;
    if (box)
    {
        CUIWndBase::s_bIsMouseOnWnd = 1;
        if (box->IsOnWindow(info.x, info.y))
        {
            if (info.bLButton) m_pFocusDialog = box;
            m_pCurVesselWnd = box;
            SMOUSEINFO local = info;
            local.x -= box->GetX();
            local.y -= box->GetY();
            box->mouse_on(local);
        }
    }
    else if (menu && menu->IsOnWindow(info.x, info.y))
    {
        CUIWndBase::s_pCurMouseWnd = menu;
        CUIWndBase::s_bIsMouseOnWnd = 1;
        m_pCurVesselWnd = menu;
        SMOUSEINFO local = info;
        local.x -= menu->GetX();
        local.y -= menu->GetY();
        menu->mouse_on(local);
    }
    else if ((m_OldInfo.bLButton && info.bLButton) ||
             (info.eMouseType == UI_MOUSE_LBUTTON_DOWN && drag && drag->IsActive()))
    {
        if (oldFocus)
        {
            CUIWndBase::s_pCurScreenFocus = oldFocus;
            oldFocus->MoveWindow(info.x - m_OldInfo.x, info.y - m_OldInfo.y);
            CUIWndBase::s_bIsMouseOnWnd = 1;
        }
        if (info.eMouseType == UI_MOUSE_LBUTTON_DOWN)
        {
            CUIWndBase::s_pDragWnd = oldFocus;
            m_pCurVesselWnd = m_pOldVesselWnd;
            m_pFocusDialog = m_pOldVesselWnd;
        }
        else
        {
            CUIWndBase::s_pDragWnd = nullptr;
            m_pCurVesselWnd = nullptr;
        }
    }
    else if (IsHaveLockWnd())
    {
        CUIWndBase::s_pDragWnd = nullptr;
        m_pCurVesselWnd = nullptr;
        LogicLockWnd(info);
    }
    else if (top && top->IsOnWindow(info.x, info.y) && top->IsActive())
    {
        CUIWndBase::s_pDragWnd = nullptr;
        m_pCurVesselWnd = nullptr;
        TakeMouse(top, info, top->GetX(), top->GetY());
    }
    else
        DispatchLayers(info);

    if (oldFocus && oldFocus != CUIWndBase::s_pCurScreenFocus) oldFocus->mouse_out();
    m_OldInfo = info;
    if (CUIWndBase* open = CUIWndBase::s_pMenu; open && open->IsRender() && !open->IsOnWindow(info.x, info.y) &&
                                                (info.bLButton || info.bMButton || info.bRButton))
        open->ShowWindow(0);
    if (CUIWndBase::s_pCurMouseWnd && CUIWndBase::s_pCurMouseWnd->IsRender()) CUIWndBase::s_pCurMouseWnd = nullptr;
    if (CUIServer* server = CUIServer::svrGetUIServer();
        server && server->svrGet2DBillboardMng().GetCurBillboardOnName() != -1)
        CUIWndBase::s_bIsMouseOnWnd = 1;
    GiveBackClickedEditBox(info);
    m_bInLogic = 0;
    LogicMouseHook();
    // Whether a window took the press or click, before the dispatch after a window it closed.
    m_bWindowTookRecord = !info.bMove && CUIWndBase::s_bIsMouseOnWnd;
    RedispatchAfterLogic();
}

// A press on a button, a list or a menu of the window whose edit box had the keyboard leaves
// the keyboard with that box once the buttons are up (a press on another box gave it to that
// one; a press elsewhere, or a click that hid or switched off the box, takes it away).
void CUICore::GiveBackClickedEditBox(const SMOUSEINFO& info)
{
    CUIWndBase* const box = m_pClickedEditBox;
    if (!box) return;
    if (info.bLButton || info.bRButton)
    {
        // Where the press landed, seen once it has been dispatched.
        if (m_nClickedPlace < 0)
        {
            const CUIWndBase* over = CUIWndBase::s_pCurScreenFocus;
            const CUIWndBase* menu = m_pClickedMenu;
            const CUIWndBase* root = RootOf(over);
            for (const auto& pair : m_SharedKeyboard)
                if (pair.first == root) root = RootOf(pair.second);
            m_nClickedPlace = over && (root == RootOf(box) || (menu && LiesIn(over, menu))) ? 1 : 0;
        }
        return;
    }
    const int place = m_nClickedPlace;
    m_pClickedEditBox = nullptr;
    m_pClickedMenu = nullptr;
    m_nClickedPlace = -1;
    if (place == 1 && !CUIWndBase::s_pEditBox && box->IsActive() && IsShownWithFathers(box))
        CUIWndBase::s_pEditBox = box;
}

void CUICore::DispatchLayers(const SMOUSEINFO& info)
{
    CUIWndBase::s_pDragWnd = nullptr;
    m_pCurVesselWnd = nullptr;
    if (m_pPickItemWnd) m_pPickItemWnd->LogicChild(info);
    if (!m_pPickItemWnd || CUIWndBase::s_pCurScreenFocus != m_pPickItemWnd)
    {
        for (DWORD l = m_dwLayerCount - 1; l >= 1 && l < kLayerSlots; --l)
        {
            CUIWndBase* root = m_Layers[l].pRoot;
            if (!root || !root->IsActive()) continue;
            const LONG rootX = root->GetX();
            const LONG rootY = root->GetY();
            bool done = false;
            for (DWORD i = m_Layers[l].dwCount; i-- > 0 && !done;)
            {
                CUIWndBase* wnd = m_Layers[l].pAttach[i];
                if (!wnd) continue;
                if (wnd->IsOnWindow(info.x - rootX, info.y - rootY) && wnd->IsActive())
                {
                    TakeMouse(wnd, info, rootX + wnd->GetX(), rootY + wnd->GetY());
                    done = true;
                }
                else if (wnd->IsModelDialog())
                {
                    m_pCurVesselWnd = wnd;
                    done = true;
                }
            }
            if (done) break;
            if (root->IsOnWindow(info.x, info.y))
            {
                TakeMouse(root, info, rootX, rootY);
                // A press on an item grid takes an item up or puts one down: its window stays where it lies, so
                // that the window the item goes to stays over it.
                if (info.bLButton && root->IsCanSortWnd() && root->GetWindowLayer() &&
                    !dynamic_cast<CUICtrlGrid*>(CUIWndBase::s_pCurScreenFocus))
                {
                    if (root->GetUICoreLayerType() == UI_LAYER_BOTTOM)
                        SetLayerToBottom(root->GetWindowLayer());
                    else
                        SetLayerToTop(root->GetWindowLayer());
                }
                break;
            }
            if (root->IsModelDialog())
            {
                CUIWndBase::s_bIsMouseOnWnd = 1;
                m_pCurVesselWnd = root;
                break;
            }
        }
    }
    CUIWndBase* bottom = CUIWndBase::s_pBottomWnd;
    if (!CUIWndBase::s_pCurScreenFocus && bottom && bottom->IsActive())
    {
        m_pCurVesselWnd = bottom;
        SMOUSEINFO local = info;
        local.x -= bottom->GetX();
        local.y -= bottom->GetY();
        bottom->mouse_on(local);
    }
}

void CUICore::LogicLockWnd(SMOUSEINFO& info)
{
    const SLockLevel& level = m_LockLevels[m_dwLockLevel];
    for (DWORD i = 0; i < level.dwCount; ++i)
    {
        CUIWndBase* wnd = level.pWnd[i];
        if (!wnd) continue;
        LONG x = info.x, y = info.y;
        wnd->ScreenToFatherWindow(x, y);
        const bool hit = wnd->IsPlainHitTest()
                             ? (wnd->GetX() < x && x < wnd->Right() && wnd->GetY() < y && y < wnd->Bottom())
                             : wnd->IsOnWindowEx(x, y) != 0;
        if (!hit) continue;
        wnd->SetSelfToFatherFocus();
        SMOUSEINFO local = info;
        local.x = x - wnd->GetX();
        local.y = y - wnd->GetY();
        wnd->mouse_on(local);
        CUIWndBase::s_bIsMouseOnWnd = 1;
        CUIWndBase* outer = wnd->GetTopFatherWnd();
        if (!outer) outer = wnd;
        m_pCurVesselWnd = outer;
        if (info.bLButton)
        {
            SetLayerToTop(outer->GetWindowLayer());
            m_pFocusDialog = outer;
        }
        return;
    }
}

// Messages.

int CUICore::ReceiveMsg(UINT message, int wParam, int lParam)
{
    if (IsConsoleOpen()) return 1;
    if (IsCoreMouseMessage(message))
        ReceiveMouseMsg(message, wParam, lParam);
    else if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSKEYDOWN ||
             message == kDeadCharMsg)
        ReceiveKeyMsg(message, wParam, lParam);
    return 1;
}

void CUICore::ForwardToMouseInput(UINT message, int wParam, int lParam)
{
    if (m_pMouseInput && !m_pLoadingWindow) m_pMouseInput->ReceiveMsg(message, wParam, lParam);
}

void CUICore::ForwardToChecker(UINT message, int wParam, int lParam)
{
    const CMouseInput* input = CMouseInput::GetStaticMouseInput();
    if (m_pChecker && !m_pLoadingWindow && input && !input->IsDraging())
        m_pChecker->ReceiveMsg(message, wParam, lParam);
}

void CUICore::ReceiveMouseMsg(UINT message, int wParam, int lParam)
{
    SMOUSEINFO r;
    if (CCursorManager* cursors = CCursorManager::GetCursorManager())
    {
        // A move or a button takes the place the window gave it: messages queued while a
        // frame ran long keep theirs, as the cursor read once a frame would not.
        if (message != WM_MOUSEWHEEL && message != kProgramMouseMsg)
            cursors->TakeClientPoint(LowWord(lParam), HighWord(lParam));
        r.x = cursors->GetMouseX();
        r.y = cursors->GetMouseY();
    }
    else if (message == WM_MOUSEWHEEL || message == kProgramMouseMsg)
    {
        r.x = s_info.x;
        r.y = s_info.y;
    }
    else
    {
        r.x = LowWord(lParam);
        r.y = HighWord(lParam);
    }
    r.bLButton = m_OldInfo.bLButton;
    r.bMButton = m_OldInfo.bMButton;
    r.bRButton = m_OldInfo.bRButton;
    const auto flags = static_cast<uint32_t>(wParam);
    switch (message)
    {
        case WM_MOUSEMOVE:
            r.bLButton = (flags & MK_LBUTTON) != 0;
            r.bMButton = (flags & MK_RBUTTON) != 0;
            r.bRButton = (flags & MK_MBUTTON) != 0;
            r.bMove = 1;
            r.eMouseType = r.bLButton   ? UI_MOUSE_LBUTTON_DOWN
                           : r.bMButton ? UI_MOUSE_MBUTTON_DOWN
                           : r.bRButton ? UI_MOUSE_RBUTTON_DOWN
                                        : UI_MOUSE_MOVE;
            break;
        case WM_LBUTTONDOWN:
            r.bLButton = 1;
            r.eMouseType = UI_MOUSE_LBUTTON_DOWN;
            break;
        case WM_LBUTTONUP:
            r.bLButton = 0;
            r.eMouseType = UI_MOUSE_LBUTTON_UP;
            break;
        case WM_LBUTTONDBLCLK:
            r.eMouseType = UI_MOUSE_LBUTTON_DBCLICK;
            break;
        case WM_RBUTTONDOWN:
            r.bLButton = 0;
            r.bMButton = 0;
            r.bRButton = 1;
            r.eMouseType = UI_MOUSE_RBUTTON_DOWN;
            break;
        case WM_RBUTTONUP:
            r.eMouseType = UI_MOUSE_RBUTTON_UP;
            break;
        case WM_RBUTTONDBLCLK:
            r.eMouseType = UI_MOUSE_RBUTTON_DBCLICK;
            break;
        case WM_MBUTTONDOWN:
            r.bMButton = 1;
            r.eMouseType = UI_MOUSE_MBUTTON_DOWN;
            break;
        case WM_MBUTTONUP:
            r.eMouseType = UI_MOUSE_MBUTTON_UP;
            break;
        case WM_MBUTTONDBLCLK:
            r.eMouseType = UI_MOUSE_MBUTTON_DBCLICK;
            break;
        case WM_MOUSEWHEEL:
            r.nWheel = HighWord(wParam) / 120 * 2;
            r.eMouseType = UI_MOUSE_LBUTTON_UP;
            break;
        default:  // the program's own message: forwarded only
            r.bLButton = 0;
            s_info = r;
            ForwardToChecker(message, wParam, lParam);
            ForwardToMouseInput(message, wParam, lParam);
            return;
    }
    s_info = r;
    if (message == WM_MOUSEWHEEL) ForwardToMouseInput(message, wParam, lParam);

    m_bDragAtMsg = CUIWndBase::s_pDragWnd != nullptr;
    if (m_pChecker && r.eMouseType == UI_MOUSE_RBUTTON_UP)
        if (CChecker* checker = CChecker::s_pChecker; checker && checker->IsAbsCmd())
        {
            checker->CancelABSCommand();
            return;
        }
    if (!r.bMove) RecordClick(r);
    DispatchRecord(r);
    m_pStateWnd[r.eMouseType] = CUIWndBase::s_pCurScreenFocus;
    ForwardToChecker(message, wParam, lParam);
    if (message == WM_MOUSEMOVE || message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_MBUTTONDOWN ||
        message == WM_MBUTTONUP)
        ForwardToMouseInput(message, wParam, lParam);
}

void CUICore::DispatchRecord(const SMOUSEINFO& info)
{
    m_bWindowTookRecord = 0;
    Logic(info);
    if (CUIServer* server = CUIServer::svrGetUIServer()) server->svrGet2DBillboardMng().Logic(info);
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
    {
        // A click a window took is no ball's, also when that window closed on it and the mouse
        // now lies over the balls.
        const int onWindow = CUIWndBase::s_bIsMouseOnWnd;
        if (m_bWindowTookRecord) CUIWndBase::s_bIsMouseOnWnd = 1;
        balls->Logic(info);
        if (m_bWindowTookRecord) CUIWndBase::s_bIsMouseOnWnd = onWindow;
    }
}

void CUICore::RecordClick(const SMOUSEINFO& info)
{
    const int kind = info.eMouseType % 4;
    const DWORD now = GetTickCount();
    if (kind == 3)
    {
        m_nClickState = 0;
        return;
    }
    switch (m_nClickState)
    {
        case 0:
            if (kind == 1)
            {
                m_dwClickTime[0] = now;
                m_ClickInfo[0] = info;
                m_nClickState = 1;
            }
            break;
        case 1:
            if (kind == 0 && info.eMouseType != UI_MOUSE_MOVE && info.eMouseType + 1 == m_ClickInfo[0].eMouseType)
            {
                m_dwClickTime[1] = now;
                m_ClickInfo[1] = info;
                m_nClickState = 2;
            }
            else if (kind == 1)
            {
                m_dwClickTime[0] = now;
                m_ClickInfo[0] = info;
            }
            break;
        case 2:
            if (kind != 1) break;
            // A press the system did not call a double click, of another button or away from
            // the pending click, is a click of its own: the pending one fires first.
            if (info.eMouseType != m_ClickInfo[1].eMouseType + 1 ||
                std::abs(info.x - m_ClickInfo[1].x) > kClickSamePlace ||
                std::abs(info.y - m_ClickInfo[1].y) > kClickSamePlace)
            {
                FirePendingClick();
                m_dwClickTime[0] = now;
                m_ClickInfo[0] = info;
                m_nClickState = 1;
                break;
            }
            m_dwClickTime[1] = now;
            m_ClickInfo[1] = info;
            break;
        default:
            break;
    }
}

void CUICore::AnalyseMouse()
{
    if (m_nClickState != 2) return;
    const DWORD now = m_dwCurFrameTick;
    const bool heldLong = TickAfter(m_dwClickTime[1], m_dwClickTime[0] + m_dwDbClickTime / 2);
    const bool waited = TickAfter(now, m_dwClickTime[1] + m_dwClickDelay);
    if (!heldLong && !waited) return;
    FirePendingClick();
}

int CUICore::FireItemDrag(const SMOUSEINFO& press, const SMOUSEINFO& release)
{
    CUIWndBase* const pressed = m_pStateWnd[UI_MOUSE_LBUTTON_DOWN];
    if (release.eMouseType != UI_MOUSE_LBUTTON_UP || IsPicOnMouse() || !pressed || !pressed->IsRender() ||
        (std::abs(release.x - press.x) <= kClickSamePlace && std::abs(release.y - press.y) <= kClickSamePlace) ||
        (!dynamic_cast<CUICtrlGrid*>(pressed) && !dynamic_cast<CUICtrlPic*>(pressed)))
        return 0;
    SMOUSEINFO at;
    at.eMouseType = UI_MOUSE_MOVE;
    at.bMove = 1;
    at.x = press.x;
    at.y = press.y;
    DispatchRecord(at);
    // A cell that moved away with its window (a window dragged by it) is no item carried.
    if (CUIWndBase::s_pCurScreenFocus != pressed) return 0;
    at.eMouseType = UI_MOUSE_LBUTTON_CLICK;
    at.bMove = 0;
    DispatchRecord(at);
    at.eMouseType = UI_MOUSE_MOVE;
    at.bMove = 1;
    at.x = release.x;
    at.y = release.y;
    DispatchRecord(at);
    if (!IsPicOnMouse()) return 1;
    m_pStateWnd[UI_MOUSE_LBUTTON_DOWN] = CUIWndBase::s_pCurScreenFocus;
    at.eMouseType = UI_MOUSE_LBUTTON_CLICK;
    at.bMove = 0;
    DispatchRecord(at);
    return 1;
}

void CUICore::FirePendingClick()
{
    if (m_ClickInfo[1].eMouseType == UI_MOUSE_LBUTTON_UP && FireItemDrag(m_ClickInfo[0], m_ClickInfo[1]))
    {
        m_nClickState = 0;
        return;
    }
    SMOUSEINFO click;
    click.x = m_ClickInfo[1].x;
    click.y = m_ClickInfo[1].y;
    click.eMouseType = m_ClickInfo[1].eMouseType + 2;
    m_nClickState = 0;
    DispatchRecord(click);
}

void CUICore::KeepKeyWindow(CUIWndBase* wnd)
{
    // A window the key closed is no longer under the mouse: pointing at it would keep a closed
    // modal window blocking the shortcuts until the mouse moves.
    if (!wnd || wnd->IsRender()) CUIWndBase::s_pCurMouseWnd = wnd;
}

void CUICore::ReceiveKeyMsg(UINT message, int wParam, int lParam)
{
    CChecker* checker = CChecker::s_pChecker;
    if (message == WM_KEYDOWN || message == WM_CHAR) DropHiddenEditBox();
    switch (message)
    {
        case WM_KEYDOWN:
            m_bKeyTaken = 0;
            // A fresh press (not a repeat of the held key) notes whether a box had the keyboard.
            if (!(static_cast<uint32_t>(lParam) & (1u << 30)) || wParam != m_nUnboxedKey)
                m_nUnboxedKey = CUIWndBase::s_pEditBox ? 0 : wParam;
            if (CUICtrlMessageBox* over = KeyMessageBox())
            {
                // A question box takes the key whatever had the keyboard behind it.
                m_bKeyTaken = 1;
                over->KeyDown(static_cast<DWORD>(wParam));
                KeepKeyWindow(over);
                break;
            }
            if (!CUIWndBase::s_pEditBox && checker && !checker->IsKeyInputLocked() && checker->IsMoveKeyDown())
                checker->MoveByKeys();
            if (CUIWndBase* edit = TypingEditBox())
            {
                // A key typed into a box of a modal window is that window's alone: its Esc
                // closes that window, not the windows behind it too.
                CUIWndBase* const root = const_cast<CUIWndBase*>(RootOf(edit));
                if (root && root->IsModelDialog())
                    m_bKeyTaken = 1;
                else
                    ForwardToMouseInput(message, wParam, lParam);
                // The forwarding may have closed the box.
                if ((edit = TypingEditBox()) != nullptr)
                {
                    CUIWndBase* father = edit->GetFatherWnd();
                    edit->KeyDown(static_cast<DWORD>(wParam));
                    KeepKeyWindow(father);
                }
            }
            else if (CUIWndBase* box = CUIWndBase::s_pMessageBox)
            {
                m_bKeyTaken = 1;
                box->KeyDown(static_cast<DWORD>(wParam));
                KeepKeyWindow(box);
            }
            else if (CUIWndBase* modal = CUIWndBase::s_pModelWnd; modal && modal->IsRender())
            {
                m_bKeyTaken = 1;
                modal->KeyDown(static_cast<DWORD>(wParam));
                KeepKeyWindow(modal);
            }
            else
            {
                // A key that comes while a modal window is open is that window's alone, also
                // when the window closes on it: the shortcuts behind it never see it.
                const bool modalOpen = CUIWndBase::IsHaveModelWnd() != 0;
                m_bKeyTaken = modalOpen ? 1 : 0;
                if (CUIWndBase* focus = CUIWndBase::s_pKeyFocusWnd; focus && focus->IsActive())
                    focus->KeyDown(static_cast<DWORD>(wParam));
                if (!modalOpen) ForwardToMouseInput(message, wParam, lParam);
            }
            break;
        case WM_KEYUP:
            if (wParam == m_nUnboxedKey) m_nUnboxedKey = 0;
            if (!CUIWndBase::s_pEditBox && checker && checker->IsMoveKeyDown()) checker->MoveByKeys();
            break;
        case WM_CHAR:
        {
            const int byte = wParam & 0xFF;
            m_szPendingChar[m_nPendingChar++] = static_cast<char>(byte);
            // A key pressed before the box had the keyboard (the C that opened a screen whose
            // name box takes the keyboard at once, held or not) types nothing into it.
            // Nothing is typed behind a question box, nor into a box of a window switched off.
            CUIWndBase* edit = TypingEditBox();
            if (m_nUnboxedKey != 0 && IsCharacterOfKey(byte, m_nUnboxedKey)) edit = nullptr;
            if (edit)
            {
                if (m_nPendingChar == 2)
                {
                    const char pair[3] = {m_szPendingChar[0], m_szPendingChar[1], 0};
                    Quillet_MbcsToWcs(pair, m_szCharBuffer);
                    edit->SetWindowData(WM_IME_COMPOSITION, reinterpret_cast<uintptr_t>(m_szCharBuffer));
                }
                // A lead byte waits for its trail byte; it is no character of its own.
                else if (m_nPendingChar == 1 && byte > 31 && byte <= 128)
                    edit->SetWindowData(WM_CHAR, static_cast<uintptr_t>(byte));
            }
            if (m_nPendingChar >= 2 || byte <= 128) m_nPendingChar = 0;
            ForwardToMouseInput(message, wParam, lParam);
            break;
        }
        case WM_SYSKEYDOWN:
            ForwardToMouseInput(message, wParam, lParam);
            break;
        default:
            break;
    }
    ForwardToChecker(message, wParam, lParam);
}
