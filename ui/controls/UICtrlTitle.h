#pragma once
// CUICtrlTitle: the title bar of a dialog: a background line, two small buttons at its right end (the first closes
// the father window) and a caption placed left, centred or right.

#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UIEditString.h"

enum ENUM_CAPTION_TYPE : int32_t
{
    UI_CAPTION_LEFT = 0,
    UI_CAPTION_CENTER = 1,
    UI_CAPTION_RIGHT = 2,
};

class CUICtrlTitle : public CUIWndBase
{
public:
    CUICtrlTitle() = default;
    CUICtrlTitle(const CUICtrlTitle& other);
    CUICtrlTitle& operator=(const CUICtrlTitle& other);
    ~CUICtrlTitle() override = default;

    // The record is an SCTRLCLASS_INITTITLE: the line's three pictures, then two buttons of four.
    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void LogicChild(const SMOUSEINFO& m) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ReSetWindowSize(DWORD width, DWORD height) override;
    using CUIWndBase::SetCaption;
    void SetCaption(const char16_t* text) override;
    const char16_t* GetCaption() override { return m_strCaption.GetString(); }

    void SetTitleType(int placement) { m_eCaptionType = placement; }
    void SetTitleColor(DWORD color, DWORD shadow)
    {
        m_dwTextColor = color;
        m_dwShadowColor = shadow;
    }
    int IsHaveTitle() const { return !m_strCaption.IsEmpty(); }
    int GetCaptionWidth() const { return m_nCaptionWidth; }
    CUICtrlButton& GetCloseButton() { return m_CloseButton; }
    CUICtrlButton& GetSecondButton() { return m_SecondButton; }
    CUICtrlLine& GetBackground() { return m_Background; }

protected:
    void PlaceButtons();
    void Adopt();

    CUICtrlLine m_Background;
    CUICtrlButton m_CloseButton;
    CUICtrlButton m_SecondButton;
    CUIEditString m_strCaption;
    DWORD m_dwTextColor = 0xFFE7CD7E;
    DWORD m_dwShadowColor = 0;
    int m_nCaptionWidth = 0;
    int m_eCaptionType = UI_CAPTION_CENTER;
};
