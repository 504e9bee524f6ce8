#include "ui/controls/UICtrlPic.h"

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "ui/controls/UICtrlGrid.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kPicWarnHandle = 2560;

CUIDriver* PicDriver()
{
    return CUIDriver::s_pDriver;
}
int PicW(DWORD pic)
{
    CUIDriver* drv = PicDriver();
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}
int PicH(DWORD pic)
{
    CUIDriver* drv = PicDriver();
    return drv && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}
}  // namespace

CUICtrlPic::CUICtrlPic()
{
    m_dwHandle = 0;
    m_bActive = 0;
    m_FrontGfx.ClearUp();
    m_BkGfx.ClearUp();
}

CUICtrlPic::CUICtrlPic(const CUICtrlPic& other) : CUICtrlLabel(other)
{
    CopyPicFields(other);
}

CUICtrlPic& CUICtrlPic::operator=(const CUICtrlPic& other)
{
    if (this != &other)
    {
        CUICtrlLabel::operator=(other);
        CopyPicFields(other);
    }
    return *this;
}

CUICtrlPic::~CUICtrlPic()
{
    delete[] m_pIncisePic;
}

void CUICtrlPic::CopyPicFields(const CUICtrlPic& other)
{
    m_hPic = other.m_hPic;
    m_hBkPic = other.m_hBkPic;
    m_hInitPic = other.m_hInitPic;
    m_nPicX = other.m_nPicX;
    m_nPicY = other.m_nPicY;
    m_nBkPicX = other.m_nBkPicX;
    m_nBkPicY = other.m_nBkPicY;
    m_ePicStyle = other.m_ePicStyle;
    m_dwEffectColor = other.m_dwEffectColor;
    m_dwEffectTime = other.m_dwEffectTime;
    m_dwEffectTick = other.m_dwEffectTick;
    m_dwFrontColor = other.m_dwFrontColor;
    delete[] m_pIncisePic;
    m_pIncisePic = nullptr;
    m_FrontGfx = other.m_FrontGfx;
    m_BkGfx = other.m_BkGfx;
}

int CUICtrlPic::InitCtrl(void* record, DWORD width, DWORD height)
{
    const DWORD pic = record ? static_cast<const SCTRLCLASS_INITPIC*>(record)->dwPic : 0;
    m_hPic = pic;
    m_hInitPic = pic;
    if (width == 0 || height == 0)
    {
        width = static_cast<DWORD>(PicW(pic));
        height = static_cast<DWORD>(PicH(pic));
    }
    SetWindowSize(width, height);
    UpdateRenderPos();
    m_bMultiLine = 2 * FontHeight() + 4 < static_cast<int>(height) ? 1 : 0;
    return 1;
}

void CUICtrlPic::UpdateRenderPos()
{
    if (!m_hPic && !m_hBkPic)
    {
        m_nPicX = m_nPicY = m_nBkPicX = m_nBkPicY = 0;
        return;
    }
    const int W = static_cast<int>(m_dwWidth), H = static_cast<int>(m_dwHeight);
    auto place = [&](DWORD pic, int& x, int& y)
    {
        const int w = PicW(pic), h = PicH(pic);
        switch (m_ePicStyle)
        {
            case PIC_STYLE_CENTER:
                x = W / 2 - w / 2;
                y = H / 2 - h / 2;
                break;
            case PIC_STYLE_RIGHTBOTTOM:
                x = W - w;
                y = H - h;
                break;
            default:
                x = y = 0;
                break;
        }
    };
    place(m_hPic, m_nPicX, m_nPicY);
    place(m_hBkPic, m_nBkPicX, m_nBkPicY);
}

void CUICtrlPic::SetPicStyle(ENUM_PIC_STYLE style)
{
    if (style > PIC_STYLE_ZOOM) style = PIC_STYLE_NORMAL;
    if (style == m_ePicStyle) return;
    m_ePicStyle = style;
    UpdateRenderPos();
}

void CUICtrlPic::SetPic(DWORD handle)
{
    if (handle == m_hPic) return;
    CUIDriver* drv = PicDriver();
    if (drv && drv->GetProtectedPos() && handle > drv->GetProtectedPos()) handle = drv->CopyPic(handle);
    if (m_bQuery && drv)
    {
        drv->ReleasePic(m_hPic);
        drv->QueryPic(handle);
    }
    if (handle == 0 && drv) drv->DelPic(m_hPic);
    m_hPic = handle;
    UpdateRenderPos();
}

