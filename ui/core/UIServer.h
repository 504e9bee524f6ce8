#pragma once
// CUIServer: the front of the interface for the program. It owns the UI-wide objects, builds
// them from the program's record, registers the prototype pictures of frames, message boxes
// and title bars, and runs the UI's work of every frame. One server exists (s_pServer).

#include "ui/controls/UICtrlClock.h"
#include "ui/core/ScreenMsg.h"
#include "ui/core/UICore.h"
#include "ui/core/UIResourceFile.h"
#include "ui/render/2DBillboardMng.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/render/UIGfxMng.h"
#include "ui/text/UIHyperlinkMng.h"
#include "ui/text/UIMessageBallMng.h"

class CUIServer
{
public:
    CUIServer();
    ~CUIServer();
    CUIServer(const CUIServer&) = delete;
    CUIServer& operator=(const CUIServer&) = delete;

    // Builds the interface; 1 on success or when already built, 0 on failure.
    int svrInitializeServer(SBUILDUIDRIVER* build);
    // The frame move: stamps the UI frame clock.
    void svrLogicUI();
    // The render, which also runs the UI's logic.
    void svrRenderUI();

    void RegisterFrame();
    void RegisterMessageBox();
    void RegisterTitle();
    void RegisterContrl();
    // Drops the loaded layouts; the picture tiles stay.
    void ReleaseWndMng();

    CUICore& svrGetUICore() { return m_UICore; }
    CUIDriver& svrGetUIDriver() { return m_UIDriver; }
    C2DBillboardMng& svrGet2DBillboardMng() { return m_BillboardMng; }
    CUIMessageBallMng* GetUIMsgBallMng() { return &m_MsgBallMng; }
    static CUIServer* svrGetUIServer() { return s_pServer; }
    int IsInitialized() const { return m_bInitialized; }

    // The prototype pictures.
    const SCTRLCLASS_INITFRAME& GetInitFrame() const { return m_InitFrame; }
    const SCTRLCLASS_INITMESSAGEBOX& GetInitMessageBox() const { return m_InitMessageBox; }
    const SCTRLCLASS_INITTITLE& GetInitTitle() const { return m_InitTitle; }

    static CUIServer* s_pServer;

private:
    SCTRLCLASS_INITFRAME m_InitFrame;
    SCTRLCLASS_INITMESSAGEBOX m_InitMessageBox;
    SCTRLCLASS_INITTITLE m_InitTitle;
    CUIDriver m_UIDriver;
    CUICore m_UICore;
    CScreenMsg m_ScreenMsg;
    CUIResourceFile m_ResFile;
    C2DBillboardMng m_BillboardMng;
    CUIMessageBallMng m_MsgBallMng;
    CUIGfxMng m_GfxMng;
    CUIHyperlinkMng m_HyperlinkMng;
    int m_bInitialized = 0;
};
