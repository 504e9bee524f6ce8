#include "ui/controls/UICtrlButton.h"

#include "ui/controls/UICtrlClock.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
CUIDriver* ButtonDriver()
{
    return CUIDriver::s_pDriver;
}
}  // namespace

CUICtrlButton::CUICtrlButton()
{
    m_nKeenVoice = 613;
    m_nClickVoice = 574;
}

CUICtrlButton::CUICtrlButton(const CUICtrlButton& other) : CUIWndBase(other)
{
    CopyButton(other);
}

CUICtrlButton& CUICtrlButton::operator=(const CUICtrlButton& other)
{
    if (this != &other)
    {
        CUIWndBase::operator=(other);
        CopyButton(other);
    }
    return *this;
}

CUICtrlButton::~CUICtrlButton()
{
    delete m_pGfx;
    delete m_pGfxPath;
}

void CUICtrlButton::CopyButton(const CUICtrlButton& other)
{
    m_hCurPic = other.m_hCurPic;
    m_hNormalPic = other.m_hNormalPic;
    m_hPressedPic = other.m_hPressedPic;
    m_hMouseOnPic = other.m_hMouseOnPic;
    m_hDisabledPic = other.m_hDisabledPic;
    m_hLockPic = other.m_hLockPic;
    m_dwDefaultEffect = other.m_dwDefaultEffect;
    m_strCaption = other.m_strCaption;
    m_nCaptionX = other.m_nCaptionX;
    m_nCaptionY = other.m_nCaptionY;
    m_dwCaptionColor = other.m_dwCaptionColor;
    m_dwCaptionBkColor = other.m_dwCaptionBkColor;
    m_dwCaptionShadow = other.m_dwCaptionShadow;
    m_pEvent = other.m_pEvent;
    m_bPressed = other.m_bPressed;
    m_dwFlashStart = other.m_dwFlashStart;
    m_dwFlashFrame = other.m_dwFlashFrame;
    m_pFlashFrames = other.m_pFlashFrames;
    m_dwFlashCount = other.m_dwFlashCount;
    m_dwFlashElapsed = other.m_dwFlashElapsed;
    m_dwFlashPeriod = other.m_dwFlashPeriod;
    m_nFlashOffsetX = other.m_nFlashOffsetX;
    m_nFlashOffsetY = other.m_nFlashOffsetY;
    m_dwFlashRepeats = other.m_dwFlashRepeats;
    m_eLockState = other.m_eLockState;
    m_dwFrontEffect = other.m_dwFrontEffect;
    m_nDownOffsetA = other.m_nDownOffsetA;
    m_nDownOffsetB = other.m_nDownOffsetB;
    // The decorations are owned: each copy gets its own.
    delete m_pGfx;
    delete m_pGfxPath;
    m_pGfx = other.m_pGfx ? new UIGfxInstance(*other.m_pGfx) : nullptr;
    m_pGfxPath = other.m_pGfxPath ? new UIGfxPathInstance(*other.m_pGfxPath) : nullptr;
    m_bGfxPathPlaying = other.m_bGfxPathPlaying;
    m_dwGfxPathFrames = other.m_dwGfxPathFrames;
}

int CUICtrlButton::InitCtrl(void* record, DWORD width, DWORD height)
{
    if (record)
    {
        const auto* rec = static_cast<const SCTRLCLASS_INITBUTTON*>(record);
        SetButtonPicture(rec->dwPic[0], rec->dwPic[1], rec->dwPic[2], rec->dwPic[3]);
    }
    RegistryWindow();
    SetWindowSize(width, height);
    return 1;
}

void CUICtrlButton::SetButtonPicture(DWORD normal, DWORD pressed, DWORD mouseOn, DWORD disabled)
{
    m_hNormalPic = normal;
    m_hPressedPic = pressed;
    m_hMouseOnPic = mouseOn;
    m_hDisabledPic = disabled;
    m_hCurPic = normal;
    if (normal == pressed)
    {
        m_nDownOffsetA = 1;
        m_nDownOffsetB = 1;
    }
}

