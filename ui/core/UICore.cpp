#include "ui/core/UICore.h"

#include <algorithm>
#include <memory>
#include <new>

#include "system/core/ConsoleUI.h"
#include "system/core/PathMng.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/core/CursorManager.h"
#include "ui/core/UICoreTask.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/system.h"
#include "win32ui/pointer.h"

SMOUSEINFO CUICore::s_info;

namespace
{
constexpr DWORD kMaxLayerEntries = CUICore::kLayerSlots - 1;  // entries 0 to 126 in use at most
constexpr DWORD kMaxAttached = CUICore::kAttachSlots - 1;
constexpr DWORD kMaxCoreTasks = CUICore::kTaskSlots - 1;
constexpr DWORD kMaxMouseHooks = CUICore::kHookSlots - 1;
constexpr DWORD kMaxLockWnds = CUICore::kLockSlots - 1;
constexpr DWORD kPicTileLimit = 4200;

// Takes a window out of the core's view: no layer, hidden, inactive.
void DropFromLayerFlags(CUIWndBase* wnd)
{
    wnd->SetUICoreLayerForce(0);
    wnd->SetWindowActive(0);
    wnd->SetRenderState(0);
}
}  // namespace

CUICore::CUICore()
{
    s_pUICore = this;
    // Messages arrive once the core is built.
    Unhook();
}

CUICore::~CUICore()
{
    // No window holds the modal once the core has gone. (The windows of its layers may be gone
    // already, so they are not touched.)
    CUIWndBase::s_nModelWndNumb = 0;
    CUIWndBase::s_pModelWnd = nullptr;
    delete m_pCallBackTips;
    delete m_pItemTips;
    delete m_pMessageBoxDlg;
    delete m_pTipsFrame;
    delete[] m_pHotPixels;
    if (s_pUICore == this) s_pUICore = nullptr;
}

int CUICore::IsConsoleOpen()
{
    const CConsoleUI* console = CConsoleUI::GetConsoleUI();
    return console && console->m_bActive;
}

int CUICore::Build(CUIDriver* driver)
{
    m_pDriver = driver;
    Valid();
    if (!m_pCallBackTips) m_pCallBackTips = new (std::nothrow) SCallBackTips();
    if (m_pCallBackTips)
    {
        m_pCallBackTips->m_pRefreshWnd = nullptr;
        m_pCallBackTips->m_dwLastRefresh = 0;
    }
    if (!m_pItemTips)
    {
        m_pItemTips = new (std::nothrow) CUICtrlItemTootips();
        if (m_pItemTips) m_pItemTips->InitCtrl(nullptr, 0, 0);
    }
    if (!m_pMessageBoxDlg) m_pMessageBoxDlg = new (std::nothrow) CUIMessageBoxDlg();
    if (!m_pItemTips || !m_pMessageBoxDlg || !m_pMessageBoxDlg->Build()) return 0;
    s_textInfo = SUITestInfo();
    m_dwDbClickTime = ::GetDoubleClickTime();
    const int language = g_PathMng.GetLanguage();
    if (language >= LANGUAGE_CHINESEPRC && language <= LANGUAGE_KOREAN)
    {
        CUIDriver::s_nDefCharGap = 2;
        CUIWndBase::s_nDefTipsCharGap = 3;
    }
    else
    {
        CUIDriver::s_nDefCharGap = 1;
        CUIWndBase::s_nDefTipsCharGap = 1;
    }
    return 1;
}

void CUICore::uicoreUICoreLogicTask()
{
    AnalyseMouse();
    RenderTask();
}

void CUICore::uicoreUICoreRenderTask()
{
    Render();
    if (m_pPickItemWnd) m_pPickItemWnd->Render(0, 0);
}

void CUICore::AddTask(CUICoreTask* task)
{
    if (!task || task->m_bAdded || m_dwTaskCount >= kMaxCoreTasks) return;
    m_pTasks[m_dwTaskCount++] = task;
    task->m_bAdded = 1;
}

