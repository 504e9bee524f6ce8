#include "ui/core/UIWndBase.h"

#include <cstring>
#include <new>

#include "system/config/SystemConfig.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"

CUIWndBase* CUIWndBase::s_pCurScreenFocus = nullptr;
CUIWndBase* CUIWndBase::s_pOldScreenFocus = nullptr;
DWORD CUIWndBase::s_dwWndNumb = 0;
CUIWndBase* CUIWndBase::s_pLockWnd = nullptr;
CUIWndBase* CUIWndBase::s_pDragWnd = nullptr;
int CUIWndBase::s_bIsMouseOnWnd = 0;
CUIWndBase* CUIWndBase::s_pEditBox = nullptr;
CUIWndBase* CUIWndBase::s_pKeyFocusWnd = nullptr;
int CUIWndBase::s_bIsClickWnd = 0;
CUIWndBase* CUIWndBase::s_pTopWnd = nullptr;
CUIWndBase* CUIWndBase::s_pBottomWnd = nullptr;
CUIWndBase* CUIWndBase::s_pMessageBox = nullptr;
int CUIWndBase::s_nModelWndNumb = 0;
int CUIWndBase::s_bCanTransformView = 0;
CUIWndBase* CUIWndBase::s_pCurMouseWnd = nullptr;
int CUIWndBase::s_bIsExitGame = 0;
CUIWndBase* CUIWndBase::s_pModelWnd = nullptr;
CUIWndBase* CUIWndBase::s_pMenu = nullptr;
CUIWndBase* CUIWndBase::s_pInlayWnd = nullptr;
int CUIWndBase::s_bInvalidShortKey = 0;
CUIWndBase* CUIWndBase::s_pTooltipsWnd = nullptr;
int CUIWndBase::s_nSenceMouseID = -1;
int CUIWndBase::s_nDefTipsCharGap = 3;
int CUIWndBase::s_nDefTipsLineGap = 0;
DWORD CUIWndBase::s_dwLastKeenVoiceTick = 0;

namespace
{
constexpr DWORD kKeenVoiceInterval = 200;
constexpr DWORD kItemTipsColor = 0xFFE7CD7Eu;

// The 14 UI-wide window pointers that never outlive their window.
CUIWndBase** const kWindowStatics[] = {
    &CUIWndBase::s_pCurScreenFocus, &CUIWndBase::s_pOldScreenFocus, &CUIWndBase::s_pLockWnd,  &CUIWndBase::s_pDragWnd,
    &CUIWndBase::s_pEditBox,        &CUIWndBase::s_pKeyFocusWnd,    &CUIWndBase::s_pTopWnd,   &CUIWndBase::s_pBottomWnd,
    &CUIWndBase::s_pMessageBox,     &CUIWndBase::s_pCurMouseWnd,    &CUIWndBase::s_pModelWnd, &CUIWndBase::s_pMenu,
    &CUIWndBase::s_pInlayWnd,       &CUIWndBase::s_pTooltipsWnd,
};

// The window size of the configured resolution.
void ConfiguredScreen(int& w, int& h)
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    w = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
    h = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}

// Detaches the descriptor the core's item-tooltip window shows.
void DetachCoreItemTips()
{
    if (CUICore* core = CUICore::GetUICore())
        if (CUICtrlItemTootips* tips = core->GetItemTootipsWnd()) tips->AttachTootips(nullptr);
}

// Fills the owned slot from a text and points the shown slot at it; null text clears it.
UI_ITEM_TOOTIPS_DESC* TipsFromText(const char16_t* text, UI_ITEM_TOOTIPS_DESC*& owned)
{
    if (!text) return nullptr;
    if (!owned) owned = new (std::nothrow) UI_ITEM_TOOTIPS_DESC();
    if (!owned) return nullptr;
    owned->ClearString();
    CUIWndBase::StringToItemTips(text, *owned);
    return owned;
}

// Copies a descriptor into the owned slot; null when that cannot be done.
UI_ITEM_TOOTIPS_DESC* TipsFromDesc(const UI_ITEM_TOOTIPS_DESC* desc, UI_ITEM_TOOTIPS_DESC*& owned)
{
    if (!desc) return nullptr;
    if (!owned)
        owned = new (std::nothrow) UI_ITEM_TOOTIPS_DESC(*desc);
    else if (owned != desc)
        *owned = *desc;
    return owned;
}
}  // namespace

CUIWndBase::CUIWndBase() = default;

