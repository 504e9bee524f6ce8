#include "ui/text/UIMessageBallMng.h"

#include <algorithm>
#include <string>

#include "brelix/WinIniFile.h"
#include "system/core/PathMng.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/UICore.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32/clock.h"

CUIMessageBallMng* CUIMessageBallMng::s_pMsgBallDlg = nullptr;

namespace
{
constexpr DWORD kMsgBallForever = 268435455u;
// Show times in ms by type; types 0-9 are read from "RollMsg".
DWORD g_MsgBallShowTime[CUIMessageBallMng::kTypeCount] = {
    5000, 5000, 5000, 15000, 15000, 15000, 25000, 25000, kMsgBallForever, kMsgBallForever, 0, 0, 0};
constexpr DWORD kMsgBallDefaultShowTime[10] = {5000,  5000,  5000,  15000,           15000,
                                               15000, 25000, 25000, kMsgBallForever, kMsgBallForever};
constexpr DWORD kMsgBallGfx[CUIMessageBallMng::kTypeCount] = {5, 8, 5, 2, 2, 2, 1, 4, 6, 7, 0, 0, 0};
constexpr int kMsgBallTextStyle[CUIMessageBallMng::kTypeCount] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0};
constexpr DWORD kMsgBallSound = 617;
constexpr DWORD kMsgBallStepMs = 50;
constexpr DWORD kMsgBallClearMs = 500;
constexpr DWORD kMsgBallFlickMs = 2000;
constexpr int kMsgBallRowGap = 30;
constexpr int kMsgBallColumnLimit = 273;
constexpr int kMsgBallMaxBalls = 15;
constexpr int kMsgBallMoveOnCount = 6;
constexpr DWORD kMsgBallNoData = 0xFFFFFFFFu;
constexpr DWORD kMsgBallDataLimit = 1024;
constexpr int kMsgBallLinkLimit = 1023;
// A notice shown no longer than this goes over the windows.
constexpr DWORD kMsgBallNoticeMs = 25000;

DWORD MsgBallGfxWidth(DWORD pic)
{
    const CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    return gfx && pic ? gfx->GetGfxWidth(pic) : 0;
}

DWORD MsgBallGfxHeight(DWORD pic)
{
    const CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    return gfx && pic ? gfx->GetGfxHeight(pic) : 0;
}

// A ball's box in the column: its picture, at least 28 high, and its words beside it.
int MsgBallBoxHeight(DWORD pic)
{
    return std::max(28, static_cast<int>(MsgBallGfxHeight(pic)));
}

int MsgBallBoxRight(const CUICtrlMessageBallDesc& b)
{
    return std::max(37, 12 + static_cast<int>(MsgBallGfxWidth(b.m_dwPic)) + b.m_nTextWidth);
}

int MsgBallType(int type)
{
    return type < 0 || type >= CUIMessageBallMng::kTypeCount ? 0 : type;
}
}  // namespace

DWORD CUIMessageBallMng::GetShowTime(int type)
{
    return g_MsgBallShowTime[MsgBallType(type)];
}

void CUIMessageBallMng::SetShowTime(int type, DWORD ms)
{
    if (type >= 0 && type < kTypeCount) g_MsgBallShowTime[type] = ms;
}

CUIMessageBallMng::CUIMessageBallMng()
{
    m_Mouse.x = m_Mouse.y = m_Mouse.nWheel = m_Mouse.bLButton = 1;
    m_Mouse.bMButton = m_Mouse.bRButton = m_Mouse.bMove = m_Mouse.eMouseType = 1;
    s_pMsgBallDlg = this;
}

CUIMessageBallMng::~CUIMessageBallMng()
{
    if (s_pMsgBallDlg == this) s_pMsgBallDlg = nullptr;
}

CUIMessageBallMng::CUIMessageBallMng(const CUIMessageBallMng& other)
{
    *this = other;
}

