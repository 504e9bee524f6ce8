#pragma once
// CUICtrlScrollBar: a horizontal (kind 9) or vertical (kind 10) scroll bar of two arrow buttons, a thumb and a track,
// keeping a position between a minimum and a maximum; and ctrlScrollBarEvent, the interface through which a bar
// reports the user's changes to its owner. A bar narrower than it is high is vertical.

#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/core/UIWndBase.h"

#pragma pack(push, 1)
// Init record of a scroll bar: the first arrow's two pictures, the second arrow's two, the thumb and the track.
struct SCTRLCLASS_INITSCROLLBAR
{
    DWORD dwFirstPic[2];
    DWORD dwSecondPic[2];
    DWORD dwThumbPic;
    DWORD dwTrackPic;
};
static_assert(sizeof(SCTRLCLASS_INITSCROLLBAR) == 24);
using SCTRLCLASS_INITVSCROLLBAR = SCTRLCLASS_INITSCROLLBAR;
#pragma pack(pop)

class ctrlScrollBarEvent
{
public:
    virtual ~ctrlScrollBarEvent() = default;
    virtual void ChanageScrollBar() {}
    virtual void ChangeScrollBar(DWORD) {}
    virtual void MouseOn() {}
    virtual void MouseOut() {}
};

class CUICtrlScrollBar : public CUIWndBase
{
public:
    CUICtrlScrollBar();
    CUICtrlScrollBar(const CUICtrlScrollBar& other);
    CUICtrlScrollBar& operator=(const CUICtrlScrollBar& other);
    ~CUICtrlScrollBar() override = default;

    // 0 for a record without arrows and thumb (the bar only takes the size).
    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override;
    void LogicChild(const SMOUSEINFO& m) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void MouseDown(DWORD button, LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MoveWindowEvent(int child, LONG dx, LONG dy) override;
    void ReSetWindowSize(DWORD width, DWORD height) override;
    void QueryPic() override;
    void ReleasePic() override;
    int IsCanZoom() override { return 1; }
    int IsCanZoomX() override { return m_bVertical ? 0 : 1; }
    int IsCanZoomY() override { return m_bVertical ? 1 : 0; }

    void SetRange(long min, long max);
    void SetRange(long min, long max, long page);
    // Program moves: clamped to the range, never reported.
    void SetPos(long pos);
    long GetPos() const { return m_nPos; }
    long GetShowNumb() const { return m_nPos; }
    long GetMinVal() const { return m_nMin; }
    long GetMaxVal() const { return m_nMax; }
    void SetStep(long step) { m_nStep = step; }
    long GetStep() const { return m_nStep; }
    long GetTravel() const { return m_nTravel; }
    int IsVerticalScrollBar() const { return m_bVertical; }
    int IsDragMiddleButton() const { return s_pDragWnd == &m_MiddleButton; }
    DWORD GetScrollBarMinWidth() const;
    DWORD GetScrollBarMinHeight() const;
    void AttachScrollBarEvent(ctrlScrollBarEvent* event) { m_pEvent = event; }

    CUICtrlButton& GetFirstButton() { return m_FirstButton; }
    CUICtrlButton& GetSecondButton() { return m_SecondButton; }
    CUICtrlButton& GetMiddleButton() { return m_MiddleButton; }
    int GetMinThumbLength() const { return m_nMinThumb; }

protected:
    void Notify();
    void AdoptChildren();
    void PlaceThumb(int length);
    int FirstLength() const;
    int SecondLength() const;
    int TrackLength() const;
    int ThumbOffset() const;

    long m_nMin = 0;
    long m_nMax = 0;
    long m_nPos = 0;
    long m_nStep = 1;
    long m_nTravel = 0;
    CUICtrlButton m_FirstButton;
    CUICtrlButton m_SecondButton;
    CUICtrlButton m_MiddleButton;
    int m_bVertical = 0;
    ctrlScrollBarEvent* m_pEvent = nullptr;
    DWORD m_hTrackPic = 0;
    CUICtrlLine m_Line;
    DWORD m_hThumbPic = 0;
    int m_bThreePart = 1;
    int m_nMinThumb = 0;
    DWORD m_hThumbTop = 0;
    DWORD m_hThumbMiddle = 0;
    DWORD m_hThumbBottom = 0;
};
