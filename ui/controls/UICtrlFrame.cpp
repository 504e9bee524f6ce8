#include "ui/controls/UICtrlFrame.h"

#include "ui/core/UIServer.h"

int CUICtrlFrame::InitStandModel()
{
    CUIServer* server = CUIServer::svrGetUIServer();
    if (!server) return 1;
    const SCTRLCLASS_INITFRAME& pics = server->GetInitFrame();
    for (int i = 0; i < 8; ++i) m_hFramePic[i] = pics.dwPic[i];
    m_dwLineSize = server->svrGetUIDriver().GetPicWidth(m_hFramePic[3]);
    return 1;
}
