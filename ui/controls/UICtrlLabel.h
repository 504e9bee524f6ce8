#pragma once
// CUICtrlLabel: a static text, one line placed inside the rectangle or several wrapped lines scrolled by the wheel
// and an attached scroll bar; it can carry an item tooltip and show the gem-socket window of an item.

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/UIEditString.h"

class CUICtrlLabel : public CUIWndBase, public ctrlScrollBarEvent
{
public:
    CUICtrlLabel() = default;
    CUICtrlLabel(const CUICtrlLabel& other);
    CUICtrlLabel& operator=(const CUICtrlLabel& other);
    ~CUICtrlLabel() override = default;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;  // the bar's notice keeps its own name
    void MouseOut() override;
    void ReSetWindowSize(DWORD width, DWORD height) override;
    void SetCaption(const char16_t* text) override { SetLabelString(text); }
    const char16_t* GetCaption() override { return m_strText.GetString(); }

    // Scroll-bar events.
    void ChanageScrollBar() override;

    void SetLabelString(const char16_t* text);
    void SetLabelNumb(int n);
    void SetLabelNumb64(int64_t n);
    const CUIEditString& GetLabelString() const { return m_strText; }
    int IsEmpty() const { return m_strText.IsEmpty(); }
    void SetFirstShowLine(int line);
    int GetFirstShowLine() const { return m_nFirstLine; }
    int GetLineNumb() const { return m_nLineCount; }
    void AttachScrollBar(CUICtrlScrollBar* bar) { m_pScrollBar = bar; }

    void SetTextColor(DWORD color) { m_dwTextColor = color; }
    DWORD GetTextColor() const { return m_dwTextColor; }
    void SetTextBkColor(DWORD color) { m_dwBkColor = color; }
    DWORD GetTextBkColor() const { return m_dwBkColor; }
    // The caption style is the text's alignment: 0 left, 1 centred, 2 right. Setting it places
    // the text shown again.
    void SetCaptionStyle(int style);
    int GetCaptionStyle() const { return m_nAlignment; }
    void SetFont(int font) { m_nFont = font; }
    void SetShadowFlag(int on) { m_bShadow = on; }
    void SetClipFlag(int on) { m_bMultiLine = on; }
    int IsMultiLine() const { return m_bMultiLine; }
    void SetLabelOffset(int x, int y)
    {
        m_nOffsetX = x;
        m_nOffsetY = y;
    }
    void SetPanel(int panel, int x, int y)
    {
        m_nPanel = panel;
        m_nPosX = x;
        m_nPosY = y;
    }
    int GetPanel() const { return m_nPanel; }
    int GetPosX() const { return m_nPosX; }
    int GetPosY() const { return m_nPosY; }
    void SetVerticalCenter(int on)
    {
        m_bVerticalCenter = on;
        if (!on) m_nTextY = 0;
    }
    int IsVerticalCenter() const { return m_bVerticalCenter; }
    int GetTextX() const { return m_nTextX; }
    int GetTextY() const { return m_nTextY; }
    int GetScrollY() const { return m_nScrollY; }

    // Item tooltips and gems.
    void SetItemTootips(const UI_ITEM_TOOTIPS_DESC* desc);
    void SetRightItemTootips(const UI_ITEM_TOOTIPS_DESC* desc);
    void SetInlayGamNumb(int n);
    int GetInlayGamNumb() const { return m_nGemCount; }
    void ClearItemTootips();
    void SetTootipsPosWithGam();

protected:
    void CopyLabel(const CUICtrlLabel& other);
    void LayOut();
    void SetTipsAnchor();
    static int FontHeight();

    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nTextX = 0;
    int m_nTextY = 0;
    DWORD m_dwTextColor = 0xFFE7CD7E;
    DWORD m_dwBkColor = 0;
    int m_nAlignment = 1;
    CUIEditString m_strText;
    int m_nReserved0 = 0;
    int m_nLineCount = 0;
    int m_nReserved1 = 0;
    int m_nFirstLine = 0;
    CUICtrlScrollBar* m_pScrollBar = nullptr;
    int m_nGemCount = 0;
    int m_nPanel = -1;
    int m_nPosX = -1;
    int m_nPosY = 0;
    int m_bMultiLine = 0;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
    int m_nFont = 0;
    int m_bVerticalCenter = 1;
    int m_bShadow = 0;
};