void CUICtrlButton::SetButtonPicture(const CUICtrlButton* other)
{
    if (!other) return;
    m_hNormalPic = other->m_hNormalPic;
    m_hPressedPic = other->m_hPressedPic;
    m_hMouseOnPic = other->m_hMouseOnPic;
    m_hDisabledPic = other->m_hDisabledPic;
}

void CUICtrlButton::GetButtonPicture(DWORD& normal, DWORD& pressed, DWORD& mouseOn, DWORD& disabled) const
{
    normal = m_hNormalPic;
    pressed = m_hPressedPic;
    mouseOn = m_hMouseOnPic;
    disabled = m_hDisabledPic;
}

void CUICtrlButton::SetButtonState(int state)
{
    m_bPressed = 0;
    switch (state)
    {
        case UI_BUTTON_NORMAL:
            m_hCurPic = m_hNormalPic;
            break;
        case UI_BUTTON_PRESSED:
            m_hCurPic = m_hPressedPic;
            m_bPressed = 1;
            break;
        case UI_BUTTON_MOUSEON:
            m_hCurPic = m_hMouseOnPic;
            break;
        default:
            if (m_hDisabledPic) m_hCurPic = m_hDisabledPic;
            break;
    }
    ApplyLock();
}

void CUICtrlButton::LockPicState(int state)
{
    m_bPressed = 0;
    switch (state)
    {
        case UI_BUTTON_NORMAL:
            m_hLockPic = m_hNormalPic;
            break;
        case UI_BUTTON_PRESSED:
            m_hLockPic = m_hPressedPic;
            m_bPressed = 1;
            break;
        case UI_BUTTON_MOUSEON:
            m_hLockPic = m_hMouseOnPic;
            break;
        default:
            if (m_hDisabledPic) m_hLockPic = m_hDisabledPic;
            break;
    }
    m_hCurPic = m_hLockPic;
    m_eLockState = state;
}

void CUICtrlButton::UnLockPicState()
{
    m_hLockPic = 0;
    m_hCurPic = m_hNormalPic;
    m_eLockState = -1;
}

void CUICtrlButton::SetWindowActive(int active)
{
    m_bActive = active;
    m_hCurPic = active ? m_hNormalPic : m_hDisabledPic;
    ApplyLock();
}

void CUICtrlButton::SetWindowLock(int active)
{
    m_bActive = active;
    ApplyLock();
}

void CUICtrlButton::UpdateDefaultEffect(int state)
{
    m_dwDefaultEffect = 0;
    if (state == UI_BUTTON_MOUSEON && (m_hMouseOnPic == m_hNormalPic || m_hMouseOnPic == m_hPressedPic))
        m_dwDefaultEffect = 0xffaaaaaa;
    if (state == UI_BUTTON_DISABLED && (m_hDisabledPic == m_hNormalPic || m_hDisabledPic == m_hPressedPic))
        m_dwDefaultEffect = 0xff282828;
    if (m_eLockState == UI_BUTTON_DISABLED && m_hDisabledPic != m_hNormalPic && m_hDisabledPic != m_hPressedPic)
        m_dwDefaultEffect = 0;
}

void CUICtrlButton::SetCaption(const char16_t* text)
{
    m_strCaption = text;
    CUIDriver* drv = ButtonDriver();
    const int textWidth = drv ? drv->GetStringWidth(m_strCaption.GetString(), 2, 0) : 0;
    const int fontHeight = drv ? drv->GetFontHeight() : 0;
    m_nCaptionX = textWidth > static_cast<int>(m_dwWidth) ? 0 : (static_cast<int>(m_dwWidth) - textWidth) / 2;
    // Signed: a font taller than the button centres the caption over it instead of throwing it far below.
    m_nCaptionY = (static_cast<int>(m_dwHeight) - fontHeight + 1) / 2;
}

