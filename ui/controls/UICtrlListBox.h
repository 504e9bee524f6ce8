#pragma once
// CUICtrlListBox: a scrolling list of rich-text rows wrapped to the list's text width, scrolled by pixels with its
// embedded scroll bar or one its dialog attaches; it highlights the hovered and the selected row, blinks one row and
// fades flashing rows. ctrlListBoxEvent hears its clicks and selection changes.

#include <cstdint>

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/controls/UIListNode.h"
#include "ui/core/UIWndBase.h"
#include "ui/text/SortArray.h"
#include "ui/text/UIEditString.h"

class CHyperlinkRenderAttrib;

// Init record of a list box: the six pictures of its embedded scroll bar.
using SCTRLCLASS_INITLISTBOX = SCTRLCLASS_INITSCROLLBAR;

class ctrlListBoxEvent
{
public:
    virtual ~ctrlListBoxEvent() = default;
    virtual void ClickListBox() {}
    virtual void ChangeSelect(DWORD, int, int) {}
    virtual void MouseOn() {}
    virtual void MouseOut() {}
};

class CUICtrlListBox : public CUIWndBase, public ctrlScrollBarEvent
{
public:
    CUICtrlListBox();
    CUICtrlListBox(const CUICtrlListBox& other);
    CUICtrlListBox& operator=(const CUICtrlListBox& other);
    ~CUICtrlListBox() override = default;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlScrollBarEvent::MouseOn;  // the bar's notice keeps its own name
    void MouseOut() override;
    void Click(DWORD flags, LONG x, LONG y) override;
    void DbClick(DWORD flags, LONG x, LONG y) override;
    void LogicChild(const SMOUSEINFO& m) override;
    void QueryPic() override;
    void ReleasePic() override;
    void ReSetWindowSize(DWORD width, DWORD height) override;
    int IsCanZoom() override { return 1; }
    int IsCanZoomX() override { return 1; }
    int IsCanZoomY() override { return 1; }
    void ChanageScrollBar() override;

    // Set-up.
    int Init(CUIWndBase* wnd, CUIWndBase* wnd2, int lineGap);
    void AttachScrollBar(CUICtrlScrollBar* bar);
    void AttachListBoxEvent(ctrlListBoxEvent* event) { m_pEvent = event; }
    void CopyListSet(const CUICtrlListBox* other);
    void CopyData(const CUICtrlListBox* other);
    int ResetItemSize(int n) { return m_Rows.SetCapacity(n + 16); }
    CUICtrlScrollBar& GetEmbeddedScrollBar() { return m_ScrollBar; }
    CUICtrlScrollBar* GetScrollBar() const { return m_pScrollBar; }
    int IsScrollBarShown() const { return m_ScrollBar.IsRender(); }

    // Rows.
    int AddString(const char16_t* text, int length);
    int AddString(const char16_t* text);
    int AddString(const CUIEditString& text) { return AddString(text.GetString(), text.GetLength()); }
    int SetString(int index, const char16_t* text);
    void DelString(int index);
    void Empty();
    int IsEmpty() const { return m_nCount == 0; }
    int GetCount() const { return m_nCount; }
    int GetOptionNumb() const { return m_nCount; }
    const char16_t* GetString(int index) const;
    const CUIEditString* GetStringEx(int index) const;
    void SetItemData(int index, DWORD value);
    DWORD GetItemData(int index) const;
    int FindString(const char16_t* text, int from) const;
    int FindItemData(DWORD value, int from) const;
    int GetItemNode(int index, SUIListNode& out) const;
    const SUIListNode* GetRow(int index) const { return IsRow(index) ? m_Rows.GetAt(index) : nullptr; }
    void SetItemTxtColor(int index, DWORD color);
    void SetItemTxtBkColor(int index, DWORD color);
    void SetItemTxtFrameColor(int index, DWORD color);
    void SetItemFlash(int index, int count);
    void SetItemTootips(int index, const char16_t* text);
    const char16_t* GetItemTootips(int index) const;
    void SetItemLinkTxt(int index, const char16_t* text);
    const char16_t* GetItemLinkTxt(int index) const;
    void SetItemTipsPic(int index, DWORD gfxID, int unused);
    SUIRectNode* GetItemActiveNode(int index, int run);
    UIGfxInstance* GetItemGfx(int index, DWORD handle);
    void SetItemGfx(int index, DWORD handle, const UIGfxInstance& instance);
    char16_t* GetItemHyperlinkString(int index, int run, char16_t* buffer, int& n) const;
    int IsShowComplete(int index) const;
    int GetTxtTotalHeight() const;
    int ItemToWindow(int index) const;