DWORD CUICtrlPic::BuildOwnPic(DWORD& slot, DWORD texID, CTextureMng* mng, int left, int top, int width, int height,
                              int texWidth, int texHeight)
{
    CUIDriver* drv = PicDriver();
    if (drv)
    {
        if (m_bQuery) drv->ReleasePic(slot);
        drv->DelPic(slot);
    }
    slot = 0;
    if (texID != 0xFFFFFFFFu && drv)
        slot = m_bQuery ? drv->BuildPic(texID, mng, left, top, width, height, texWidth, texHeight)
                        : drv->BuildPicNoQuery(texID, mng, left, top, width, height, texWidth, texHeight);
    return slot;
}

void CUICtrlPic::SetPic(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                        int texHeight)
{
    const DWORD handle = BuildOwnPic(m_hPic, texID, mng, left, top, width, height, texWidth, texHeight);
    if (handle >= kPicWarnHandle)
        OutputError(0xE0010000, "UICtrlPic", 151, "QB Warning More Res! m_hPic = %d!", static_cast<int>(handle));
    UpdateRenderPos();
}

void CUICtrlPic::SetBkPic(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                          int texHeight)
{
    BuildOwnPic(m_hBkPic, texID, mng, left, top, width, height, texWidth, texHeight);
    UpdateRenderPos();
}

void CUICtrlPic::DelPic()
{
    if (CUIDriver* drv = PicDriver())
    {
        if (m_bQuery)
        {
            drv->ReleasePic(m_hPic);
            drv->ReleasePic(m_hBkPic);
        }
        drv->DelPic(m_hPic);
        drv->DelPic(m_hBkPic);
    }
    m_hPic = 0;
    m_hBkPic = 0;
}

void CUICtrlPic::MirrorPic(int flag)
{
    if (CUIDriver* drv = PicDriver(); drv && m_hPic) drv->MirrorPic(m_hPic, flag);
}

void CUICtrlPic::MirrorBkPic(int flag)
{
    if (CUIDriver* drv = PicDriver(); drv && m_hBkPic) drv->MirrorPic(m_hBkPic, flag);
}

void CUICtrlPic::TransformRender(LONG x, LONG y, const D3DXMATRIX& matrix)
{
    CUIDriver* drv = PicDriver();
    if (!drv) return;
    if (m_hPic) drv->RotatePic(m_hPic, x + m_nX, y + m_nY, matrix, 0, 0);
    if (!m_strText.IsEmpty()) CUICtrlLabel::Render(x, y);
}

void CUICtrlPic::IncisePic(float left, float right, float top, float bottom)
{
    CUIDriver* drv = PicDriver();
    if (!drv) return;
    if (!m_pIncisePic)
        m_pIncisePic = new DWORD[9]();
    else
        for (int i = 0; i < 9; ++i) drv->DelPic(m_pIncisePic[i]);
    const int wp = PicW(m_hPic), hp = PicH(m_hPic);
    const int x1 = static_cast<int>(left * static_cast<float>(wp) + 0.5f);
    const int x2 = static_cast<int>(right * static_cast<float>(wp) + 0.5f);
    const int y1 = static_cast<int>(top * static_cast<float>(hp) + 0.5f);
    const int y2 = static_cast<int>(bottom * static_cast<float>(hp) + 0.5f);
    const int xs[3] = {0, x1, x2}, ws[3] = {x1, x2 - x1, wp - x2};
    const int ys[3] = {0, y1, y2}, hs[3] = {y1, y2 - y1, hp - y2};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            DWORD& piece = m_pIncisePic[r * 3 + c];
            piece = ws[c] > 0 && hs[r] > 0 ? drv->BuildPic(m_hPic, xs[c], ys[r], ws[c], hs[r]) : 0;
        }
}

