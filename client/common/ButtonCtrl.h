#pragma once
// CButtonCtrl: a bitmap button of the help browser with four state pictures and a hover tip,
// and CMyWndEvent, the receiver of its mouse events.

#include <cstdint>
#include <string>

#include "mfc/Dc.h"
#include "mfc/Wnd.h"

class CButtonCtrl;

class CMyWndEvent
{
public:
    virtual ~CMyWndEvent() = default;
    virtual void OnButtonMouseMove(CButtonCtrl* button, POINT point) = 0;
    virtual void OnButtonEventUnused1() {}
    virtual void OnButtonEventUnused2() {}
    virtual void OnButtonsMouseLeave() = 0;
};

class CButtonCtrl : public CWnd
{
public:
    static constexpr int kStateNormal = 0, kStatePressed = 1, kStateHover = 2, kStateDisabled = 3;
    static constexpr int kPictureCount = 5;

    CButtonCtrl() = default;
    ~CButtonCtrl() override;

    // A visible child button.
    BOOL Create(LPCSTR name, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    // Loads up to five pictures (null or empty names are skipped; pictures 1 to 4 are the
    // states' pictures); the number loaded.
    int SetBitmaps(LPCSTR normal, LPCSTR pressed, LPCSTR hover, LPCSTR disabled, LPCSTR fifth = nullptr);

    void SetEventReceiver(CMyWndEvent* receiver) { m_pEvent = receiver; }
    void SetTip(const std::string& text, int width, int height)
    {
        m_strTip = text;
        m_nTipWidth = width;
        m_nTipHeight = height;
    }
    void SetTipRect(const RECT& rect) { m_rcTip = rect; }
    void SetState(int state);

    int GetState() const { return m_nState; }
    UINT GetCommandId() const { return m_nID; }
    const RECT& GetTipRect() const { return m_rcTip; }
    const std::string& GetTip() const { return m_strTip; }
    int GetTipWidth() const { return m_nTipWidth; }
    int GetTipHeight() const { return m_nTipHeight; }
    HBITMAP GetPicture(int index) const { return m_pBitmaps[index] ? m_pBitmaps[index]->m_hObject : nullptr; }

protected:
    void OnPaint() override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnEnable(BOOL enable) override;

private:
    int32_t m_bCaptured = 0;
    int32_t m_nState = kStateNormal;
    CBitmap* m_pBitmaps[kPictureCount] = {};
    int m_nWidths[kPictureCount] = {};
    int m_nHeights[kPictureCount] = {};
    CDC* m_pMemDC = nullptr;
    UINT m_nID = 0;
    RECT m_rcClient{0, 0, 0, 0};
    RECT m_rcTip{0, 0, 0, 0};
    CMyWndEvent* m_pEvent = nullptr;
    std::string m_strTip;
    int m_nTipWidth = 0;
    int m_nTipHeight = 0;
};