    // Selection and scrolling.
    void SetCurSel(int index) { m_nCurSel = IsRow(index) ? index : -1; }
    void SetCurSelect(int index) { SetCurSel(index); }
    int GetCurSel() const { return m_nCurSel; }
    int GetCurSelect() const { return m_nCurSel; }
    int GetKeenIndex() const { return m_nKeenIndex; }
    int GetCurSelActiveRect() const { return m_nSelRun; }
    int GetCurKeenActiveRect() const { return m_nKeenRun; }
    void ClearHyperlinkKeenFlag() { m_nKeenRun = -1; }
    DWORD GetCurKeenHyperlinkHandle() const { return m_dwKeenHyperlink; }
    void SetFlickerItem(int index)
    {
        if (IsRow(index)) m_nFlickerItem = index;
    }
    int GetFlickerItem() const { return m_nFlickerItem; }
    int IsFlickerHidden() const { return m_nBlinkPhase; }
    void SetFirstShowLine(int line);
    void SetShowLastLine() { SetFirstShowLine(m_nCount); }
    int GetFirstShowLine() const { return m_nFirstShowLine; }
    int GetHideHeight() const { return m_nHideHeight; }
    float GetFlashLevel() const { return m_fFlashLevel; }

    // Settings.
    void SetTextColor(DWORD text, DWORD selected)
    {
        m_dwTxtColor = text;
        m_dwSelTxtColor = selected;
    }
    void GetTextColor(DWORD& text, DWORD& selected) const
    {
        text = m_dwTxtColor;
        selected = m_dwSelTxtColor;
    }
    void SetTextBkColor(DWORD back, DWORD selected)
    {
        m_dwBkTxtColor = back;
        m_dwSelBkTxtColor = selected;
    }
    void SetTxtColor(DWORD c) { m_dwTxtColor = c; }
    DWORD GetTxtColor() const { return m_dwTxtColor; }
    void SetBkTxtColor(DWORD c) { m_dwBkTxtColor = c; }
    DWORD GetBkTxtColor() const { return m_dwBkTxtColor; }
    void SetSelectTxtColor(DWORD c) { m_dwSelTxtColor = c; }
    DWORD GetSelectTxtColor() const { return m_dwSelTxtColor; }
    void SetBkSelectTxtColor(DWORD c) { m_dwSelBkTxtColor = c; }
    DWORD GetBkSelectTxtColor() const { return m_dwSelBkTxtColor; }
    void SetKeenColor(DWORD c) { m_dwKeenColor = c; }
    DWORD GetKeenColor() const { return m_dwKeenColor; }
    void SetKeenBkColor(DWORD c) { m_dwKeenBkColor = c; }
    DWORD GetKeenBkColor() const { return m_dwKeenBkColor; }
    void SetLineGap(int gap) { m_nLineGap = gap; }
    int GetLineGap() const { return m_nLineGap; }
    void SetCharGap(int gap) { m_nCharGap = gap; }
    int GetCharGap() const { return m_nCharGap; }
    void SetTxtOffset(int x, int y)
    {
        m_nTxtOffsetX = x;
        m_nTxtOffsetY = y;
    }
    int GetTxtOffsetX() const { return m_nTxtOffsetX; }
    int GetTxtOffsetY() const { return m_nTxtOffsetY; }
    void OpenGfx(int on) { m_bOpenGfx = on; }
    int IsOpenGfx() const { return m_bOpenGfx; }
    void OpenHyperlink(int on) { m_bOpenHyperlink = on; }
    int IsOpenHyperlink() const { return m_bOpenHyperlink; }
    void OpenWholeKeen(int on) { m_bWholeKeen = on; }
    int IsWholeKeen() const { return m_bWholeKeen; }
    void SetKeenCutGfxState(int on) { m_bKeenCut = on; }
    int IsKeenCutGfx() const { return m_bKeenCut; }
    void ShowFrame(int on) { m_bFrame = on; }
    void OpenTextSelect() { m_bTextSelect = 1; }
    void CloseTextSelect() { m_bTextSelect = 0; }
    void SetAutoZoomFlag(int on, DWORD heightMax)
    {
        m_bAutoZoom = on;
        m_dwAutoZoomMax = heightMax;
    }
    int IsAutoZoom() const { return m_bAutoZoom; }
    DWORD GetAutoZoomHeightMax() const { return m_dwAutoZoomMax; }
    int GetTextWidth() const;
    int GetTextHeight() const { return static_cast<int>(m_dwHeight) - 2 * m_nTxtOffsetY; }
    int OnGetRenderAttrib(uint32_t handle, CHyperlinkRenderAttrib& attrib);

protected:
    int IsRow(int index) const { return index >= 0 && index < m_nCount; }
    int WindowToItem(int x, int y) const;
    int GetShowItemNumb(int from) const;
    int ContentHeight() const;
    // The rows the last row's letters reach below its last line's height (into the row's line
    // gap and past it): the content ends below them.
    int LettersBelow() const;
    void SetHideHeight(int h);
    void UpdateScrollBarRange();
    void AutoZoom();
    void UpdatePos(int from);
    void PutGapsIntoDriver() const;
    void RelayRow(int index);
    void RenderTooltip(const SUIListNode& row, int X, int top);
    void StepFlash();
    void CopyFrom(const CUICtrlListBox& other);