void CUICore::DelTask(CUICoreTask* task)
{
    if (!task) return;
    task->m_bAdded = 0;
    for (DWORD i = 0; i < m_dwTaskCount; ++i)
    {
        if (m_pTasks[i] != task) continue;
        for (DWORD j = i; j + 1 < m_dwTaskCount; ++j) m_pTasks[j] = m_pTasks[j + 1];
        m_pTasks[--m_dwTaskCount] = nullptr;
        return;
    }
}

// Layers.

void CUICore::RenumberLayer(DWORD layer)
{
    SLayer& entry = m_Layers[layer];
    if (entry.pRoot) entry.pRoot->SetUICoreLayer(layer);
    for (DWORD i = 0; i < entry.dwCount && i < kAttachSlots; ++i)
        if (entry.pAttach[i]) entry.pAttach[i]->SetUICoreLayer(layer);
}

void CUICore::MoveLayerEntry(DWORD from, DWORD to)
{
    if (from == to) return;
    const SLayer taken = m_Layers[from];
    if (from < to)
        for (DWORD i = from; i < to; ++i)
        {
            m_Layers[i] = m_Layers[i + 1];
            RenumberLayer(i);
        }
    else
        for (DWORD i = from; i > to; --i)
        {
            m_Layers[i] = m_Layers[i - 1];
            RenumberLayer(i);
        }
    m_Layers[to] = taken;
    RenumberLayer(to);
}

void CUICore::SetLayerToTop(DWORD layer)
{
    if (!m_bSortWindow || layer == 0 || layer >= m_dwLayerCount) return;
    CUIWndBase* top = m_Layers[m_dwLayerCount - 1].pRoot;
    if (top && top->IsModelDialog()) return;
    CUIWndBase* root = m_Layers[layer].pRoot;
    if (root && root->GetUICoreLayerType() == UI_LAYER_BOTTOM)
    {
        SetLayerToBottom(layer);
        return;
    }
    DWORD to = layer;
    while (to + 1 < m_dwLayerCount)
    {
        const CUIWndBase* next = m_Layers[to + 1].pRoot;
        if (next && next->GetUICoreLayerType() == UI_LAYER_TOP) break;
        ++to;
    }
    MoveLayerEntry(layer, to);
}

void CUICore::SetLayerToBottom(DWORD layer)
{
    if (!m_bSortWindow || layer == 0 || layer >= m_dwLayerCount) return;
    DWORD to = layer;
    while (to > 1)
    {
        const CUIWndBase* below = m_Layers[to - 1].pRoot;
        if (below && below->GetUICoreLayerType() == UI_LAYER_BOTTOM) break;
        --to;
    }
    MoveLayerEntry(layer, to);
}

CUIWndBase* CUICore::GetLayerTopWindow() const
{
    return m_dwLayerCount > 1 ? m_Layers[m_dwLayerCount - 1].pRoot : nullptr;
}

void CUICore::RedispatchMouse()
{
    // Asked inside a dispatch (a click that closed its window): the dispatch would not nest,
    // so it runs once the current one has ended.
    if (m_bInLogic)
    {
        m_bRedispatchAsked = 1;
        return;
    }
    SMOUSEINFO info;
    info.x = s_info.x;
    info.y = s_info.y;
    info.nWheel = s_info.nWheel;
    info.bMove = s_info.bMove;
    Logic(info);
}

void CUICore::RedispatchAfterLogic()
{
    if (!m_bRedispatchAsked || m_bRedispatching) return;
    m_bRedispatchAsked = 0;
    m_bRedispatching = 1;
    // Where the cursor is now (the dispatch that asked may have been a click analysed later),
    // as a plain move: the windows under it and whether the mouse is on a window are found
    // anew, and no button event goes to any window.
    SMOUSEINFO info;
    info.x = s_info.x;
    info.y = s_info.y;
    if (const CCursorManager* cursors = CCursorManager::GetCursorManager())
    {
        info.x = cursors->GetMouseX();
        info.y = cursors->GetMouseY();
    }
    info.bMove = 1;
    info.eMouseType = UI_MOUSE_MOVE;
    Logic(info);
    m_bRedispatching = 0;
    m_bRedispatchAsked = 0;
}

