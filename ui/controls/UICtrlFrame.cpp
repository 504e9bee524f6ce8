#include "ui/controls/UICtrlFrame.h"

#include "ui/core/UIResourceFile.h"
#include "ui/core/UIServer.h"
#include "ui/render/UIDriver_DX8.h"

namespace
{
DWORD FramePicWidth(DWORD pic)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && drv->IsValid(pic) ? drv->GetPicWidth(pic) : 0;
}
}  // namespace

int CUICtrlFrame::InitCtrl(void* record, DWORD width, DWORD height)
{
    if (record)
    {
        const auto* rec = static_cast<const SCTRLCLASS_INITFRAME*>(record);
        for (int i = 0; i < 8; ++i) m_hFramePic[i] = rec->dwPic[i];
        m_dwLineSize = FramePicWidth(m_hFramePic[3]);
    }
    SetWindowSize(width, height);
    return 1;
}

int CUICtrlFrame::InitStandModel()
{
    CUIServer* server = CUIServer::svrGetUIServer();
    if (!server) return 1;
    const SCTRLCLASS_INITFRAME& pics = server->GetInitFrame();
    for (int i = 0; i < 8; ++i) m_hFramePic[i] = pics.dwPic[i];
    m_dwLineSize = FramePicWidth(m_hFramePic[3]);
    return 1;
}

void CUICtrlFrame::DrawFramePics(const DWORD (&pics)[8], DWORD line, int x, int y, int width, int height)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    const int c = static_cast<int>(line);
    const int k = static_cast<int>(FramePicWidth(pics[5]));
    const DWORD hLength = static_cast<DWORD>(width - 2 * c + 1);
    const DWORD vLength = static_cast<DWORD>(height - 2 * c + 1);
    if (width - 2 * c + 1 > 0)
    {
        drv->ExtendPic(pics[0], x + c, y, hLength, line, 0);
        drv->ExtendPic(pics[1], x + c, y + height - c, hLength, line, 0);
    }
    if (height - 2 * c + 1 > 0)
    {
        drv->ExtendPic(pics[2], x, y + c, line, vLength, 0);
        drv->ExtendPic(pics[3], x + width - c, y + c, line, vLength, 0);
    }
    drv->DrawPic(pics[4], x, y);
    drv->DrawPic(pics[5], x, y + height - k);
    drv->DrawPic(pics[6], x + width - k, y);
    drv->DrawPic(pics[7], x + width - k, y + height - k);
}

void CUICtrlFrame::Render(LONG x, LONG y)
{
    if (!m_bRender) return;
    DrawFramePics(m_hFramePic, m_dwLineSize, x + m_nX, y + m_nY, static_cast<int>(m_dwWidth),
                  static_cast<int>(m_dwHeight));
}

void CUICtrlFrame::DrawHLine(int x, int y, int length)
{
    if (CUIDriver* drv = CUIDriver::s_pDriver; drv && length > 0)
        drv->ExtendPic(m_hFramePic[0], x, y, static_cast<DWORD>(length), m_dwLineSize, 0);
}

void CUICtrlFrame::DrawVLine(int x, int y, int length)
{
    if (CUIDriver* drv = CUIDriver::s_pDriver; drv && length > 0)
        drv->ExtendPic(m_hFramePic[2], x, y, m_dwLineSize, static_cast<DWORD>(length), 0);
}

void CUICtrlFrame::DrawFrame(int x, int y, int width, int height)
{
    CUIServer* server = CUIServer::svrGetUIServer();
    if (!server || width <= 0 || height <= 0) return;
    const SCTRLCLASS_INITFRAME& f = server->GetInitFrame();
    DWORD pics[8];
    for (int i = 0; i < 8; ++i) pics[i] = f.dwPic[i];
    DrawFramePics(pics, FramePicWidth(pics[3]), x, y, width, height);
}

void CUICtrlFrame::StaticDrawHLine(int x, int y, int length)
{
    CUIServer* server = CUIServer::svrGetUIServer();
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!server || !drv || length <= 0) return;
    const SCTRLCLASS_INITFRAME& f = server->GetInitFrame();
    drv->ExtendPic(f.dwPic[0], x, y, static_cast<DWORD>(length), FramePicWidth(f.dwPic[3]), 0);
}

int CUICtrlFrame::GetDefaultFrameSize()
{
    CUIServer* server = CUIServer::svrGetUIServer();
    return server ? static_cast<int>(FramePicWidth(server->GetInitFrame().dwPic[3])) : 0;
}

void CUICtrlFrame::QueryPic()
{
    if (m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
        for (DWORD pic : m_hFramePic) drv->QueryPic(pic);
    m_bQuery = 1;
}

void CUICtrlFrame::ReleasePic()
{
    if (!m_bQuery) return;
    if (CUIDriver* drv = CUIDriver::s_pDriver)
        for (DWORD pic : m_hFramePic) drv->ReleasePic(pic);
    m_bQuery = 0;
}