CUIMessageBallMng& CUIMessageBallMng::operator=(const CUIMessageBallMng& other)
{
    if (this == &other) return *this;
    for (int i = 0; i < 24; ++i) m_nReserved[i] = other.m_nReserved[i];
    for (int i = 0; i < kBallCount; ++i) m_MsgBalls[i] = other.m_MsgBalls[i];
    m_nReceiveStart = other.m_nReceiveStart;
    m_nFlyStart = other.m_nFlyStart;
    m_nWaitStart = other.m_nWaitStart;
    m_nReceiveNumb = other.m_nReceiveNumb;
    m_nFlyNumb = other.m_nFlyNumb;
    m_nWaitNumb = other.m_nWaitNumb;
    m_nTotleNumb = other.m_nTotleNumb;
    m_nUnused1 = other.m_nUnused1;
    m_nUnused2 = other.m_nUnused2;
    m_nFlySpeed = other.m_nFlySpeed;
    m_dwLastWaitTick = other.m_dwLastWaitTick;
    m_dwLastFlyTick = other.m_dwLastFlyTick;
    m_dwLastClearTick = other.m_dwLastClearTick;
    m_nModel = other.m_nModel;
    m_nLogicState = other.m_nLogicState;
    m_nRenderState = other.m_nRenderState;
    m_Mouse = other.m_Mouse;
    m_nFlickBall = other.m_nFlickBall;
    m_nFlickState = other.m_nFlickState;
    m_dwFlickTick = other.m_dwFlickTick;
    m_dwFlickStart = other.m_dwFlickStart;
    m_dwFlickAlpha = other.m_dwFlickAlpha;
    m_nRightMargin = other.m_nRightMargin;
    m_pReceiveWnd = other.m_pReceiveWnd;
    m_pReceiveDlg = other.m_pReceiveDlg;
    m_pfnCallBack = other.m_pfnCallBack;
    m_pEvent = other.m_pEvent;
    m_pTxtLookWnd = other.m_pTxtLookWnd;
    m_pfnClock = other.m_pfnClock;
    return *this;
}

DWORD CUIMessageBallMng::Now() const
{
    return m_pfnClock ? m_pfnClock() : GetTickCount();
}

int CUIMessageBallMng::ScreenWidth() const
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
}

int CUIMessageBallMng::ScreenHeight() const
{
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    return cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
}

int CUIMessageBallMng::IsHolderShown() const
{
    return m_pReceiveDlg && m_pReceiveDlg->IsRender();
}

int CUIMessageBallMng::ColumnBase() const
{
    return IsHolderShown() ? static_cast<int>(m_pReceiveDlg->GetY()) - 60 : ScreenHeight() - 150;
}

int CUIMessageBallMng::Build()
{
    LoadMsgShowTimeFromCfg();
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->QueryGfx(kMsgBallGfx, kTypeCount);
    return 1;
}

void CUIMessageBallMng::Release()
{
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->ReleaseGfx(kMsgBallGfx, kTypeCount);
}

void CUIMessageBallMng::LoadMsgShowTimeFromCfg()
{
    for (int i = 0; i < 10; ++i) g_MsgBallShowTime[i] = kMsgBallDefaultShowTime[i];
    const std::string path = std::string(g_PathMng.GetSystemPath()) + "System.cfg";
    CWinIniFile ini;
    if (ini.Init(path.c_str()) != S_OK) return;
    for (int i = 0; i < 10; ++i)
    {
        const std::string key = "Level" + std::to_string(i + 1);
        g_MsgBallShowTime[i] = ini.LoadProfileDWord("RollMsg", key.c_str(), kMsgBallDefaultShowTime[i]);
    }
}

int CUIMessageBallMng::FindSameMsgBall(const char16_t* text) const
{
    for (int i = 0; i < kBallCount; ++i)
        if (m_MsgBalls[i].m_nState != MSGBALL_FREE && m_MsgBalls[i].m_strText.IsSame(text)) return i;
    return -1;
}

int CUIMessageBallMng::SwapReceiveMsgToEnd(int pos)
{
    if (pos < 0 || pos >= m_nReceiveNumb) return -1;
    for (int j = pos; j + 1 < m_nReceiveNumb; ++j)
    {
        const int a = Ring(m_nReceiveStart + j), b = Ring(m_nReceiveStart + j + 1);
        m_MsgBalls[a].Swap(m_MsgBalls[b]);
        if (m_nFlickBall == a)
            m_nFlickBall = b;
        else if (m_nFlickBall == b)
            m_nFlickBall = a;
    }
    const int end = Ring(m_nReceiveStart + m_nReceiveNumb - 1);
    m_MsgBalls[end].m_dwStateTime = Now();
    return end;
}