void CUICtrlPic::RenderZoomPic(LONG x, LONG y)
{
    CUIDriver* drv = PicDriver();
    if (!drv || !m_pIncisePic) return;
    const DWORD* p = m_pIncisePic;
    const int a = x + m_nX, b = y + m_nY;
    const int W = static_cast<int>(m_dwWidth), H = static_cast<int>(m_dwHeight);
    const int e = W - PicW(p[2]) - PicW(p[0]);
    const int m = H - PicH(p[6]) - PicH(p[0]);
    auto fill = [&](DWORD pic, int px, int py, int w, int h)
    {
        if (pic && w > 0 && h > 0) drv->DrawPic(pic, px, py, w, h);
    };
    auto corner = [&](DWORD pic, int px, int py)
    {
        if (pic) drv->DrawPic(pic, px, py);
    };
    fill(p[4], a + PicW(p[0]), b + PicH(p[0]), e, m);
    fill(p[1], a + PicW(p[0]), b, e, PicH(p[1]));
    fill(p[7], a + PicW(p[6]), b + H - PicH(p[6]), e, PicH(p[7]));
    fill(p[3], a, b + PicH(p[0]), PicW(p[3]), m);
    fill(p[5], a + W - PicW(p[5]), b + PicH(p[2]), PicW(p[5]), m);
    corner(p[0], a, b);
    corner(p[2], a + W - PicW(p[2]), b);
    corner(p[6], a, b + H - PicH(p[6]));
    corner(p[8], a + W - PicW(p[8]), b + H - PicH(p[8]));
}

void CUICtrlPic::SetPicEffectColor(DWORD color, DWORD time)
{
    m_dwEffectColor = color;
    m_dwEffectTime = time;
    m_dwEffectTick = GetTickCount();
}

void CUICtrlPic::Render(LONG x, LONG y)
{
    CUIDriver* drv = PicDriver();
    if (!drv) return;
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const int a = x + m_nX, b = y + m_nY;
    const DWORD W = m_dwWidth, H = m_dwHeight;
    if (m_BkGfx.dwGfxID && gfx) gfx->DrawGfxNoClip(m_BkGfx, a, b);
    if (m_hPic)
    {
        if (m_ePicStyle == PIC_STYLE_ZOOM)
        {
            if (m_hBkPic) drv->ExtendPic(m_hBkPic, a, b, W, H, 0);
            if (m_pIncisePic)
                RenderZoomPic(x, y);
            else
                drv->ExtendPic(m_hPic, a, b, W, H, 0);
        }
        else
        {
            if (m_hBkPic) drv->DrawPic(m_hBkPic, a + m_nBkPicX, b + m_nBkPicY);
            if (m_dwEffectColor)
            {
                // The tint holds for this picture only: staged quads are flushed around it.
                drv->EndBatch();
                drv->__Effect_Color(m_dwEffectColor);
                drv->DrawPic(m_hPic, a + m_nPicX, b + m_nPicY);
                drv->EndBatch();
                drv->__Effect_Normal();
            }
            else
                drv->DrawPic(m_hPic, a + m_nPicX, b + m_nPicY);
        }
    }
    if (m_FrontGfx.dwGfxID && gfx) gfx->DrawGfxNoClip(m_FrontGfx, a, b);
    if (!m_strText.IsEmpty()) CUICtrlLabel::Render(x, y);
    if (m_dwEffectColor && m_dwEffectTime != 0xFFFFFFFFu && m_dwEffectTick + m_dwEffectTime <= GetTickCount())
        m_dwEffectColor = 0;
    if (m_dwFrontColor) drv->FillScreen(a, b, static_cast<int>(W), static_cast<int>(H), m_dwFrontColor, 0.0f);
}

void CUICtrlPic::QueryPic()
{
    if (m_bQuery) return;
    if (CUIDriver* drv = PicDriver())
    {
        drv->QueryPic(m_hPic);
        drv->QueryPic(m_hBkPic);
        if (m_pIncisePic)
            for (int i = 0; i < 9; ++i) drv->QueryPic(m_pIncisePic[i]);
    }
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
    {
        gfx->QueryGfx(m_FrontGfx.dwGfxID);
        gfx->QueryGfx(m_BkGfx.dwGfxID);
    }
    m_bQuery = 1;
}

