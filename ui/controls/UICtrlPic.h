#pragma once
// CUICtrlPic: a label that shows a main and a background picture placed by a fitting style, stretched whole or as
// nine pieces, with animated item frames in front of and behind it, a timed tint and a front colour wash. It is
// never registered and takes no input. CUICtrlHPicAni slides a picture animation inside a clip band;
// CUICtrlMovePic flies an animated picture from one point to another.

#include "d3d8/D3DXMath.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/render/UIGfxMng.h"
#include "win32/rect.h"

class CTextureMng;

enum ENUM_PIC_STYLE : uint32_t
{
    PIC_STYLE_NORMAL = 0,
    PIC_STYLE_CENTER = 1,
    PIC_STYLE_RIGHTBOTTOM = 2,
    PIC_STYLE_ZOOM = 3,
};

#pragma pack(push, 1)
struct SCTRLCLASS_INITPIC
{
    DWORD dwPic;
};
static_assert(sizeof(SCTRLCLASS_INITPIC) == 4);
#pragma pack(pop)

class CUICtrlPic : public CUICtrlLabel
{
public:
    CUICtrlPic();
    // Copies own their nine pieces: a copy starts without them.
    CUICtrlPic(const CUICtrlPic& other);
    CUICtrlPic& operator=(const CUICtrlPic& other);
    ~CUICtrlPic() override;

    int InitCtrl(void* record, DWORD width, DWORD height) override;
    void Render(LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;
    int IsCanZoom() override { return m_ePicStyle == PIC_STYLE_ZOOM; }
    int IsCanZoomX() override { return m_ePicStyle == PIC_STYLE_ZOOM; }
    int IsCanZoomY() override { return m_ePicStyle == PIC_STYLE_ZOOM; }

    void SetPic(DWORD handle);
    void SetPic(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth, int texHeight);
    void SetBkPic(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth, int texHeight);
    void DelPic();
    DWORD GetPic() const { return m_hPic; }
    DWORD GetBkPic() const { return m_hBkPic; }
    DWORD GetInitPic() const { return m_hInitPic; }
    void SetPicStyle(ENUM_PIC_STYLE style);
    ENUM_PIC_STYLE GetPicStyle() const { return m_ePicStyle; }
    void SetZoomFlag(int) { SetPicStyle(PIC_STYLE_ZOOM); }
    void MirrorPic(int flag);
    void MirrorBkPic(int flag);
    void TransformRender(LONG x, LONG y, const D3DXMATRIX& matrix);
    void IncisePic(float left, float right, float top, float bottom);
    void RenderZoomPic(LONG x, LONG y);
    int IsIncisePic() const { return m_pIncisePic ? 0 : 1; }
    const DWORD* GetIncisePic() const { return m_pIncisePic; }
    void SetPicEffectColor(DWORD color, DWORD time);
    DWORD GetPicEffectColor() const { return m_dwEffectColor; }
    void SetFrontColor(DWORD color) { m_dwFrontColor = color; }
    void SetItemGfxType(int type);
    void SetItemGfx(DWORD front, DWORD back);
    DWORD GetFrontGfxID() const { return m_FrontGfx.dwGfxID; }
    DWORD GetBkGfxID() const { return m_BkGfx.dwGfxID; }
    int GetPicX() const { return m_nPicX; }
    int GetPicY() const { return m_nPicY; }
    int GetBkPicX() const { return m_nBkPicX; }
    int GetBkPicY() const { return m_nBkPicY; }

protected:
    void UpdateRenderPos();
    void CopyPicFields(const CUICtrlPic& other);
    DWORD BuildOwnPic(DWORD& slot, DWORD texID, CTextureMng* mng, int left, int top, int width, int height,
                      int texWidth, int texHeight);

    DWORD m_hPic = 0;
    DWORD m_hBkPic = 0;
    DWORD m_hInitPic = 0;
    int m_nPicX = 0;
    int m_nPicY = 0;
    int m_nBkPicX = 0;
    int m_nBkPicY = 0;
    ENUM_PIC_STYLE m_ePicStyle = PIC_STYLE_NORMAL;
    DWORD m_dwEffectColor = 0;
    DWORD m_dwEffectTime = 0;
    DWORD m_dwEffectTick = 0;
    DWORD m_dwFrontColor = 0;
    DWORD* m_pIncisePic = nullptr;
    UIGfxInstance m_FrontGfx;
    UIGfxInstance m_BkGfx;
};

class CUICtrlHPicAni
{
public:
    void SetBkPic(DWORD pic) { m_hBkPic = pic; }
    void SetTopPic(DWORD pic) { m_hTopPic = pic; }
    void SetAniPic(DWORD* pics, DWORD count)
    {
        m_pAniPic = pics;
        m_dwAniCount = pics ? count : 0;
    }
    void SetBkColor(DWORD color) { m_dwBkColor = color; }
    // Must be above 0; 0 is taken as 1.
    void SetPicDelayTime(DWORD ms) { m_dwPicDelayTime = ms ? ms : 1; }
    void SetWindowPosition(LONG x, LONG y)
    {
        m_nWndX = x;
        m_nWndY = y;
    }
    LONG GetX() const { return m_nWndX; }
    LONG GetY() const { return m_nWndY; }
    // Pixels per second, rightwards; a negative speed is taken as 0.
    void SetSpeed(int speed) { m_nSpeed = speed < 0 ? 0 : speed; }
    void SetFillOffset(int x, int y)
    {
        m_nFillX = x;
        m_nFillY = y;
    }
    void SetFillSize(int w, int h)
    {
        m_nFillW = w;
        m_nFillH = h;
    }
    void SetAniOffset(int x, int y)
    {
        m_nAniOffsetX = x;
        m_nAniOffsetY = y;
    }
    void SetBkPicOffset(int x, int y)
    {
        m_nBkPicOffsetX = x;
        m_nBkPicOffsetY = y;
    }
    int GetBkPicOffsetX() const { return m_nBkPicOffsetX; }
    int GetBkPicOffsetY() const { return m_nBkPicOffsetY; }
    void SetMoveRange(int left, int top, int right, int bottom)
    {
        m_rcMoveRange = RECT{left, top, right, bottom};
        m_nCurX = left;
    }
    void SetMoveRange(const RECT& rc) { SetMoveRange(rc.left, rc.top, rc.right, rc.bottom); }
    void SetClipRect(int left, int top, int right, int bottom) { m_rcClipRect = RECT{left, top, right, bottom}; }
    void SetClipRect(const RECT& rc) { m_rcClipRect = rc; }
    int GetCurX() const { return m_nCurX; }
    DWORD GetCurFrame() const { return m_dwCurFrame; }
    int IsClip() const { return m_bClip; }
    int GetCutX() const { return m_nCutX; }
    int GetShowWidth() const { return m_nShowWidth; }