int CUIMessageBallMng::AddMsgBall(const char16_t* text, int type, DWORD data, const char16_t* linkText, int linkLen)
{
    if (!text) return -1;
    type = MsgBallType(type);
    if (type == 0)
    {
        const int same = FindSameMsgBall(text);
        if (same >= 0)
        {
            if (m_MsgBalls[same].m_nState == MSGBALL_RECEIVE)
            {
                const int pos = Ring(same - m_nReceiveStart);
                m_nFlickBall = SwapReceiveMsgToEnd(pos);
                m_nFlickState = 0;
                m_dwFlickTick = 0;
                m_dwFlickAlpha = 255;
                const CUICore* core = CUICore::GetUICore();
                m_dwFlickStart = core ? core->m_dwCurFrameTick : Now();
            }
            return 0;
        }
    }
    if (data >= kMsgBallDataLimit) data = kMsgBallNoData;
    if (m_nTotleNumb >= kMsgBallMoveOnCount) PutLastWaitMsgToFly();
    // The ring is full only when nothing could move on: the oldest received ball makes room.
    if (m_nTotleNumb >= kBallCount && m_nReceiveNumb > 0) RemoveReceived(0);
    if (m_nTotleNumb >= kBallCount) return -1;
    if (m_nWaitNumb == 0) m_nWaitStart = Ring(m_nFlyStart + m_nFlyNumb);
    CUICtrlMessageBallDesc& ball = m_MsgBalls[Ring(m_nWaitStart + m_nWaitNumb)];
    ball.ClearData();
    ball.m_dwPic = kMsgBallGfx[type];
    const CUICore* core = CUICore::GetUICore();
    ball.m_dwAddTime = core ? core->m_dwCurFrameTick : 0;
    ball.m_nType = type;
    ball.m_nState = MSGBALL_WAIT;
    ball.m_dwData = data;
    ball.m_bVisible = 1;
    ball.m_strText = text;
    if (linkText)
    {
        // A counted link is data: its zero units are kept.
        if (linkLen >= 1 && linkLen <= kMsgBallLinkLimit)
            ball.m_strLink.SetString(linkText, 0, linkLen);
        else
            ball.m_strLink = linkText;
        if (ball.m_strLink.IsSame(u" ")) ball.m_strLink.Empty();
    }
    if (CUIDriver* drv = CUIDriver::s_pDriver) ball.m_nTextWidth = drv->GetStringWidth(text, 2, 1);
    ball.m_Gfx.bLoop = data < kMsgBallDataLimit ? 1 : 0;
    ball.m_Gfx.dwGfxID = ball.m_dwPic;
    ball.m_Gfx.dwReserved = data;
    ++m_nWaitNumb;
    ++m_nTotleNumb;
    return m_nWaitStart + m_nWaitNumb - 1;
}

void CUIMessageBallMng::PutLastWaitMsgToFly()
{
    if (m_nWaitNumb <= 0) return;
    const int slot = m_nWaitStart;
    CUICtrlMessageBallDesc& ball = m_MsgBalls[slot];
    const DWORD now = Now();
    ball.m_nDistance = ScreenWidth();
    ball.m_dwStateTime = now;
    ball.m_nState = MSGBALL_FLY;
    PlaySoundInUI(kMsgBallSound, 1, static_cast<ENUM_SORREL_PLAYMODE>(0));
    m_nWaitStart = Ring(m_nWaitStart + 1);
    --m_nWaitNumb;
    if (m_nFlyNumb == 0)
    {
        m_nFlyStart = slot;
        m_dwLastFlyTick = now;
    }
    ++m_nFlyNumb;
    for (int i = m_nFlyNumb - 2; i >= 0; --i)
    {
        CUICtrlMessageBallDesc& older = Flying(i);
        const int reach = Flying(i + 1).m_nDistance + older.m_nTextWidth;
        if (older.m_nDistance <= reach + 28) older.m_nDistance = reach + 30;
    }
    const int sw = ScreenWidth();
    while (m_nFlyNumb > 0 && Flying(0).m_nDistance > sw - 10) PutLastFlyMsgToReceive();
    if (m_nTotleNumb >= kMsgBallMoveOnCount) PutLastFlyMsgToReceive();
}

