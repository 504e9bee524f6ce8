#pragma once
// CUICtrlFrame: a rectangle's border drawn from eight pictures, four edges stretched between
// four corners. It is never registered and takes no input. The drawing joins it with its
// control code; until then it keeps its pictures and draws nothing.

#include "ui/core/UIWndBase.h"

class CUICtrlFrame : public CUIWndBase
{
public:
    CUICtrlFrame()
    {
        m_dwHandle = 0;
        m_bActive = 0;
    }
    int InitCtrl(void*, DWORD width, DWORD height) override
    {
        SetWindowSize(width, height);
        return 1;
    }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override { UnRegistryWindow(); }

    // Takes the UI server's registered frame pictures; 1.
    int InitStandModel();
    // The edge thickness.
    DWORD GetLineSize() const { return m_dwLineSize; }

    DWORD m_hFramePic[8] = {};
    DWORD m_dwLineSize = 0;
};