    void Logic();
    void Render(LONG x, LONG y);

private:
    DWORD m_hBkPic = 0;
    DWORD m_hTopPic = 0;
    DWORD* m_pAniPic = nullptr;
    DWORD m_dwAniCount = 0;
    DWORD m_dwBkColor = 0xFF000000u;
    DWORD m_dwPicDelayTime = 200;
    LONG m_nWndX = 0;
    LONG m_nWndY = 0;
    DWORD m_dwMoveTick = 0;
    DWORD m_dwFrameTick = 0;
    DWORD m_dwCurFrame = 0;
    int m_nCurX = 0;
    int m_nCutX = 0;
    int m_nCutY = 0;
    int m_nShowWidth = 0;
    int m_nShowHeight = 0;
    int m_nSpeed = 256;
    int m_nFillX = 0, m_nFillY = 0, m_nFillW = 0, m_nFillH = 0;
    int m_nAniOffsetX = 0;
    int m_nAniOffsetY = 0;
    int m_nBkPicOffsetX = 0;
    int m_nBkPicOffsetY = 0;
    RECT m_rcMoveRange = {0, 0, 0, 0};
    RECT m_rcClipRect = {0, 0, 0, 0};
    int m_bClip = 0;
};

class CUICtrlMovePic
{
public:
    void SetPic(DWORD* pics, DWORD count)
    {
        m_pPics = pics;
        m_dwPicCount = pics ? count : 0;
        m_dwCurFrame = 0;
    }
    void SetDelayTime(DWORD ms) { m_dwDelayTime = ms; }
    void SetLoopTime(DWORD ms) { m_dwLoopTime = ms ? ms : 1000; }
    void SetFlyTime(DWORD ms) { m_dwFlyTime = ms ? ms : 1000; }
    void SetBeginPostion(int x, int y)
    {
        m_nCurX = x;
        m_nCurY = y;
    }
    void SetFlyRange(int l, int t, int r, int b) { m_rcFly = RECT{l, t, r, b}; }
    void SetDisplayRange(int l, int t, int r, int b) { m_rcDisplay = RECT{l, t, r, b}; }
    int GetWFly() const { return m_rcFly.right - m_rcFly.left; }
    int GetHFly() const { return m_rcFly.bottom - m_rcFly.top; }
    // Starts a flight from the start point; the step timing restarts now.
    void BeginFly(DWORD value);
    void StopFly() { m_bStop = 1; }
    int IsStop() const { return m_bStop; }
    int GetCurX() const { return m_nCurX; }
    int GetCurY() const { return m_nCurY; }
    int IsCut() const { return m_bCut; }
    DWORD GetCurPic() const { return m_pPics && m_dwPicCount ? m_pPics[m_dwCurFrame % m_dwPicCount] : 0; }
    void Logic(DWORD now);
    void Logic();
    void Render(LONG, LONG);

private:
    DWORD m_dwPicCount = 0;
    DWORD* m_pPics = nullptr;
    DWORD m_dwCurFrame = 0;
    DWORD m_dwDelayTime = 100;
    DWORD m_dwFlyParam = 0;
    DWORD m_dwLoopTime = 400;
    DWORD m_dwLastTick = 0;
    DWORD m_dwFlyTime = 1000;
    int m_bStop = 1;
    int m_nCurX = 0;
    int m_nCurY = 0;
    RECT m_rcFly = {0, 0, 0, 0};
    RECT m_rcDisplay = {0, 0, 0, 0};
    RECT m_rcCut = {0, 0, 0, 0};
    int m_bCut = 0;
    // Exact position in 1/1000 pixel steps of fly time, so that slow flights move in both directions.
    int64_t m_nStepX = 0;
    int64_t m_nStepY = 0;
};