CUIWndBase::CUIWndBase(const CUIWndBase& other)
{
    CopyFields(other);
}

CUIWndBase& CUIWndBase::operator=(const CUIWndBase& other)
{
    if (this != &other) CopyFields(other);
    return *this;
}

void CUIWndBase::CopyFields(const CUIWndBase& other)
{
    m_TmplData = other.m_TmplData;
    m_bPlainHitTest = other.m_bPlainHitTest;
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    m_dwWidth = other.m_dwWidth;
    m_dwHeight = other.m_dwHeight;
    m_dwHandle = other.m_dwHandle;
    m_bRender = other.m_bRender;
    m_bActive = other.m_bActive;
    m_bDisable = other.m_bDisable;
    m_bQuery = other.m_bQuery;
    m_dwStyle = other.m_dwStyle;
    m_bMoveX = other.m_bMoveX;
    m_bMoveY = other.m_bMoveY;
    m_nMinX = other.m_nMinX;
    m_nMaxX = other.m_nMaxX;
    m_nMinY = other.m_nMinY;
    m_nMaxY = other.m_nMaxY;
    m_eTipsPosType = other.m_eTipsPosType;
    // Descriptors are copied, never shared: each window frees its own.
    FreeItemTips();
    if (other.m_pOwnItemTips) m_pOwnItemTips = new (std::nothrow) UI_ITEM_TOOTIPS_DESC(*other.m_pOwnItemTips);
    if (other.m_pOwnRightItemTips)
        m_pOwnRightItemTips = new (std::nothrow) UI_ITEM_TOOTIPS_DESC(*other.m_pOwnRightItemTips);
    if (other.m_pOwnSecItemTips) m_pOwnSecItemTips = new (std::nothrow) UI_ITEM_TOOTIPS_DESC(*other.m_pOwnSecItemTips);
    m_pItemTips = other.m_pItemTips == other.m_pOwnItemTips ? m_pOwnItemTips : other.m_pItemTips;
    m_pRightItemTips =
        other.m_pRightItemTips == other.m_pOwnRightItemTips ? m_pOwnRightItemTips : other.m_pRightItemTips;
    m_pSecItemTips = other.m_pSecItemTips == other.m_pOwnSecItemTips ? m_pOwnSecItemTips : other.m_pSecItemTips;
    m_strTips = other.m_strTips;
    m_dwTipsWidth = other.m_dwTipsWidth;
    m_dwTipsHeight = other.m_dwTipsHeight;
    m_nTipsRenderState[0] = other.m_nTipsRenderState[0];
    m_nTipsRenderState[1] = other.m_nTipsRenderState[1];
    m_pFather = other.m_pFather;
    m_dwFocus = other.m_dwFocus;
    std::memcpy(m_szName, other.m_szName, sizeof(m_szName));
    std::memcpy(m_bMsgState, other.m_bMsgState, sizeof(m_bMsgState));
    m_dwHodKey = other.m_dwHodKey;
    m_bTipsState = other.m_bTipsState;
    m_dwBackColor = other.m_dwBackColor;
    m_nKeenVoice = other.m_nKeenVoice;
    m_nClickVoice = other.m_nClickVoice;
    m_nMouseID = other.m_nMouseID;
    m_nIndexInFather = other.m_nIndexInFather;
    m_bFillScreen = other.m_bFillScreen;
    m_bSortWnd = other.m_bSortWnd;
    m_dwBasePlusData = other.m_dwBasePlusData;
    m_nTipsOffsetX = other.m_nTipsOffsetX;
    m_nTipsOffsetY = other.m_nTipsOffsetY;
    m_bManuTipsOffset = other.m_bManuTipsOffset;
    // A copy is in no layer: the core holds the original.
    m_dwLayer = 0;
    m_eLayerType = other.m_eLayerType;
}

void CUIWndBase::FreeItemTips()
{
    delete m_pOwnItemTips;
    delete m_pOwnRightItemTips;
    delete m_pOwnSecItemTips;
    m_pItemTips = m_pRightItemTips = m_pOwnItemTips = m_pOwnRightItemTips = nullptr;
    m_pSecItemTips = m_pOwnSecItemTips = nullptr;
}

CUIWndBase::~CUIWndBase()
{
    if (!s_bIsExitGame)
    {
        for (CUIWndBase** p : kWindowStatics)
            if (*p == this) *p = nullptr;
        // The core keeps no pointer to a window that is gone.
        if (CUICore* core = CUICore::GetUICore()) core->ForgetWindow(this);
    }
    FreeItemTips();
}