void CUICtrlButton::SetCaption(const char16_t* text, int x, int y, DWORD color, DWORD backColor)
{
    m_nCaptionX = x;
    m_nCaptionY = y;
    m_dwCaptionColor = color;
    m_dwCaptionBkColor = backColor;
    SetCaption(text);
}

void CUICtrlButton::MouseOn(LONG, LONG, LONG)
{
    if (m_hMouseOnPic && m_bActive) m_hCurPic = m_hMouseOnPic;
    if (m_pEvent) m_pEvent->MouseOn();
    ApplyLock();
    UpdateDefaultEffect(UI_BUTTON_MOUSEON);
}

void CUICtrlButton::MouseOut()
{
    if (m_bActive) m_hCurPic = m_hNormalPic;
    if (m_pEvent) m_pEvent->MouseOut();
    ApplyLock();
    m_bPressed = m_eLockState == UI_BUTTON_PRESSED ? 1 : 0;
    m_dwDefaultEffect = 0;
}

void CUICtrlButton::MouseDown(DWORD, LONG, LONG)
{
    if (m_bActive) m_hCurPic = m_hPressedPic;
    if (m_pEvent) m_pEvent->PushButton();
    ApplyLock();
    m_bPressed = m_eLockState == UI_BUTTON_PRESSED ? 0 : 1;
    m_dwDefaultEffect = 0;
}

void CUICtrlButton::MouseUp(DWORD, LONG, LONG)
{
    m_hCurPic = m_hNormalPic;
    if (m_pEvent) m_pEvent->UpButton();
    ApplyLock();
    m_bPressed = m_eLockState == UI_BUTTON_PRESSED ? 1 : 0;
    m_dwDefaultEffect = 0;
}

void CUICtrlButton::Click(DWORD, LONG, LONG)
{
    if (m_pEvent) m_pEvent->ClickButton();
    ApplyLock();
    m_bPressed = m_eLockState == UI_BUTTON_PRESSED ? 1 : 0;
    m_dwDefaultEffect = 0;
}

void CUICtrlButton::Render(LONG x, LONG y)
{
    CUIDriver* drv = ButtonDriver();
    if (!drv) return;
    int X = x + m_nX;
    int Y = y + m_nY;
    if (m_bPressed && m_dwStyle == 1)
    {
        Y += m_nDownOffsetA;
        X += m_nDownOffsetB;
    }
    const DWORD effect = m_dwFrontEffect ? m_dwFrontEffect : m_dwDefaultEffect;
    if (effect)
    {
        // The effect holds for this picture only: staged quads are flushed around it.
        drv->EndBatch();
        drv->__Effect_Color(effect);
    }
    if (m_hCurPic) drv->DrawPic(m_hCurPic, X, Y);
    if (effect)
    {
        drv->EndBatch();
        drv->__Effect_Normal();
    }
    if (m_bPressed && m_dwStyle != 1)
    {
        ++X;
        ++Y;
    }
    const DWORD color = (!m_bActive || m_eLockState == UI_BUTTON_DISABLED) ? 0xff808080 : m_dwCaptionColor;
    if (m_dwCaptionShadow)
        drv->ShowStringAndShadow(m_strCaption.GetString(), m_strCaption.GetLength(), X + m_nCaptionX, Y + m_nCaptionY,
                                 color, m_dwCaptionBkColor, 2, 0);
    else
        drv->ShowString(m_strCaption.GetString(), m_strCaption.GetLength(), X + m_nCaptionX, Y + m_nCaptionY, color,
                        m_dwCaptionBkColor, 2, 0);

    if (m_dwFlashCount)
    {
        const DWORD now = GetTickCount();
        DWORD elapsed = now - m_dwFlashStart;
        if (elapsed >= m_dwFlashPeriod)
        {
            elapsed = m_dwFlashPeriod ? elapsed % m_dwFlashPeriod : 0;
            m_dwFlashStart = now;
            if (m_dwFlashRepeats == 0)
            {
                StopPic();
                return;
            }
            --m_dwFlashRepeats;
        }
        m_dwFlashElapsed = elapsed;
        m_dwFlashFrame = m_dwFlashPeriod ? static_cast<DWORD>(uint64_t(elapsed) * m_dwFlashCount / m_dwFlashPeriod) : 0;
        if (m_dwFlashFrame >= m_dwFlashCount) m_dwFlashFrame = m_dwFlashCount - 1;
        if (m_pFlashFrames && m_pFlashFrames[m_dwFlashFrame])
            drv->DrawPic(m_pFlashFrames[m_dwFlashFrame], x + m_nX + m_nFlashOffsetX, y + m_nY + m_nFlashOffsetY);
    }

    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (m_pGfx && m_pGfx->bPlaying)
    {
        if (gfx) gfx->DrawGfxNoClip(*m_pGfx, x + m_nX, y + m_nY);
        const DWORD frame = UIGfxFrameDelta();
        if (m_pGfx->dwPlayTime <= frame)
        {
            m_pGfx->dwPlayTime = 0;
            m_pGfx->bPlaying = 0;
        }
        else
            m_pGfx->dwPlayTime -= frame;
    }
    if (m_bGfxPathPlaying && m_pGfxPath)
    {
        if (m_dwGfxPathFrames > 0)
        {
            --m_dwGfxPathFrames;
            if (gfx) gfx->DrawGfxPath(*m_pGfxPath, x + m_nX, y + m_nY);
        }
        else
            m_bGfxPathPlaying = 0;
    }
}

