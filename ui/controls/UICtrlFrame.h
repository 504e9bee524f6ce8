#pragma once
// CUICtrlFrame: a rectangle's border drawn from eight pictures, four edges stretched between four corners. It is
// never registered and takes no input. Static forms draw the UI server's standard frame anywhere.

#include "ui/core/UIWndBase.h"

class CUICtrlFrame : public CUIWndBase
{
public:
    CUICtrlFrame()
    {
        m_dwHandle = 0;
        m_bActive = 0;
    }
    CUICtrlFrame(const CUICtrlFrame&) = default;
    CUICtrlFrame& operator=(const CUICtrlFrame&) = default;
    ~CUICtrlFrame() override = default;

    // Takes the eight pictures of an SCTRLCLASS_INITFRAME; 1.
    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override { UnRegistryWindow(); }
    void QueryPic() override;
    void ReleasePic() override;
    void ReSetWindowSize(DWORD width, DWORD height) override { SetWindowSize(width, height); }
    int IsCanZoom() override { return 1; }
    int IsCanZoomX() override { return 1; }
    int IsCanZoomY() override { return 1; }

    // Takes the UI server's registered frame pictures; 1.
    int InitStandModel();
    // The edge thickness.
    DWORD GetLineSize() const { return m_dwLineSize; }
    void DrawHLine(int x, int y, int length);
    void DrawVLine(int x, int y, int length);

    // The server's standard frame around a rectangle; nothing when it is empty.
    static void DrawFrame(int x, int y, int width, int height);
    static void StaticDrawHLine(int x, int y, int length);
    static int GetDefaultFrameSize();

    // Draws the eight pictures around (x, y, width, height) with edges `line` thick.
    static void DrawFramePics(const DWORD (&pics)[8], DWORD line, int x, int y, int width, int height);

    DWORD m_hFramePic[8] = {};
    DWORD m_dwLineSize = 0;
};