// Virtual operations with a base behaviour.

void CUIWndBase::KeyDown(int a, int b, int c, int d)
{
    if (m_pFather && m_pFather->IsRender()) m_pFather->KeyDown(a, b, c, d);
}

void CUIWndBase::KeyDown(DWORD key)
{
    if (m_pFather && m_pFather->IsRender()) m_pFather->KeyDown(key);
}

int CUIWndBase::CallBackRefreshTips(CUIWndBase* wnd, SCallBackTips& tips)
{
    return m_pFather ? m_pFather->CallBackRefreshTips(wnd, tips) : 0;
}

void CUIWndBase::ShowWindow(int show)
{
    m_bRender = show;
    m_bActive = show;
}

int CUIWndBase::IsOnWindowEx(LONG px, LONG py)
{
    return m_nX < px && px < Right() && m_nY < py && py < Bottom();
}

// Geometry and tree.

void CUIWndBase::SetWindowPosition(ENUM_WINDOW_POS_TYPE type)
{
    int w = 0, h = 0;
    ConfiguredScreen(w, h);
    switch (type)
    {
        case UI_WNDPOS_CENTER:
            m_nX = w / 2 - static_cast<LONG>(m_dwWidth) / 2;
            m_nY = h / 2 - static_cast<LONG>(m_dwHeight) / 2;
            break;
        case UI_WNDPOS_TOPLEFT:
            m_nX = 0;
            m_nY = 0;
            break;
        case UI_WNDPOS_TOPRIGHT:
            m_nX = w - static_cast<LONG>(m_dwWidth);
            m_nY = 0;
            break;
        default:
            break;
    }
}

void CUIWndBase::SetFatherWnd(CUIWndBase* father)
{
    if (m_dwLayer || father == this) return;
    m_pFather = father;
}

CUIWndBase* CUIWndBase::GetTopFatherWnd() const
{
    CUIWndBase* w = m_pFather;
    while (w && w->m_pFather) w = w->m_pFather;
    return w;
}

void CUIWndBase::LockX(LONG min, LONG max)
{
    m_bMoveX = 1;
    m_nMinX = min;
    m_nMaxX = max;
}

void CUIWndBase::LockY(LONG min, LONG max)
{
    m_bMoveY = 1;
    m_nMinY = min;
    m_nMaxY = max;
}

void CUIWndBase::UnLockX()
{
    m_bMoveX = 0;
    m_nMinX = m_nMaxX = 0;
}

void CUIWndBase::UnLockY()
{
    m_bMoveY = 0;
    m_nMinY = m_nMaxY = 0;
}

void CUIWndBase::MoveWindow(LONG dx, LONG dy)
{
    if (m_bMoveX)
    {
        m_nX += dx;
        if (m_nX < m_nMinX) m_nX = m_nMinX;
        if (m_nX > m_nMaxX) m_nX = m_nMaxX;
    }
    if (m_bMoveY)
    {
        m_nY += dy;
        if (m_nY < m_nMinY) m_nY = m_nMinY;
        if (m_nY > m_nMaxY) m_nY = m_nMaxY;
    }
    MoveWindowEvent(-1, dx, dy);
    if (m_pFather) m_pFather->MoveWindowEvent(m_nIndexInFather, dx, dy);
}

void CUIWndBase::GetScreenPosition(LONG& x, LONG& y) const
{
    x = 0;
    y = 0;
    for (const CUIWndBase* w = this; w; w = w->m_pFather)
    {
        x += w->m_nX;
        y += w->m_nY;
    }
}

void CUIWndBase::WindowToScreen(LONG& x, LONG& y) const
{
    LONG sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    x += sx;
    y += sy;
}

void CUIWndBase::ScreenToWindow(LONG& x, LONG& y) const
{
    LONG sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    x = CUICore::s_info.x - sx;
    y = CUICore::s_info.y - sy;
}

void CUIWndBase::ScreenToFatherWindow(LONG& x, LONG& y) const
{
    (m_pFather ? m_pFather : this)->ScreenToWindow(x, y);
}

void CUIWndBase::ChildToFather(LONG& x, LONG& y) const
{
    x += m_nX;
    y += m_nY;
}

void CUIWndBase::FatherToChild(LONG& x, LONG& y) const
{
    const CUIWndBase* w = m_pFather ? m_pFather : this;
    x -= w->m_nX;
    y -= w->m_nY;
}