DWORD CUICore::AttachFatherLayer(DWORD layer, CUIWndBase* wnd)
{
    if (!wnd || wnd == CUIWndBase::s_pTopWnd || wnd == CUIWndBase::s_pBottomWnd) return 0;
    if (layer > 0 && layer >= m_dwLayerCount) return 0;
    if (wnd->GetWindowLayer()) return wnd->GetWindowLayer();
    if (CUIWndBase::s_pMenu && CUIWndBase::s_pMenu->IsRender()) CUIWndBase::s_pMenu->ShowWindow(0);
    m_pFocusDialog = wnd;
    if (m_pItemTips) m_pItemTips->SetWindowActive(0);

    DWORD number = 0;
    if (layer == 0)
    {
        if (m_dwLayerCount >= kMaxLayerEntries)
            MessageBoxA(nullptr, "UI内核显示层不够， 需扩大最大上限", nullptr, MB_OK);
        else
        {
            number = m_dwLayerCount++;
            m_Layers[number] = SLayer();
            m_Layers[number].pRoot = wnd;
        }
    }
    else
    {
        SLayer& entry = m_Layers[layer];
        if (entry.dwCount >= kMaxAttached)
            MessageBoxA(nullptr, "子窗口太多, 需扩大最大上限", nullptr, MB_OK);
        else
        {
            entry.pAttach[entry.dwCount++] = wnd;
            number = layer;
        }
    }
    wnd->SetWindowActive(1);
    wnd->SetRenderState(1);
    wnd->SetUICoreLayerForce(number);

    if (m_dwLayerCount >= 3)
    {
        CUIWndBase* below = m_Layers[m_dwLayerCount - 2].pRoot;
        if (below && below->GetUICoreLayerType() == UI_LAYER_TOP)
            SetLayerToTop(m_dwLayerCount - 2);
        else if (const DWORD own = wnd->GetWindowLayer();
                 own && m_Layers[own].pRoot && m_Layers[own].pRoot->GetUICoreLayerType() == UI_LAYER_BOTTOM)
            SetLayerToBottom(own);
    }
    RedispatchMouse();
    wnd->QueryPic();
    return wnd->GetWindowLayer();
}

// Takes the window out of its layer: a root closes the layer (its attached windows leave their
// flags) and the layers above move down; an attached window leaves the list. False when an
// attached window was not in the list.
bool CUICore::RemoveFromLayer(CUIWndBase* wnd, DWORD layer)
{
    SLayer& entry = m_Layers[layer];
    if (entry.pRoot == wnd)
    {
        for (DWORD i = 0; i < entry.dwCount && i < kAttachSlots; ++i)
            if (entry.pAttach[i]) DropFromLayerFlags(entry.pAttach[i]);
        for (DWORD i = layer; i + 1 < m_dwLayerCount; ++i)
        {
            m_Layers[i] = m_Layers[i + 1];
            RenumberLayer(i);
        }
        m_Layers[--m_dwLayerCount] = SLayer();
        return true;
    }
    DWORD i = 0;
    while (i < entry.dwCount && entry.pAttach[i] != wnd) ++i;
    if (i >= entry.dwCount) return false;
    for (; i + 1 < entry.dwCount; ++i) entry.pAttach[i] = entry.pAttach[i + 1];
    entry.pAttach[--entry.dwCount] = nullptr;
    return true;
}

void CUICore::UnAttachFather(CUIWndBase* wnd)
{
    if (!wnd) return;
    if (wnd == m_pFocusDialog) m_pFocusDialog = nullptr;
    const DWORD layer = wnd->GetWindowLayer();
    if (layer == 0 || layer >= m_dwLayerCount)
    {
        DropFromLayerFlags(wnd);
        return;
    }
    if (CUIWndBase::s_pEditBox && CUIWndBase::s_pEditBox->GetFatherWnd() == wnd) CUIWndBase::s_pEditBox = nullptr;
    if (CUIWndBase::s_pKeyFocusWnd && CUIWndBase::s_pKeyFocusWnd->GetFatherWnd() == wnd)
        CUIWndBase::s_pKeyFocusWnd = nullptr;
    if (m_pItemTips && m_pItemTips->GetFatherWnd() == wnd) m_pItemTips->SetWindowActive(0);
    DropFromLayerFlags(wnd);

    if (!RemoveFromLayer(wnd, layer)) return;
    RedispatchMouse();
    if (wnd->IsModelDialog() && !wnd->GetFatherWnd()) CUIWndBase::s_pModelWnd = wnd;
    wnd->ReleasePic();
}