void CUICtrlPic::ReleasePic()
{
    if (!m_bQuery) return;
    if (CUIDriver* drv = PicDriver())
    {
        drv->ReleasePic(m_hPic);
        drv->ReleasePic(m_hBkPic);
        if (m_pIncisePic)
            for (int i = 0; i < 9; ++i) drv->ReleasePic(m_pIncisePic[i]);
    }
    if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng)
    {
        gfx->ReleaseGfx(m_FrontGfx.dwGfxID);
        gfx->ReleaseGfx(m_BkGfx.dwGfxID);
    }
    m_bQuery = 0;
}

void CUICtrlPic::SetItemGfxType(int type)
{
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (m_bQuery && gfx)
    {
        gfx->ReleaseGfx(m_FrontGfx.dwGfxID);
        gfx->ReleaseGfx(m_BkGfx.dwGfxID);
    }
    const DWORD cols = (m_dwWidth + 12) / 24, rows = (m_dwHeight + 12) / 24;
    m_FrontGfx.bLoop = 1;
    m_FrontGfx.dwGfxID = CUICtrlGrid::GetFontGfxIDByItemType(cols, rows, type);
    m_BkGfx.bLoop = 1;
    m_BkGfx.dwGfxID = CUICtrlGrid::GetBkGfxIDByItemType(cols, rows, type);
    if (!gfx) return;
    gfx->InitGfxInstanceByGfxID(m_FrontGfx, m_FrontGfx.dwGfxID);
    gfx->InitGfxInstanceByGfxID(m_BkGfx, m_BkGfx.dwGfxID);
    if (m_bQuery)
    {
        gfx->QueryGfx(m_FrontGfx.dwGfxID);
        gfx->QueryGfx(m_BkGfx.dwGfxID);
    }
}

void CUICtrlPic::SetItemGfx(DWORD front, DWORD back)
{
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    if (m_bQuery && gfx)
    {
        gfx->ReleaseGfx(m_FrontGfx.dwGfxID);
        gfx->ReleaseGfx(m_BkGfx.dwGfxID);
    }
    m_FrontGfx.bLoop = 1;
    m_FrontGfx.dwGfxID = front;
    m_BkGfx.bLoop = 1;
    m_BkGfx.dwGfxID = back;
    if (m_bQuery && gfx)
    {
        gfx->QueryGfx(front);
        gfx->QueryGfx(back);
    }
}

// --- sliding animation ---

void CUICtrlHPicAni::Logic()
{
    if (!m_dwAniCount || !m_pAniPic) return;
    const DWORD now = GetTickCount();
    if (m_dwFrameTick + m_dwPicDelayTime < now)
    {
        m_dwCurFrame += (now - m_dwFrameTick) / m_dwPicDelayTime;
        m_dwFrameTick = now;
    }
    if (m_dwCurFrame >= m_dwAniCount) m_dwCurFrame = 0;
    m_nCurX += static_cast<int>(static_cast<DWORD>((now - m_dwMoveTick) * static_cast<DWORD>(m_nSpeed)) / 1000u);
    m_dwMoveTick = now;
    if (m_nCurX > m_rcMoveRange.right || m_nCurX < m_rcMoveRange.left) m_nCurX = m_rcMoveRange.left;
    const DWORD frame = m_pAniPic[m_dwCurFrame];
    const int width = PicW(frame);
    m_bClip = 0;
    m_nShowWidth = width;
    m_nShowHeight = PicH(frame);
    if (m_nCurX < m_rcClipRect.left)
    {
        m_nCutX = m_rcClipRect.left - m_nCurX;
        m_nShowWidth = width - m_nCutX;
        m_bClip = 1;
    }
    else if (m_nCurX + width > m_rcClipRect.right)
    {
        m_nCutX = 0;
        m_nShowWidth = m_rcClipRect.right - m_nCurX;
        m_bClip = 1;
    }
    if (m_nShowWidth < 0) m_nShowWidth = 0;
}