    CUICtrlScrollBar m_ScrollBar;
    CSortArray<SUIListNode> m_Rows;
    int m_bFrame = 0;
    int m_bTextSelect = 1;
    int m_bKeenCut = 0;
    int m_nCount = 0;
    int m_bOpenGfx = 1;
    int m_bOpenHyperlink = 1;
    int m_bWholeKeen = 0;
    int m_nCharGap = 0;
    int m_nLineGap = 0;
    int m_nRowGap = 1;
    int m_nTxtOffsetX = 1;
    int m_nTxtOffsetY = 1;
    int m_nFirstShowLine = 0;
    int m_nHideHeight = 0;
    int m_nCurSel = -1;
    int m_nKeenIndex = -1;
    int m_nSelRun = -1;
    int m_nKeenRun = -1;
    DWORD m_dwKeenHyperlink = 0;
    int m_nFlickerItem = -1;
    int m_nBlinkPhase = 0;
    DWORD m_dwBlinkTime = 0;
    DWORD m_dwTxtColor = 0xFFE7CD7E;
    DWORD m_dwBkTxtColor = 0;
    DWORD m_dwSelTxtColor = 0xFFFF0000;
    DWORD m_dwSelBkTxtColor = 0;
    DWORD m_dwKeenColor = 0xFFFFFFFF;
    DWORD m_dwKeenBkColor = 0;
    int m_bAutoZoom = 0;
    DWORD m_dwAutoZoomMax = 0;
    float m_fFlashLevel = 0.0f;
    float m_fFlashTarget = 255.0f;
    float m_fFlashSpeed = 255.0f * 1.6666666f;
    float m_fFlashDistance = 255.0f;
    int m_bFlashReached = 0;
    CUICtrlScrollBar* m_pScrollBar = nullptr;
    ctrlListBoxEvent* m_pEvent = nullptr;
};
