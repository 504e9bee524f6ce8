#pragma once
// CMyHtmlFrame: the help browser's skinned popup window: a bitmap background, six bitmap
// buttons with hover tips and the page view.

#include <cstdint>
#include <string>

#include "client/common/ButtonCtrl.h"
#include "client/common/MyHtmlView.h"
#include "client/common/MyLabelCtrl.h"
#include "mfc/Dc.h"
#include "mfc/Wnd.h"

class CMyHtmlFrame : public CFrameWnd, public CMyWndEvent
{
public:
    static constexpr int kButtonCount = 6;
    static constexpr UINT kFirstCommand = 32772;
    static constexpr UINT kTipsLabelId = 32778;
    static constexpr int kHome = 0, kNext = 1, kPrev = 2, kRefresh = 3, kGuide = 4, kExit = 5;
    static constexpr RECT kViewRect{9, 76, 793, 538};
    static constexpr int kTipMeasureWidth = 400, kTipMeasureHeight = 80;

    CMyHtmlFrame() = default;
    ~CMyHtmlFrame() override;

    // Makes the window (hidden) with its background, buttons, view and tip label; 0 when
    // the window or the view cannot be made.
    int Init(HWND parent);
    void SetBackgroundBitmap2(const std::string& file);
    void InitButtonRes();
    void InitTipRects();
    int CreateHtmlView();
    void InitTipsLabel();
    // Clears the tip when the cursor (screen) has left the current button.
    void CheckTip(POINT cursor);

    CMyHtmlView* GetHtmlView() const { return m_pHtmlView; }
    CButtonCtrl* GetButton(int index) const { return m_pButtons[index]; }
    CMyLabelCtrl* GetTipsLabel() const { return m_pTipsLabel; }
    CButtonCtrl* GetTipButton() const { return m_pTipButton; }
    const RECT& GetButtonRect(int index) const { return m_rcButtons[index]; }
    int IsDestroyed() const { return m_bDestroyed; }
    POINT GetScreenPos() const { return POINT{m_nLeft, m_nTop}; }

    // The width and height of a text drawn white on black in the tip font.
    static SIZE MeasureTip(const std::string& text);

    // CMyWndEvent.
    void OnButtonMouseMove(CButtonCtrl* button, POINT point) override;
    void OnButtonsMouseLeave() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnPaint() override;
    void OnMouseMove(UINT flags, POINT point) override;
    LRESULT OnNcHitTest(POINT point) override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A frame whose window was closed while the panel still held it deletes itself.
    void PostNcDestroy() override;

private:
    void FreeBackground();

    CDC* m_pBackDC = nullptr;
    CBitmap* m_pBackBitmap = nullptr;
    RECT m_rcPaint{0, 0, 0, 0};
    HGDIOBJ m_hOldBitmap = nullptr;
    HGDIOBJ m_hObject1 = nullptr;
    HGDIOBJ m_hObject2 = nullptr;
    CMyHtmlView* m_pHtmlView = nullptr;
    CButtonCtrl* m_pButtons[kButtonCount] = {};
    HGDIOBJ m_hButtonObjects[kButtonCount] = {};
    RECT m_rcButtons[kButtonCount] = {};
    CMyLabelCtrl* m_pTipsLabel = nullptr;
    CButtonCtrl* m_pTipButton = nullptr;
    RECT m_rcWindow{0, 0, 0, 0};
    int32_t m_bDestroyed = 0;
    int32_t m_nLeft = 0;
    int32_t m_nTop = 0;
    bool m_bOwnsSelf = false;  // the panel let go of it when its window went
    bool m_bDeleting = false;  // in its destructor
};
