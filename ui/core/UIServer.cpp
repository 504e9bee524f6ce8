#include "ui/core/UIServer.h"

#include "system/core/SysGlobals.h"
#include "ui/core/UIWndBase.h"
#include "vantor/GfxTextDevice3D.h"
#include "win32/clock.h"

CUIServer* CUIServer::s_pServer = nullptr;

namespace
{
// A prototype picture: a rectangle of a 256 x 256 UI texture, or the picture of an earlier
// entry (sameAs, 1-based), or none (texture 0).
struct SPrototypePic
{
    DWORD dwTex;
    int x, y, w, h;
    int sameAs;
};

constexpr SPrototypePic kFramePics[8] = {
    {70, 194, 165, 20, 3, 0}, {0, 0, 0, 0, 0, 1},      {70, 237, 95, 3, 12, 0}, {0, 0, 0, 0, 0, 3},
    {70, 198, 112, 4, 4, 0},  {70, 214, 116, 4, 4, 0}, {70, 193, 112, 4, 4, 0}, {70, 225, 100, 4, 4, 0},
};

constexpr SPrototypePic kMessageBoxPics[26] = {
    {19, 28, 24, 160, 64, 0},  {0, 0, 0, 0, 0, 0},       {19, 36, 1, 112, 6, 0},  {19, 36, 105, 112, 6, 0},
    {19, 1, 36, 6, 32, 0},     {19, 212, 36, 6, 32, 0},  {19, 1, 1, 36, 36, 0},   {19, 1, 75, 36, 36, 0},
    {19, 182, 1, 36, 36, 0},   {19, 182, 75, 36, 36, 0}, {19, 224, 1, 24, 4, 0},  {19, 224, 33, 24, 4, 0},
    {19, 219, 5, 4, 24, 0},    {19, 251, 5, 4, 24, 0},   {19, 219, 1, 4, 4, 0},   {19, 219, 33, 4, 4, 0},
    {19, 251, 1, 4, 4, 0},     {19, 251, 33, 4, 4, 0},   {19, 1, 132, 78, 29, 0}, {19, 81, 132, 78, 29, 0},
    {19, 168, 132, 78, 29, 0}, {0, 0, 0, 0, 0, 20},      {19, 1, 165, 78, 29, 0}, {19, 82, 165, 78, 29, 0},
    {19, 168, 165, 78, 29, 0}, {0, 0, 0, 0, 0, 24},
};

constexpr SPrototypePic kTitlePics[11] = {
    {70, 123, 1, 24, 22, 0}, {70, 136, 1, 40, 22, 0}, {70, 164, 1, 24, 22, 0}, {70, 68, 6, 15, 15, 0},
    {70, 66, 70, 15, 15, 0}, {70, 68, 38, 15, 15, 0}, {0, 0, 0, 0, 0, 5},      {70, 68, 22, 15, 15, 0},
    {70, 50, 70, 15, 15, 0}, {70, 68, 54, 15, 15, 0}, {0, 0, 0, 0, 0, 9},
};

// Builds one set in table order; sameAs names an entry of the same set.
template <size_t N>
void BuildPrototypeSet(CUIDriver& driver, const SPrototypePic (&table)[N], DWORD (&ids)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        const SPrototypePic& p = table[i];
        if (p.sameAs > 0)
            ids[i] = ids[p.sameAs - 1];
        else if (p.dwTex == 0)
            ids[i] = 0;
        else
            ids[i] = driver.BuildPic(p.dwTex, UI_TEXTUREMNG_UI, p.x, p.y, p.w, p.h, 256, 256);
    }
}
}  // namespace

CUIServer::CUIServer()
{
    s_pServer = this;
}

CUIServer::~CUIServer()
{
    if (m_bInitialized) m_MsgBallMng.Release();
    if (s_pServer == this) s_pServer = nullptr;
}

int CUIServer::svrInitializeServer(SBUILDUIDRIVER* build)
{
    if (m_bInitialized) return 1;
    s_pServer = this;
    if (!m_UIDriver.uidrvBuildUIDriver(build)) return 0;
    m_ResFile.LoadUIResourceFile();
    RegisterFrame();
    RegisterMessageBox();
    RegisterTitle();
    m_UIDriver.SetProtectedRange();
    if (!m_UICore.Build(&m_UIDriver)) return 0;
    m_UICore.AddTask(&m_ScreenMsg);
    m_GfxMng.Build();
    m_MsgBallMng.Build();
    m_BillboardMng.Build();
    CUICtrlClock::Build();
    m_bInitialized = 1;
    return 1;
}

void CUIServer::svrLogicUI()
{
    if (!m_bInitialized) return;
    m_UICore.m_dwLastFrameTick = m_UICore.m_dwCurFrameTick;
    m_UICore.m_dwCurFrameTick = GetTickCount();
}

void CUIServer::svrRenderUI()
{
    if (!m_bInitialized) return;
    if (CGfxTextDevice3D* text = g_SysGobals.pTextDevice; text && text->GetNumCacheNodes() > 0)
        text->DiscardCacheNodes();
    m_BillboardMng.Render();
    // Balls a click takes lie under the windows; short notices go over them, readable beside the window that
    // caused them.
    m_MsgBallMng.Logic();
    m_MsgBallMng.Render(CUIMessageBallMng::kBallsUnderWindows);
    m_UICore.uicoreUICoreLogicTask();
    m_UICore.uicoreUICoreRenderTask();
    m_UICore.RenderTaskAfterWnd();
    m_MsgBallMng.Render(CUIMessageBallMng::kBallsOverWindows);
    m_BillboardMng.LogicAfterRenderAllWnd();
    m_UIDriver.LogicDelInnerBuffer();
    if (CUIWndBase* loading = m_UICore.GetLoadingWindow())
    {
        loading->Render(0, 0);
        if (CUIWndBase::s_pMessageBox) CUIWndBase::s_pMessageBox->Render(0, 0);
    }
    m_UIDriver.EndBatch();
}

void CUIServer::RegisterFrame()
{
    BuildPrototypeSet(m_UIDriver, kFramePics, m_InitFrame.dwPic);
}

void CUIServer::RegisterMessageBox()
{
    BuildPrototypeSet(m_UIDriver, kMessageBoxPics, m_InitMessageBox.dwPic);
}

void CUIServer::RegisterTitle()
{
    BuildPrototypeSet(m_UIDriver, kTitlePics, m_InitTitle.dwPic);
}

void CUIServer::RegisterContrl()
{
    RegisterFrame();
    RegisterMessageBox();
    RegisterTitle();
}

void CUIServer::ReleaseWndMng()
{
    m_ResFile.Release();
}