void CUICore::CloseAllWindow()
{
    while (m_dwLayerCount > 1)
    {
        const DWORD top = m_dwLayerCount - 1;
        const SLayer entry = m_Layers[top];
        for (DWORD i = 0; i < entry.dwCount && i < kAttachSlots; ++i)
        {
            CUIWndBase* wnd = entry.pAttach[i];
            if (!wnd) continue;
            wnd->ShowWindow(0);
            if (wnd->GetWindowLayer()) wnd->DelFromLayer();
        }
        if (entry.pRoot)
        {
            entry.pRoot->ShowWindow(0);
            if (entry.pRoot->GetWindowLayer()) entry.pRoot->DelFromLayer();
        }
        // A layer that its windows did not leave is dropped here.
        if (m_dwLayerCount - 1 == top && m_Layers[top].pRoot == entry.pRoot)
        {
            if (entry.pRoot) DropFromLayerFlags(entry.pRoot);
            m_Layers[top] = SLayer();
            --m_dwLayerCount;
        }
    }
    if (CUIWndBase* bottom = CUIWndBase::s_pBottomWnd)
    {
        bottom->ShowWindow(1);
        CUIWndBase::s_pBottomWnd = nullptr;
    }
    if (CUIWndBase* topWnd = CUIWndBase::s_pTopWnd)
    {
        topWnd->ShowWindow(1);
        CUIWndBase::s_pTopWnd = nullptr;
    }
    CUIWndBase::s_pMenu = nullptr;
    if (CUIWndBase::s_pMessageBox) CUIWndBase::s_pMessageBox->ShowWindow(0);
    SetMousePic(0xFFFFFFFFu, nullptr, 0, 0, 0, 0, 256, 256);
    CUIWndBase::s_pTooltipsWnd = nullptr;
    CUIWndBase::s_nModelWndNumb = 0;
    for (SLayer& entry : m_Layers) entry = SLayer();
    m_dwLayerCount = 1;
}

void CUICore::SetAllWindowState(int active)
{
    for (DWORD l = 1; l < m_dwLayerCount; ++l)
    {
        SLayer& entry = m_Layers[l];
        if (entry.pRoot) entry.pRoot->SetWindowActive(active);
        for (DWORD i = 0; i < entry.dwCount && i < kAttachSlots; ++i)
            if (entry.pAttach[i]) entry.pAttach[i]->SetWindowActive(active);
    }
    if (CUIWndBase::s_pBottomWnd) CUIWndBase::s_pBottomWnd->SetWindowActive(active);
    if (CUIWndBase::s_pTopWnd) CUIWndBase::s_pTopWnd->SetWindowActive(active);
}

int CUICore::BackCurOpenWnd(CUIWndBase** out, int capacity) const
{
    int n = 0;
    if (!out) return 0;
    for (DWORD l = 1; l < m_dwLayerCount && n < capacity; ++l)
    {
        const SLayer& entry = m_Layers[l];
        if (entry.pRoot) out[n++] = entry.pRoot;
        for (DWORD i = 0; i < entry.dwCount && i < kAttachSlots && n < capacity; ++i)
            if (entry.pAttach[i]) out[n++] = entry.pAttach[i];
    }
    return n;
}

void CUICore::PutToOpenWindow(CUIWndBase* wnd)
{
    if (wnd) wnd->QueryPic();
}

void CUICore::PutToCloseWindow(CUIWndBase* wnd)
{
    if (wnd) wnd->ReleasePic();
}

int CUICore::IsMouseOnWindow(const char* name) const
{
    if (!name) return 0;
    for (DWORD l = 1; l < m_dwLayerCount; ++l)
        if (m_Layers[l].pRoot && m_Layers[l].pRoot->IsWindowName(name)) return 1;
    return 0;
}