void CUICtrlHPicAni::Render(LONG x, LONG y)
{
    CUIDriver* drv = PicDriver();
    if (!drv) return;
    const int a = x + m_nWndX, b = y + m_nWndY;
    if (m_hBkPic) drv->DrawPic(m_hBkPic, a + m_nBkPicOffsetX, b + m_nBkPicOffsetY);
    if (m_pAniPic && m_dwAniCount)
    {
        const DWORD frame = m_pAniPic[m_dwCurFrame < m_dwAniCount ? m_dwCurFrame : 0];
        if (!m_bClip)
            drv->DrawPic(frame, a + m_nAniOffsetX + m_nCurX, b + m_nAniOffsetY);
        else if (m_nShowWidth && m_nShowHeight)
            drv->CutPic(frame, a + m_nAniOffsetX + m_nCurX + m_nCutX, b + m_nAniOffsetY + m_nCutY, m_nCutX, m_nCutY,
                        m_nShowWidth, m_nShowHeight);
    }
    if (m_hTopPic) drv->DrawPic(m_hTopPic, a, b);
}

// --- flying picture ---

void CUICtrlMovePic::BeginFly(DWORD value)
{
    m_dwFlyParam = value;
    m_nCurX = m_rcFly.left;
    m_nCurY = m_rcFly.top;
    m_nStepX = 0;
    m_nStepY = 0;
    m_dwLastTick = GetTickCount();
    m_bStop = 0;
}

void CUICtrlMovePic::Logic()
{
    Logic(GetTickCount());
}

void CUICtrlMovePic::Logic(DWORD now)
{
    if (m_bStop) return;
    const int64_t elapsed = static_cast<int64_t>(now - m_dwLastTick);
    const int64_t dx = GetWFly(), dy = GetHFly();
    // Signed steps with their remainders kept: flights towards smaller coordinates move as well.
    const int64_t sx = elapsed * dx + m_nStepX, sy = elapsed * dy + m_nStepY;
    m_nCurX += static_cast<int>(sx / m_dwFlyTime);
    m_nCurY += static_cast<int>(sy / m_dwFlyTime);
    m_nStepX = sx % m_dwFlyTime;
    m_nStepY = sy % m_dwFlyTime;
    if (m_pPics && m_dwPicCount && m_dwDelayTime)
        m_dwCurFrame = static_cast<DWORD>((static_cast<DWORD>(elapsed) / m_dwDelayTime + m_dwCurFrame) % m_dwPicCount);
    else
        m_dwPicCount = 0;
    m_dwLastTick = now;
    // Stopped once the centre has reached the end point on both axes; it is left there.
    const bool doneX = dx > 0 ? m_nCurX >= m_rcFly.right : dx < 0 ? m_nCurX <= m_rcFly.right : true;
    const bool doneY = dy > 0 ? m_nCurY >= m_rcFly.bottom : dy < 0 ? m_nCurY <= m_rcFly.bottom : true;
    if (doneX && doneY)
    {
        m_nCurX = m_rcFly.right;
        m_nCurY = m_rcFly.bottom;
        m_bStop = 1;
    }
    if (!m_pPics) return;
    const DWORD pic = GetCurPic();
    const int w = PicW(pic), h = PicH(pic);
    const int left = m_nCurX - w / 2, top = m_nCurY - h / 2;
    const RECT& d = m_rcDisplay;
    if (d.left >= left + w || d.top >= top + h || left >= d.right || top >= d.bottom)
    {
        m_rcCut = RECT{0, 0, 0, 0};
        m_bCut = 1;
    }
    else if (left >= d.left && top >= d.top && left + w <= d.right && top + h <= d.bottom)
        m_bCut = 0;
    else
    {
        // The visible part: offsets into the picture and its size inside the display range.
        const int cx = std::max<int>(0, d.left - left), cy = std::max<int>(0, d.top - top);
        const int cr = std::min<int>(w, d.right - left), cb = std::min<int>(h, d.bottom - top);
        m_rcCut = RECT{cx, cy, cr - cx, cb - cy};
        m_bCut = 1;
    }
}

void CUICtrlMovePic::Render(LONG, LONG)
{
    CUIDriver* drv = PicDriver();
    if (!drv || !m_pPics) return;
    const DWORD pic = GetCurPic();
    const int left = m_nCurX - PicW(pic) / 2, top = m_nCurY - PicH(pic) / 2;
    if (!m_bCut)
        drv->DrawPic(pic, left, top);
    else if (m_rcCut.right > 0 && m_rcCut.bottom > 0)
        drv->CutPic(pic, left + m_rcCut.left, top + m_rcCut.top, m_rcCut.left, m_rcCut.top, m_rcCut.right,
                    m_rcCut.bottom);
}