void CUIMessageBallMng::PutLastFlyMsgToReceive()
{
    if (m_nFlyNumb <= 0) return;
    const int slot = m_nFlyStart;
    CUICtrlMessageBallDesc& ball = m_MsgBalls[slot];
    ball.m_nDistance = 0;
    ball.m_dwStateTime = Now();
    ball.m_nState = MSGBALL_RECEIVE;
    m_nFlyStart = Ring(m_nFlyStart + 1);
    --m_nFlyNumb;
    if (m_nReceiveNumb == 0) m_nReceiveStart = slot;
    ++m_nReceiveNumb;
    for (int i = m_nReceiveNumb - 2; i >= 0; --i)
    {
        CUICtrlMessageBallDesc& older = Received(i);
        const int newer = Received(i + 1).m_nDistance;
        if (older.m_nDistance <= newer) older.m_nDistance = newer + kMsgBallRowGap;
    }
    while (m_nReceiveNumb > 0 && Received(0).m_nDistance >= kMsgBallColumnLimit) RemoveReceived(0);
    if (m_nTotleNumb > kMsgBallMaxBalls && m_nReceiveNumb > 0) RemoveReceived(0);
}

void CUIMessageBallMng::RemoveReceived(int pos)
{
    if (pos < 0 || pos >= m_nReceiveNumb) return;
    for (int j = pos; j >= 1; --j)
    {
        const int a = Ring(m_nReceiveStart + j), b = Ring(m_nReceiveStart + j - 1);
        m_MsgBalls[a].Swap(m_MsgBalls[b]);
        if (m_nFlickBall == a)
            m_nFlickBall = b;
        else if (m_nFlickBall == b)
            m_nFlickBall = a;
    }
    if (m_nFlickBall == m_nReceiveStart) m_nFlickBall = -1;
    m_MsgBalls[m_nReceiveStart].ClearData();
    m_nReceiveStart = Ring(m_nReceiveStart + 1);
    --m_nReceiveNumb;
    --m_nTotleNumb;
}

void CUIMessageBallMng::ClickReceived(int pos, int kind)
{
    CUICtrlMessageBallDesc& ball = Received(pos);
    if (kind == 2) ball.m_bClicked = 1;
    if (m_pfnCallBack) m_pfnCallBack(kind, ball.m_dwData, ball.m_strLink.GetString(), ball.m_strLink.GetLength());
    if (kind == 2 && m_pEvent) m_pEvent->ClickMsgBall(&ball);
    RemoveReceived(pos);
}

void CUIMessageBallMng::Logic()
{
    if (m_nTotleNumb <= 0 || !m_nLogicState) return;
    const DWORD now = Now();
    if (m_nWaitNumb > 0 && now - m_dwLastWaitTick >= kMsgBallStepMs)
    {
        m_dwLastWaitTick = now;
        PutLastWaitMsgToFly();
    }
    if (m_nFlyNumb > 0 && now - m_dwLastFlyTick >= kMsgBallStepMs)
    {
        const int step = static_cast<int>(static_cast<int64_t>(now - m_dwLastFlyTick) * m_nFlySpeed / 1000);
        m_dwLastFlyTick = now;
        for (int i = 0; i < m_nFlyNumb; ++i) Flying(i).m_nDistance += step;
        const int sw = ScreenWidth();
        // A flyer lands when its picture and text reach the column.
        auto lands = [&](const CUICtrlMessageBallDesc& b)
        {
            if (IsHolderShown()) return b.m_nDistance + m_nRightMargin > sw;
            if (b.m_nDistance + 10 > sw) return true;
            return m_nReceiveNumb > 0 &&
                   static_cast<int>(MsgBallGfxWidth(b.m_dwPic)) + b.m_nTextWidth + b.m_nDistance + 10 > sw;
        };
        while (m_nFlyNumb > 0 && lands(Flying(0))) PutLastFlyMsgToReceive();
    }
    if (m_nFlickBall >= 0)
    {
        UI_LogicFlick(m_nFlickState, m_dwFlickTick, m_dwFlickAlpha, kMsgBallFlickMs, 10, 380);
        if (now - m_dwFlickStart > kMsgBallFlickMs) m_nFlickBall = -1;
    }
    if (m_nReceiveNumb > 0 && now - m_dwLastClearTick >= kMsgBallClearMs)
    {
        m_dwLastClearTick = now;
        for (bool removed = true; removed;)
        {
            removed = false;
            for (int i = 0; i < m_nReceiveNumb; ++i)
            {
                const CUICtrlMessageBallDesc& b = Received(i);
                if (static_cast<int32_t>(b.m_dwStateTime + GetShowTime(b.m_nType) - now) < 0)
                {
                    RemoveReceived(i);
                    removed = true;
                    break;
                }
            }
        }
    }
}

