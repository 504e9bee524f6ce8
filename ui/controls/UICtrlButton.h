#pragma once
// CUICtrlButton: a push button with four state pictures (normal, pressed, mouse on, disabled), an optional centred
// caption, a picture lockable to one state, a colour effect for states without a picture of their own, and three
// decorations played over it for a while: a white or red flash, a UI graphic and a trail along a graphics path.
// ctrlButtonEvent receives its mouse events.

#include "ui/core/UIWndBase.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UIEditString.h"

enum ENUM_BUTTON_STATE : int32_t
{
    UI_BUTTON_NORMAL = 0,
    UI_BUTTON_PRESSED = 1,
    UI_BUTTON_MOUSEON = 2,
    UI_BUTTON_DISABLED = 3,
};

#pragma pack(push, 1)
// Init record of buttons, check boxes and radio buttons: normal, pressed, mouse on, disabled.
struct SCTRLCLASS_INITBUTTON
{
    DWORD dwPic[4];
};
static_assert(sizeof(SCTRLCLASS_INITBUTTON) == 16);
#pragma pack(pop)

class ctrlButtonEvent
{
public:
    virtual ~ctrlButtonEvent() = default;
    virtual void ClickButton() {}
    virtual void PushButton() {}
    virtual void UpButton() {}
    virtual void MouseOn() {}
    virtual void MouseOut() {}
};

class CUICtrlButton : public CUIWndBase
{
public:
    CUICtrlButton();
    CUICtrlButton(const CUICtrlButton& other);
    CUICtrlButton& operator=(const CUICtrlButton& other);
    ~CUICtrlButton() override;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override { UnRegistryWindow(); }
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void MouseDown(DWORD button, LONG x, LONG y) override;
    void MouseUp(DWORD button, LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;
    using CUIWndBase::SetCaption;
    void SetCaption(const char16_t* text) override;
    const char16_t* GetCaption() override { return m_strCaption.GetString(); }

    // Pictures and states.
    void SetButtonPicture(DWORD normal, DWORD pressed, DWORD mouseOn, DWORD disabled);
    void SetButtonPicture(DWORD normal, DWORD pressed) { SetButtonPicture(normal, pressed, normal, pressed); }
    void SetButtonPicture(const CUICtrlButton* other);
    void GetButtonPicture(DWORD& normal, DWORD& pressed, DWORD& mouseOn, DWORD& disabled) const;
    DWORD GetCurPic() const { return m_hCurPic; }
    void SetButtonState(int state);
    void LockPicState(int state);
    void UnLockPicState();
    DWORD IsLockPicState() const { return m_hLockPic; }
    int IsLockPicState(int state) const { return m_eLockState == state; }
    void SetWindowActive(int active);
    void SetWindowLock(int active);
    void UpdateDefaultEffect(int state);
    DWORD GetDefaultEffect() const { return m_dwDefaultEffect; }
    int IsPressed() const { return m_bPressed; }

    // Caption.
    void SetCaption(const char16_t* text, int x, int y, DWORD color, DWORD backColor);
    void SetCaptionColor(DWORD color, DWORD backColor)
    {
        m_dwCaptionColor = color;
        m_dwCaptionBkColor = backColor;
    }
    DWORD GetCaptionColor() const { return m_dwCaptionColor; }
    void SetCaptionShadowColor(DWORD value) { m_dwCaptionShadow = value; }
    int GetCaptionX() const { return m_nCaptionX; }
    int GetCaptionY() const { return m_nCaptionY; }

    void AttachButtonEvent(ctrlButtonEvent* event) { m_pEvent = event; }
    void SetFrontEffect(DWORD color) { m_dwFrontEffect = color; }
    DWORD GetFrontEffect() const { return m_dwFrontEffect; }
    void SetButtonDownOffset(int a, int b)
    {
        m_nDownOffsetA = a;
        m_nDownOffsetB = b;
    }
    int GetButtonDownOffsetX() const { return m_nDownOffsetA; }
    int GetButtonDownOffsetY() const { return m_nDownOffsetB; }

    // Flashing.
    void PlayWhitePic(DWORD times);
    void PlayRedPic(DWORD times);
    void StopPic();
    int IsPlayPic() const { return m_dwFlashCount != 0; }
    void StopAll();
    DWORD GetFlashRepeatsLeft() const { return m_dwFlashRepeats; }
    int GetFlashOffsetX() const { return m_nFlashOffsetX; }
    int GetFlashOffsetY() const { return m_nFlashOffsetY; }

    // UI graphic over the button.
    void SetButtonGfx(DWORD gfxID, int offsetX, int offsetY);
    void PlayGfx(DWORD time);
    void PlayGfxEx(DWORD time, int on);
    void StopPalyGfx();
    int IsPlayGfx() const { return m_pGfx ? m_pGfx->bPlaying : 0; }
    UIGfxInstance* GetCurPlayGfx() const { return m_pGfx; }

    // Trail along a graphics path.
    void SetGfxPath(const UIGfxPathInstance* path);
    void SetGfxPath(DWORD pathID, DWORD pic, DWORD speed, float share);
    void SetGfxPathPic(DWORD pic);
    void PlayGfxPath(DWORD frames);
    int IsPlayGfxPath() const { return m_bGfxPathPlaying; }
    void StopPlayGfxPath() { m_bGfxPathPlaying = 0; }
    UIGfxPathInstance* GetGfxPath() const { return m_pGfxPath; }

protected:
    void ApplyLock()
    {
        if (m_hLockPic) m_hCurPic = m_hLockPic;
    }
    void StartFlash(const DWORD* frames, DWORD count, DWORD period, DWORD times, bool red);
    void CopyButton(const CUICtrlButton& other);

    DWORD m_hCurPic = 0;
    DWORD m_hNormalPic = 0;
    DWORD m_hPressedPic = 0;
    DWORD m_hMouseOnPic = 0;
    DWORD m_hDisabledPic = 0;
    DWORD m_hLockPic = 0;
    DWORD m_dwDefaultEffect = 0;
    CUIEditString m_strCaption;
    int m_nCaptionX = 0;
    int m_nCaptionY = 0;
    DWORD m_dwCaptionColor = 0xffe7cd7e;
    DWORD m_dwCaptionBkColor = 0;
    DWORD m_dwCaptionShadow = 0;
    ctrlButtonEvent* m_pEvent = nullptr;
    int m_bPressed = 0;
    DWORD m_dwFlashStart = 0;
    DWORD m_dwFlashFrame = 0;
    const DWORD* m_pFlashFrames = nullptr;
    DWORD m_dwFlashCount = 0;
    DWORD m_dwFlashElapsed = 0;
    DWORD m_dwFlashPeriod = 500;
    int m_nFlashOffsetX = 0;
    int m_nFlashOffsetY = 0;
    DWORD m_dwFlashRepeats = 0;
    int m_eLockState = -1;
    DWORD m_dwFrontEffect = 0;
    int m_nDownOffsetA = 0;
    int m_nDownOffsetB = 0;
    UIGfxInstance* m_pGfx = nullptr;
    UIGfxPathInstance* m_pGfxPath = nullptr;
    int m_bGfxPathPlaying = 0;
    DWORD m_dwGfxPathFrames = 0;
};