int CUIWndBase::IsOnWindow(LONG px, LONG py)
{
    if (!m_bPlainHitTest) return IsOnWindowEx(px, py);
    return m_nX < px && px < Right() && m_nY < py && py < Bottom();
}

int CUIWndBase::IsOutWindow() const
{
    LONG x = 0, y = 0;
    ScreenToWindow(x, y);
    return x < 0 || y < 0 || x >= static_cast<LONG>(m_dwWidth) || y >= static_cast<LONG>(m_dwHeight);
}

int CUIWndBase::IsWindowName(const char* name) const
{
    return name && std::strncmp(m_szName, name, sizeof(m_szName)) == 0 && std::strlen(name) < sizeof(m_szName);
}

void CUIWndBase::SetWindowName(const char* name)
{
    std::memset(m_szName, 0, sizeof(m_szName));
    if (!name) return;
    std::strncpy(m_szName, name, sizeof(m_szName) - 1);
}

void CUIWndBase::SetSelfToFatherFocus()
{
    for (CUIWndBase* a = m_pFather; a && a->m_pFather; a = a->m_pFather) a->m_pFather->m_dwFocus = a->m_dwHandle;
}

// Layers.

void CUIWndBase::AddToLayer()
{
    CUICore* core = CUICore::GetUICore();
    if (!core || m_bDisable || m_dwLayer) return;
    core->AttachFatherLayer(0, this);
    if (m_dwLayer && IsModelDialog()) ++s_nModelWndNumb;
}

void CUIWndBase::AttachFatherLayer()
{
    CUICore* core = CUICore::GetUICore();
    if (!core || m_bDisable || !m_pFather || m_dwLayer || !m_pFather->m_dwLayer) return;
    core->AttachFatherLayer(m_pFather->m_dwLayer, this);
    if (m_dwLayer && IsModelDialog()) ++s_nModelWndNumb;
}

void CUIWndBase::DelFromLayer()
{
    CUICore* core = CUICore::GetUICore();
    if (!core || !m_dwLayer) return;
    core->UnAttachFather(this);
    if (IsModelDialog() && !m_dwLayer && s_nModelWndNumb > 0) --s_nModelWndNumb;
}

void CUIWndBase::SetTopWindow(CUIWndBase* w)
{
    if (w == s_pTopWnd) return;
    if (s_pTopWnd) s_pTopWnd->ShowWindow(1);
    s_pTopWnd = w;
    if (w && w->m_dwLayer) w->ShowWindow(0);
}

void CUIWndBase::SetBottomWindow(CUIWndBase* w)
{
    if (s_pBottomWnd) s_pBottomWnd->ShowWindow(1);
    s_pBottomWnd = w;
    if (w && w->m_dwLayer) w->ShowWindow(0);
}

int CUIWndBase::IsHaveModelWnd()
{
    return (s_pCurMouseWnd && s_pCurMouseWnd->IsModelDialog()) || s_nModelWndNumb != 0;
}

void CUIWndBase::ClearGloblePointer()
{
    for (CUIWndBase** p : kWindowStatics) *p = nullptr;
}

// Hot keys and hooks.

int CUIWndBase::AddHodKey(int a, int b, int c, DWORD id)
{
    CUICore* core = CUICore::GetUICore();
    if (!core || !core->AddHodKey(this, a, b, c, id)) return 0;
    m_dwHodKey = id;
    return 1;
}

void CUIWndBase::DelHodKey()
{
    if (CUICore* core = CUICore::GetUICore()) core->DelHodKey(this, m_dwHodKey);
}

int CUIWndBase::AddMouseHook(ENUM_MESSAGE_TYPE type)
{
    CUICore* core = CUICore::GetUICore();
    return core ? core->AddMouseHook(this, type) : 0;
}

void CUIWndBase::DelMouseHook()
{
    if (CUICore* core = CUICore::GetUICore()) core->DelMouseHook(this);
}

// Tooltips.

int CUIWndBase::GetDefTooltipsCharGap()
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    return driver && driver->IsTrueTypeFontEnable() ? 0 : s_nDefTipsCharGap;
}

void CUIWndBase::SetTootips(const char16_t* text)
{
    m_strTips = text ? text : u"";
    m_dwTipsWidth = 0;
    m_dwTipsHeight = 0;
    if (CUIDriver* driver = CUIDriver::s_pDriver; driver && text)
    {
        m_dwTipsWidth = static_cast<DWORD>(driver->GetStringWidth(text, GetDefTooltipsCharGap(), 1));
        m_dwTipsHeight = static_cast<DWORD>(driver->GetFontHeight());
    }
}