int CUICore::IsMouseOnWindow(CUIWndBase* wnd) const
{
    if (!wnd) return 0;
    LONG left = 0, top = 0;
    wnd->GetScreenPosition(left, top);
    return left < s_info.x && s_info.x < left + static_cast<LONG>(wnd->GetWindowWidth()) && top < s_info.y &&
           s_info.y < top + static_cast<LONG>(wnd->GetWindowHeight());
}

// Hot keys, hooks and lock windows.

int CUICore::AddHodKey(CUIWndBase* wnd, int a, int b, int c, DWORD key)
{
    if (key >= kHotKeySlots || m_HotKeys[key].pWnd) return 0;
    SHotKey& entry = m_HotKeys[key];
    entry.nValue[0] = a;
    entry.nValue[1] = b;
    entry.nValue[2] = c;
    entry.dwKey = key;
    entry.pWnd = wnd;
    return 1;
}

void CUICore::DelHodKey(CUIWndBase* wnd, DWORD key)
{
    if (key < kHotKeySlots && m_HotKeys[key].pWnd == wnd) m_HotKeys[key] = SHotKey();
}

int CUICore::AddMouseHook(CUIWndBase* wnd, ENUM_MESSAGE_TYPE)
{
    if (!wnd) return 0;
    for (DWORD i = 0; i < m_dwHookCount; ++i)
        if (m_pHooks[i] == wnd) return 1;
    if (m_dwHookCount >= kMaxMouseHooks) return 0;
    m_pHooks[m_dwHookCount++] = wnd;
    return 1;
}

void CUICore::DelMouseHook(CUIWndBase* wnd)
{
    for (DWORD i = 0; i < m_dwHookCount; ++i)
    {
        if (m_pHooks[i] != wnd) continue;
        for (DWORD j = i; j + 1 < m_dwHookCount; ++j) m_pHooks[j] = m_pHooks[j + 1];
        m_pHooks[--m_dwHookCount] = nullptr;
        return;
    }
}

void CUICore::LogicMouseHook()
{
    for (DWORD i = 0; i < m_dwHookCount; ++i)
        if (m_pHooks[i]) m_pHooks[i]->MouseHook(m_OldInfo);
}

void CUICore::BeginLockWnd()
{
    if (m_dwLockLevel + 1 >= kLockLevels) return;
    ++m_dwLockLevel;
    m_LockLevels[m_dwLockLevel] = SLockLevel();
}

void CUICore::EndLockWnd()
{
    if (m_dwLockLevel == 0) return;
    m_LockLevels[m_dwLockLevel--] = SLockLevel();
}

void CUICore::AddLockWnd(CUIWndBase* wnd)
{
    if (m_dwLockLevel == 0) return;
    SLockLevel& level = m_LockLevels[m_dwLockLevel];
    if (level.dwCount >= kMaxLockWnds) return;
    level.pWnd[level.dwCount++] = wnd;
}

int CUICore::IsHaveLockWnd() const
{
    return m_dwLockLevel > 0 && m_LockLevels[m_dwLockLevel].dwCount > 0;
}

// Carried item.

void CUICore::SetMousePic(DWORD texture, CTextureMng* mng, int x, int y, int width, int height, int texWidth,
                          int texHeight)
{
    CCursorManager* cursors = CCursorManager::GetCursorManager();
    if (m_pDriver && m_dwMousePic) m_pDriver->DelPic(m_dwMousePic);
    m_dwMousePic = 0;
    if (m_pDriver && mng && width > 0 && height > 0)
        m_dwMousePic = m_pDriver->BuildPic(texture, mng, x, y, width, height, texWidth, texHeight);
    m_nHotX = 0;
    m_nHotY = 0;
    if (cursors) cursors->SetItemCursor(nullptr);
    if (!m_dwMousePic) return;
    std::unique_ptr<DWORD[]> pixels(new (std::nothrow) DWORD[static_cast<size_t>(width) * height]);
    if (!pixels || !m_pDriver->GetPicColor(m_dwMousePic, pixels.get())) return;
    AddHotPicToItemMouse(width, height, pixels.get());
    if (cursors) cursors->SetItemCursor(cursors->CreateItemCursor(width, height, 0, 0, pixels.get()));
}

