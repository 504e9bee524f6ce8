#pragma once
// CUICtrlLine: a horizontal or vertical bar of a head, a repeated or stretched body and a tail; it can flicker.
// It is never registered and takes no input.

#include "ui/core/UIWndBase.h"

#pragma pack(push, 1)
// Init record of a line: head, body and tail pictures.
struct SCTRLCLASS_INTILINE
{
    DWORD dwHeadPic;
    DWORD dwBodyPic;
    DWORD dwTailPic;
};
static_assert(sizeof(SCTRLCLASS_INTILINE) == 12);
#pragma pack(pop)

class CUICtrlLine : public CUIWndBase
{
public:
    CUICtrlLine()
    {
        m_dwHandle = 0;
        m_bActive = 0;
    }
    CUICtrlLine(const CUICtrlLine&) = default;
    CUICtrlLine& operator=(const CUICtrlLine&) = default;
    ~CUICtrlLine() override = default;

    // 0 when a picture of the record is missing.
    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void DestroyWindow() override {}
    void QueryPic() override;
    void ReleasePic() override;
    void ReSetWindowSize(DWORD width, DWORD height) override;
    int IsCanZoom() override { return 1; }
    int IsCanZoomX() override { return m_bVertical ? 0 : 1; }
    int IsCanZoomY() override { return m_bVertical ? 1 : 0; }

    void SetLinePic(DWORD head, DWORD body, DWORD tail);
    // Lengths of 2048 or more are stored as 0.
    void SetLineLength(DWORD length) { m_dwLineLength = length >= 2048 ? 0 : length; }
    DWORD GetLineLength() const { return m_dwLineLength; }
    DWORD GetLineSize() const { return m_dwLineSize; }
    int IsVesselLine() const { return m_bVertical; }
    void SetStretch(int on) { m_bStretch = on; }
    void BeginFlicker();
    void StopFlicker();
    int GetFlickerColor() const { return m_nFlickerColor; }
    int IsFlicker() const { return m_bFlicker; }
    void DrawHLine(LONG x, LONG y);
    void DrawVLine(LONG x, LONG y);
    int InitStandModel(int) { return 1; }

protected:
    void DrawLine(LONG x, LONG y, bool vertical);

    DWORD m_hHeadPic = 0;
    DWORD m_hBodyPic = 0;
    DWORD m_hTailPic = 0;
    int m_bVertical = 0;
    DWORD m_dwLineSize = 1;
    DWORD m_dwLineLength = 0;
    int m_bStretch = 0;
    int m_nFlickerColor = 0;
    DWORD m_dwFlickerTick = 0;
    int m_bFlickerUp = 0;
    int m_bFlicker = 0;
};