void CUIWndBase::StringToItemTips(const char16_t* text, UI_ITEM_TOOTIPS_DESC& desc)
{
    if (!text) return;
    const char16_t* start = text;
    for (const char16_t* p = text;; ++p)
    {
        if (*p != u'\n' && *p != 0) continue;
        const char16_t* end = p;
        if (*p == u'\n' && end > start && end[-1] == u'\r') --end;
        CUIEditString line(start, static_cast<int>(end - start));
        desc.AddString(line.GetString() ? line.GetString() : u"", kItemTipsColor, 0, 1, 0, 0);
        if (*p == 0) break;
        start = p + 1;
    }
}

void CUIWndBase::SetItemTips(const char16_t* text)
{
    DetachCoreItemTips();
    m_pItemTips = TipsFromText(text, m_pOwnItemTips);
    if (m_pItemTips) SetItemIipsRect(0, 0, static_cast<int>(m_dwWidth), static_cast<int>(m_dwHeight), UI_TIPSPOS_5);
}

void CUIWndBase::SetItemTips(const UI_ITEM_TOOTIPS_DESC* desc, ENUM_TOOTIPS_POS_TYPE type)
{
    DetachCoreItemTips();
    UI_ITEM_TOOTIPS_DESC* copy = TipsFromDesc(desc, m_pOwnItemTips);
    if (!copy) return;
    m_pItemTips = copy;
    SetItemIipsRect(0, 0, static_cast<int>(m_dwWidth), static_cast<int>(m_dwHeight), type);
}

void CUIWndBase::SetRightItemTips(const char16_t* text)
{
    DetachCoreItemTips();
    m_pRightItemTips = TipsFromText(text, m_pOwnRightItemTips);
    if (m_pRightItemTips)
        SetRightItemIipsRect(0, 0, static_cast<int>(m_dwWidth), static_cast<int>(m_dwHeight), UI_TIPSPOS_5);
}

void CUIWndBase::SetRightItemTips(const UI_ITEM_TOOTIPS_DESC* desc, ENUM_TOOTIPS_POS_TYPE type)
{
    DetachCoreItemTips();
    UI_ITEM_TOOTIPS_DESC* copy = TipsFromDesc(desc, m_pOwnRightItemTips);
    if (!copy) return;
    m_pRightItemTips = copy;
    SetRightItemIipsRect(0, 0, static_cast<int>(m_dwWidth), static_cast<int>(m_dwHeight), type);
}

void CUIWndBase::SetSecItemTips(const char16_t* text)
{
    m_pSecItemTips = TipsFromText(text, m_pOwnSecItemTips);
}

void CUIWndBase::SetSecItemTips(const UI_ITEM_TOOTIPS_DESC* desc, ENUM_TOOTIPS_POS_TYPE)
{
    m_pSecItemTips = nullptr;
    m_pSecItemTips = TipsFromDesc(desc, m_pOwnSecItemTips);
}

void CUIWndBase::SetItemIipsRect(int x, int y, int w, int h, ENUM_TOOTIPS_POS_TYPE type)
{
    if (!m_pItemTips) return;
    m_pItemTips->m_rcAnchor[0] = x;
    m_pItemTips->m_rcAnchor[1] = y;
    m_pItemTips->m_rcAnchor[2] = w;
    m_pItemTips->m_rcAnchor[3] = h;
    m_pItemTips->m_ePosType = type;
    m_eTipsPosType = type;
}

void CUIWndBase::SetRightItemIipsRect(int x, int y, int w, int h, ENUM_TOOTIPS_POS_TYPE type)
{
    if (!m_pRightItemTips) return;
    m_pRightItemTips->m_rcAnchor[0] = x;
    m_pRightItemTips->m_rcAnchor[1] = y;
    m_pRightItemTips->m_rcAnchor[2] = w;
    m_pRightItemTips->m_rcAnchor[3] = h;
    m_pRightItemTips->m_ePosType = type;
    m_eTipsPosType = type;
}

// The mouse.