void CUIMessageBallMng::Logic(const SMOUSEINFO& mouse)
{
    m_Mouse = mouse;
    // A window over the column takes the mouse; the balls lie under the windows.
    if (CUIWndBase::IsMouseOnWindow()) return;
    const int base = ColumnBase();
    for (int i = 0; i < m_nReceiveNumb; ++i)
    {
        const CUICtrlMessageBallDesc& b = Received(i);
        if (!b.m_bVisible) continue;
        const int top = base - b.m_nDistance;
        if (mouse.x < 11 || mouse.x > MsgBallBoxRight(b) || mouse.y <= top ||
            mouse.y >= top + MsgBallBoxHeight(b.m_dwPic))
            continue;
        CUIWndBase::SetMouseOnWindow(1);
        if (mouse.eMouseType == 2 || mouse.eMouseType == 8) ClickReceived(i, static_cast<int>(mouse.eMouseType));
        return;
    }
}

int CUIMessageBallMng::IsOverWindows(const CUICtrlMessageBallDesc& ball)
{
    return ball.m_dwData >= kMsgBallDataLimit && GetShowTime(ball.m_nType) <= kMsgBallNoticeMs;
}

void CUIMessageBallMng::Render(int layer)
{
    if (m_nTotleNumb <= 0 || !m_nRenderState) return;
    const auto drawn = [layer](const CUICtrlMessageBallDesc& b)
    { return layer == kBallsAll || (IsOverWindows(b) != 0) == (layer == kBallsOverWindows); };
    CUIDriver* drv = CUIDriver::s_pDriver;
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (!drv) return;
    const int sw = ScreenWidth();
    const int base = ColumnBase();
    const int fh = drv->GetFontHeight();
    const int gap = CUIDriver::GetDefCharGap();
    // Colour codes colour the words that follow them, as the text's width leaves them out.
    SGfxTextAttri3D* attr = drv->GetFontInfo();
    auto drawText = [&](const CUICtrlMessageBallDesc& b, int x, int y, DWORD color)
    {
        const int32_t colorCtrl = attr ? attr->bColorCtrl : 0;
        if (attr) attr->bColorCtrl = 1;
        drv->ShowStringAndShadow(b.m_strText.GetString(), b.m_strText.GetLength(), x, y, color, 0, gap,
                                 kMsgBallTextStyle[MsgBallType(b.m_nType)]);
        if (attr) attr->bColorCtrl = colorCtrl;
    };
    for (int i = 0; i < m_nFlyNumb; ++i)
    {
        CUICtrlMessageBallDesc& b = Flying(i);
        if (!drawn(b)) continue;
        const int x = sw - b.m_nDistance;
        if (gfx && b.m_dwPic) gfx->DrawGfxNoClip(b.m_Gfx, x, base);
        drawText(b, x + static_cast<int>(MsgBallGfxWidth(b.m_dwPic)) + 2,
                 base + MsgBallBoxHeight(b.m_dwPic) / 2 - fh / 2, 0xFFFFFFFFu);
    }
    const bool pressed = m_Mouse.bLButton || m_Mouse.bRButton || m_Mouse.bMButton;
    for (int i = 0; i < m_nReceiveNumb; ++i)
    {
        const int slot = Ring(m_nReceiveStart + i);
        CUICtrlMessageBallDesc& b = m_MsgBalls[slot];
        if (!b.m_bVisible || !drawn(b)) continue;
        int x = 10, y = base - b.m_nDistance;
        const bool hovered = m_Mouse.x >= 11 && m_Mouse.x <= MsgBallBoxRight(b) && m_Mouse.y > y &&
                             m_Mouse.y < y + MsgBallBoxHeight(b.m_dwPic);
        if (hovered && pressed && b.m_dwData < kMsgBallDataLimit)
        {
            ++x;
            ++y;
        }
        const bool flick = slot == m_nFlickBall;
        DWORD color = 0xFFFFFFFFu;
        if (flick)
        {
            drv->__Effect_Alpha_Open();
            drv->__Effect_Set_Alpha(m_dwFlickAlpha);
            color = (m_dwFlickAlpha << 24) | 0x00FFFFFFu;
        }
        if (gfx && b.m_dwPic) gfx->DrawGfxNoClip(b.m_Gfx, x, y);
        if (flick) drv->__Effect_Alpha_Close();
        const int w = static_cast<int>(MsgBallGfxWidth(b.m_dwPic));
        // The words stand in the middle of the ball's box, also where the picture is missing.
        drawText(b, x + w + 2, y + MsgBallBoxHeight(b.m_dwPic) / 2 - fh / 2, color);
    }
}