void CUICtrlButton::StartFlash(const DWORD* frames, DWORD count, DWORD period, DWORD times, bool red)
{
    if (times == 0) times = 0xFFFFFFFF;
    if (m_dwFlashCount && m_dwFlashRepeats > times) return;
    m_dwFlashRepeats = times;
    m_dwFlashFrame = 0;
    m_dwFlashElapsed = 0;
    m_dwFlashStart = GetTickCount();
    m_pFlashFrames = frames;
    m_dwFlashCount = count;
    m_dwFlashPeriod = period;
    CUIDriver* drv = ButtonDriver();
    const int pw = drv ? static_cast<int>(drv->GetPicWidth(frames[0])) : 0;
    const int ph = drv ? static_cast<int>(drv->GetPicHeight(frames[0])) : 0;
    const int w = static_cast<int>(m_dwWidth);
    const int h = static_cast<int>(m_dwHeight);
    if (!red)
    {
        m_nFlashOffsetX = w / 2 - pw / 2;
        m_nFlashOffsetY = h / 2 - ph / 2;
    }
    else
    {
        // A picture larger than the button is centred over it as well, not thrown off by unsigned halving.
        m_nFlashOffsetX = (w - pw) / 2;
        m_nFlashOffsetY = (h - ph) / 2;
    }
}

void CUICtrlButton::PlayWhitePic(DWORD times)
{
    StartFlash(CUICtrlClock::s_hButtonWhitePic, 13, 1300, times, false);
}

void CUICtrlButton::PlayRedPic(DWORD times)
{
    StartFlash(CUICtrlClock::s_hButtonRedPic, 5, 500, times, true);
}

void CUICtrlButton::StopPic()
{
    m_pFlashFrames = nullptr;
    m_dwFlashCount = 0;
    m_dwFlashFrame = 0;
    m_dwFlashRepeats = 0;
}

void CUICtrlButton::StopAll()
{
    StopPic();
    m_bGfxPathPlaying = 0;
}