void CUIWndBase::PlayKeenVoice()
{
    if (m_nKeenVoice < 0 || this == s_pOldScreenFocus) return;
    const DWORD now = GetTickCount();
    if (now - s_dwLastKeenVoiceTick <= kKeenVoiceInterval) return;
    PlaySoundInUI(static_cast<DWORD>(m_nKeenVoice), 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    s_dwLastKeenVoiceTick = now;
}

void CUIWndBase::mouse_on(const SMOUSEINFO& m)
{
    if (!m_dwHandle && !m_bActive) return;
    m_dwFocus = m_dwHandle;
    s_pCurScreenFocus = this;
    s_pTooltipsWnd = this;
    s_bIsClickWnd = 0;
    s_bCanTransformView = 0;
    if (s_pLockWnd && s_pLockWnd != this)
    {
        s_pCurScreenFocus = nullptr;
        return;
    }
    if (!m_bActive || m_bDisable)
    {
        if (m_pFather) s_pCurScreenFocus = m_pFather;
        return;
    }
    if (this != s_pOldScreenFocus) MouseIn(m.x, m.y);
    if (m_pFather) m_pFather->m_dwFocus = m_dwHandle;
    SMOUSEINFO child = m;
    LogicChild(child);
    if (m_dwFocus != m_dwHandle) return;

    const LONG x = m.x, y = m.y;
    const LONG fx = x + m_nX, fy = y + m_nY;
    const int kind = m.eMouseType % 4;
    const DWORD button = static_cast<DWORD>(m.eMouseType / 4 + 1);
    const bool leftFirstMode = g_CfgMirvane.m_UI.ui_MouseButtonMode == 1;
    CUIWndBase* father = m_pFather;
    const CUICore* core = CUICore::GetUICore();
    const bool pressedHere =
        core && kind == 2 && core->GetOldStateWnd(static_cast<ENUM_UI_MOUSE_TYPE>(m.eMouseType - 1)) == this;

    if (m_bMsgState[UI_MSG_MOUSEON])
    {
        MouseOn(x, y, m.nWheel);
        if (father) father->MouseOn(fx, fy, m.nWheel);
    }
    if (m.eMouseType != UI_MOUSE_MOVE && kind == 3 && m_bMsgState[UI_MSG_DBCLICK])
    {
        if (leftFirstMode)
        {
            DbClick(button, x, y);
            if (father) father->DbClick(button, fx, fy);
        }
        else
        {
            Click(3, x, y);
            if (father) father->Click(3, fx, fy);
        }
        s_pDragWnd = nullptr;
    }
    if (kind == 2 && m_bMsgState[UI_MSG_CLICK])
    {
        if (pressedHere)
        {
            if (!leftFirstMode && m.eMouseType == UI_MOUSE_RBUTTON_CLICK)
            {
                DbClick(1, x, y);
                if (father) father->DbClick(1, fx, fy);
            }
            else
            {
                Click(button, x, y);
                if (father) father->Click(button, fx, fy);
                s_bIsClickWnd = 1;
                if (m_nClickVoice >= 0)
                    PlaySoundInUI(static_cast<DWORD>(m_nClickVoice), 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
            }
        }
        else
            PlayKeenVoice();
        s_pDragWnd = nullptr;
    }
    else
        PlayKeenVoice();

    if (kind == 0 && m.eMouseType != UI_MOUSE_MOVE && m_bMsgState[UI_MSG_MOUSEUP])
    {
        MouseUp(button, x, y);
        if (father) father->MouseUp(button, fx, fy);
        s_pDragWnd = nullptr;
    }
    if (kind == 1 && m_bMsgState[UI_MSG_MOUSEDOWN])
    {
        MouseDown(button, x, y);
        if (father) father->MouseDown(button, fx, fy);
    }
}

void CUIWndBase::mouse_out()
{
    const CUICore* core = CUICore::GetUICore();
    CUIWndBase* cur = core ? core->GetCurVesselWnd() : nullptr;
    CUIWndBase* old = core ? core->GetOldVesselWnd() : nullptr;
    if ((cur && old && cur != old) || (old && !old->IsRender()))
    {
        for (CUIWndBase* w = this; w; w = w->m_pFather) w->MouseOut();
        return;
    }
    LONG x = 0, y = 0;
    ScreenToWindow(x, y);
    for (CUIWndBase* w = this; w; w = w->m_pFather)
    {
        if (!(0 < x && x < static_cast<LONG>(w->m_dwWidth) && 0 < y && y < static_cast<LONG>(w->m_dwHeight)))
            w->MouseOut();
        x += w->m_nX;
        y += w->m_nY;
    }
}