void CUIMessageBallMng::TakeAwayFirstMsgBall(int clicked, DWORD onlyData)
{
    int pos = 0;
    if (onlyData < kMsgBallDataLimit)
        while (pos < m_nReceiveNumb && Received(pos).m_dwData != onlyData) ++pos;
    if (pos >= m_nReceiveNumb) return;
    if (clicked)
        ClickReceived(pos, 2);
    else
        RemoveReceived(pos);
}

int CUIMessageBallMng::DelMsgBall(const char16_t* text)
{
    const int slot = FindSameMsgBall(text);
    if (slot < 0) return 0;
    if (m_MsgBalls[slot].m_nState == MSGBALL_RECEIVE) RemoveReceived(Ring(slot - m_nReceiveStart));
    return 1;
}

void CUIMessageBallMng::Empty()
{
    for (CUICtrlMessageBallDesc& b : m_MsgBalls)
    {
        b.ClearData();
        b.m_nDistance = 0;
        b.m_dwStateTime = b.m_dwAddTime = 0;
    }
    m_nReceiveStart = m_nFlyStart = m_nWaitStart = 0;
    m_nReceiveNumb = m_nFlyNumb = m_nWaitNumb = m_nTotleNumb = 0;
    m_nFlickBall = -1;
}

void CUIMessageBallMng::ChangeModel(int model)
{
    if (model != m_nModel) Empty();
    m_nModel = model;
}

void CUIMessageBallMng::AttachReceiveListBox(CUIWndBase* wnd)
{
    m_pReceiveWnd = wnd;
    if (wnd && wnd->GetFatherWnd())
    {
        m_pReceiveDlg = wnd->GetFatherWnd();
        m_nRightMargin = static_cast<int>(m_pReceiveDlg->GetX()) + static_cast<int>(wnd->GetWindowWidth());
    }
    if (m_nRightMargin < 10) m_nRightMargin = 10;
}

void CUIMessageBallMng::CloseReciveListBox()
{
    for (int i = 0; i < m_nReceiveNumb; ++i) Received(i).m_bVisible = 1;
}

int CUIMessageBallMng::AddMsgToChatList(const char16_t* text, int a, int b, int flag)
{
    return m_pEvent ? m_pEvent->AddChatListText(text, a, b, 0, flag) : -1;
}

const CUICtrlMessageBallDesc* CUIMessageBallMng::GetReceiveBall(int i) const
{
    return i >= 0 && i < m_nReceiveNumb ? &m_MsgBalls[Ring(m_nReceiveStart + i)] : nullptr;
}

const CUICtrlMessageBallDesc* CUIMessageBallMng::GetFlyBall(int i) const
{
    return i >= 0 && i < m_nFlyNumb ? &m_MsgBalls[Ring(m_nFlyStart + i)] : nullptr;
}

const CUICtrlMessageBallDesc* CUIMessageBallMng::GetWaitBall(int i) const
{
    return i >= 0 && i < m_nWaitNumb ? &m_MsgBalls[Ring(m_nWaitStart + i)] : nullptr;
}

// Free functions.

CUIEditString& UI_D3DCOLOR_TO_CTRLSTR(CUIEditString& str, DWORD color)
{
    char16_t code[12];
    UI_D3DCOLOR_TO_CTRLSTR(code, color);
    str += code;
    return str;
}

char16_t* UI_D3DCOLOR_TO_CTRLSTR(char16_t* buffer, DWORD color)
{
    if (!buffer) return nullptr;
    buffer[0] = u'&';
    buffer[1] = u'2';
    const DWORD parts[3] = {(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};
    for (int i = 0; i < 3; ++i)
    {
        buffer[2 + 3 * i] = static_cast<char16_t>(u'0' + parts[i] / 100);
        buffer[3 + 3 * i] = static_cast<char16_t>(u'0' + parts[i] / 10 % 10);
        buffer[4 + 3 * i] = static_cast<char16_t>(u'0' + parts[i] % 10);
    }
    buffer[11] = 0;
    return buffer;
}

DWORD GetMsgBallGfxIDByType(int type)
{
    return kMsgBallGfx[MsgBallType(type)];
}

int AddSystemMsgToChatList(const char16_t* text, int a, int b, int flag)
{
    CUIMessageBallMng* mng = CUIMessageBallMng::s_pMsgBallDlg;
    if (!mng || !mng->GetMsgBallEvent()) return -1;
    return mng->GetMsgBallEvent()->AddChatListText(text, a, b, 0, flag);
}