void CUICtrlButton::SetButtonGfx(DWORD gfxID, int offsetX, int offsetY)
{
    if (m_pGfx && m_pGfx->dwGfxID == gfxID)
    {
        m_pGfx->nOffsetX = offsetX;
        m_pGfx->nOffsetY = offsetY;
        return;
    }
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (m_pGfx && m_bQuery && gfx) gfx->ReleaseGfx(m_pGfx->dwGfxID);
    if (!m_pGfx) m_pGfx = new UIGfxInstance();
    m_pGfx->bPlaying = 1;
    m_pGfx->bLoop = 1;
    m_pGfx->dwElapsed = 0;
    m_pGfx->dwFrame = 0;
    m_pGfx->dwPlayTime = 0;
    m_pGfx->dwGfxID = gfxID;
    m_pGfx->nOffsetX = offsetX;
    m_pGfx->nOffsetY = offsetY;
    if (m_bQuery && gfx) gfx->QueryGfx(gfxID);
}

void CUICtrlButton::PlayGfx(DWORD time)
{
    if (!m_pGfx) return;
    m_pGfx->bPlaying = 1;
    m_pGfx->bLoop = 1;
    m_pGfx->dwPlayTime = time;
}

void CUICtrlButton::PlayGfxEx(DWORD time, int on)
{
    if (!m_pGfx) return;
    if (m_pGfx->bPlaying)
    {
        if (!on) m_pGfx->bPlaying = 0;
    }
    else if (on)
        PlayGfx(time);
}

void CUICtrlButton::StopPalyGfx()
{
    if (m_pGfx) m_pGfx->bPlaying = 0;
}

void CUICtrlButton::SetGfxPath(const UIGfxPathInstance* path)
{
    if (!path)
    {
        delete m_pGfxPath;
        m_pGfxPath = nullptr;
        m_bGfxPathPlaying = 0;
        return;
    }
    if (!m_pGfxPath) m_pGfxPath = new UIGfxPathInstance();
    *m_pGfxPath = *path;
}

void CUICtrlButton::SetGfxPath(DWORD pathID, DWORD pic, DWORD speed, float share)
{
    if (!m_pGfxPath) m_pGfxPath = new UIGfxPathInstance();
    m_pGfxPath->dwPathID = pathID;
    m_pGfxPath->dwSpeed = speed;
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const DWORD points = gfx ? gfx->GetGfxPathPointNumb(pathID) : 0;
    m_pGfxPath->dwTrailLength = static_cast<DWORD>(share * static_cast<float>(points));
    SetGfxPathPic(pic);
}

void CUICtrlButton::SetGfxPathPic(DWORD pic)
{
    if (!m_pGfxPath) return;
    CUIDriver* drv = ButtonDriver();
    m_pGfxPath->dwPic = pic;
    m_pGfxPath->nOffsetX = drv ? -static_cast<int>(drv->GetPicWidth(pic)) / 2 : 0;
    m_pGfxPath->nOffsetY = drv ? -static_cast<int>(drv->GetPicHeight(pic)) / 2 : 0;
}

void CUICtrlButton::PlayGfxPath(DWORD frames)
{
    if (!m_pGfxPath) return;
    m_bGfxPathPlaying = 1;
    m_dwGfxPathFrames = frames;
}

void CUICtrlButton::QueryPic()
{
    if (m_bQuery) return;
    if (CUIDriver* drv = ButtonDriver())
    {
        drv->QueryPic(m_hNormalPic);
        drv->QueryPic(m_hPressedPic);
        drv->QueryPic(m_hMouseOnPic);
        drv->QueryPic(m_hDisabledPic);
    }
    if (m_pGfx && CUIGfxMng::s_pUIGfxMng) CUIGfxMng::s_pUIGfxMng->QueryGfx(m_pGfx->dwGfxID);
    m_bQuery = 1;
}

void CUICtrlButton::ReleasePic()
{
    if (!m_bQuery) return;
    if (CUIDriver* drv = ButtonDriver())
    {
        drv->ReleasePic(m_hNormalPic);
        drv->ReleasePic(m_hPressedPic);
        drv->ReleasePic(m_hMouseOnPic);
        drv->ReleasePic(m_hDisabledPic);
    }
    if (m_pGfx && CUIGfxMng::s_pUIGfxMng) CUIGfxMng::s_pUIGfxMng->ReleaseGfx(m_pGfx->dwGfxID);
    m_bQuery = 0;
}