void CUICore::InitItemMouseHotPic(DWORD picture)
{
    delete[] m_pHotPixels;
    m_pHotPixels = nullptr;
    m_dwHotWidth = m_dwHotHeight = 0;
    m_dwHotPic = picture;
    if (!m_pDriver || !m_pDriver->IsValid(picture)) return;
    const DWORD w = m_pDriver->GetPicWidth(picture);
    const DWORD h = m_pDriver->GetPicHeight(picture);
    if (w == 0 || h == 0) return;
    std::unique_ptr<DWORD[]> pixels(new (std::nothrow) DWORD[static_cast<size_t>(w) * h]);
    if (!pixels || !m_pDriver->GetPicColor(picture, pixels.get())) return;
    m_pHotPixels = pixels.release();
    m_dwHotWidth = w;
    m_dwHotHeight = h;
}

void CUICore::AddHotPicToItemMouse(int pitch, int rows, DWORD* pixels)
{
    if (!pixels || !m_pHotPixels || pitch <= 0 || rows <= 0) return;
    const int n = std::min(rows, static_cast<int>(m_dwHotHeight));
    // Columns stay inside both the hot picture's rows and the target's.
    const int cols = std::min({n, static_cast<int>(m_dwHotWidth), pitch});
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < cols; ++c)
        {
            const DWORD hot = m_pHotPixels[static_cast<size_t>(r) * m_dwHotWidth + c];
            if (hot >> 24) pixels[static_cast<size_t>(r) * pitch + c] = hot;
        }
}

DWORD CUICore::GetMouseIconWidth() const
{
    if (!m_pDriver || m_dwMousePic == 0 || m_dwMousePic > kPicTileLimit) return 0;
    return m_pDriver->GetPicWidth(m_dwMousePic);
}

DWORD CUICore::GetMouseIconHeight() const
{
    if (!m_pDriver || m_dwMousePic == 0 || m_dwMousePic > kPicTileLimit) return 0;
    return m_pDriver->GetPicHeight(m_dwMousePic);
}

void CUICore::ShowItemTootips(int show)
{
    if (m_pItemTips) m_pItemTips->ShowWindow(show);
}

void CUICore::ForgetWindow(CUIWndBase* wnd)
{
    if (!wnd) return;
    const DWORD layer = wnd->GetWindowLayer();
    if (layer > 0 && layer < m_dwLayerCount)
    {
        RemoveFromLayer(wnd, layer);
        wnd->SetUICoreLayerForce(0);
    }
    for (SLockLevel& level : m_LockLevels)
        for (DWORD i = 0; i < level.dwCount; ++i)
            if (level.pWnd[i] == wnd)
            {
                for (DWORD j = i; j + 1 < level.dwCount; ++j) level.pWnd[j] = level.pWnd[j + 1];
                level.pWnd[--level.dwCount] = nullptr;
                break;
            }
    DelMouseHook(wnd);
    for (SHotKey& key : m_HotKeys)
        if (key.pWnd == wnd) key = SHotKey();
    for (CUIWndBase*& state : m_pStateWnd)
        if (state == wnd) state = nullptr;
    for (CUIWndBase** p : {&m_pLoadingWindow, &m_pOldVesselWnd, &m_pCurVesselWnd, &m_pPickItemWnd, &m_pFocusDialog,
                           &m_pClickedEditBox, &m_pClickedMenu})
        if (*p == wnd) *p = nullptr;
    std::erase_if(m_SharedKeyboard, [wnd](const auto& pair) { return pair.first == wnd || pair.second == wnd; });
}

void CUICore::ShareKeyboard(CUIWndBase* wnd, CUIWndBase* home)
{
    if (!wnd || !home || wnd == home) return;
    for (auto& pair : m_SharedKeyboard)
        if (pair.first == wnd)
        {
            pair.second = home;
            return;
        }
    m_SharedKeyboard.emplace_back(wnd, home);
}
