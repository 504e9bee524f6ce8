#include "client/modules/NUILoadingDlg.h"

#include <string>

#include "client/common/NUIGuide.h"
#include "client/common/NUIHelp.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/modules/GameLoading.h"
#include "client/social/chat/NUICharDlg.h"
#include "quillet/TextRes.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/BackgroundMusic.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIMessageBallMng.h"
#include "vantor/VantorConfig.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kLoadingMusic = 11;

void LoadingBallsOn()
{
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
    {
        balls->SetLogicState(1);
        balls->SetRenderState(1);
    }
}

// The progress-bar controls as the layout gives them for 800 x 600, read at the first layout.
struct SLoadingBarBase
{
    bool read = false;
    int backX = 0, backY = 0, backW = 0, backH = 0;
    int frontX = 0, frontY = 0, frontW = 0, frontH = 0;
};
SLoadingBarBase g_LoadingBarBase;

int32_t BarLength(int layoutWidth, int w, int u)
{
    const int length = layoutWidth * w / 800 - u;
    return length >= 2048 ? 0 : length;
}
}  // namespace

SLoadingLayout LayOutLoadingScreen(int w, int h, int backX, int backWidth, int backHeight, int frontX, int frontY,
                                   int frontWidth, int frameWidth, int frameHeight)
{
    const int u = w / 800;
    SLoadingLayout out{};
    out.backX = backX * w / 800 + u;
    out.backY = h - backHeight;
    out.backLength = BarLength(backWidth, w, u);
    out.frontX = frontX * w / 800 + u;
    out.frontY = frontY + h - 600;
    out.frontLength = BarLength(frontWidth, w, u);
    out.frameX = w / 2 - frameWidth / 2;
    out.frameY = h * 522 / 600 - frameHeight / 2;
    return out;
}

int CNUILoadingDlg::Begin()
{
    if (m_bActive) return 1;
    LoadingBallsOn();
    StopSenceMusic(0);
    if (CNUIShellDlg::GetShellDlg())
    {
        if (CNUIReLive* relive = CNUIReLive::GetReLive(); relive && !relive->IsInit()) relive->InitDialog();
        if (CNpcChatDlg* chat = CNpcChatDlg::GetNpcChatDlg(); chat && !chat->IsCreated()) chat->InitDialog();
        if (CNUIHelp* help = CNUIHelp::GetHelp()) help->OpenHelpBrowser();
        if (CNUIGuide* guide = CNUIGuide::GetGuide()) guide->SetNewPlayerFlag(CGameLoading::GetEnterFirstEntry());
    }
    if (!m_FrameDlg.IsBuild()) m_FrameDlg.InitUIWindow("LoadingFrame");
    Sorrel_STREAMSND_SetVolume(0);
    SetPlayMusicInGame(kLoadingMusic, 0, 0, 1);
    LoadRandomTip();
    if (InitUIWindow("LoadingDlg"))
    {
        const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
        SetWindowPosition(0, 0);
        SetWindowSize(static_cast<DWORD>(Vantor_GetWinCxByRes(res)), static_cast<DWORD>(Vantor_GetWinCyByRes(res)));
        QueryPic();
    }
    ++m_nLoadCount;
    m_nReserved = 0;
    m_bShownSinceEntry = 1;
    m_bActive = 1;
    return 1;
}

void CNUILoadingDlg::End()
{
    if (!m_bActive) return;
    LoadingBallsOn();
    if (g_bGameActive) Sorrel_STREAMSND_SetVolume(static_cast<int>(g_CfgMirvane.m_Audio.a_EffectVolume));
    StopSenceMusic(1);
    m_bActive = 0;
    ReleasePic();
}

void CNUILoadingDlg::BeginLeaving()
{
    Begin();
    if (CUICore* core = CUICore::GetUICore())
    {
        core->SetLoadingWindow(this);
        core->SetEndLoadingAsked(1);
    }
}

void CNUILoadingDlg::EndAsked()
{
    CUICore* core = CUICore::GetUICore();
    if (!core || !core->IsEndLoadingAsked()) return;
    End();
    if (core->GetLoadingWindow() == this) core->SetLoadingWindow(nullptr);
    core->SetEndLoadingAsked(0);
}

int CNUILoadingDlg::OnLoadFinished()
{
    ++m_nLoadFinished;
    WORD scene = 0xFFFF;
    if (CChecker* checker = CChecker::GetChecker())
        if (CSceneObj* player = checker->GetCurrentPlayer()) scene = static_cast<WORD>(player->GetSceneID());
    if (m_nLoadCount == 1)
    {
        SYS_Message(4315, scene, 0, 0, nullptr, 0);
        if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->GetChatMenu().ResetChannelClocks();
    }
    if (CNUIGuide* guide = CNUIGuide::GetGuide(); guide && guide->GetNewPlayerFlag()) guide->ShowFirstEnterNotice();
    return 1;
}

void CNUILoadingDlg::LoadRandomTip()
{
    const std::string file = std::string(g_PathMng.GetDataPath()) + "System.cfg";
    const SLoadingTip tip =
        ChooseLoadingTip(file.c_str(), CGameLoading::GetEnterAge(), CGameLoading::GetEnterFirstEntry(), msvc_rand());
    SetBackPic(tip.nPicture, tip.nWidth, tip.nHeight);
    SetTipText(tip.nText);
}

void CNUILoadingDlg::SetBackPic(int32_t picture, int32_t width, int32_t height)
{
    m_nBackPic = picture;
    m_nBackPicWidth = width;
    m_nBackPicHeight = height;
    CUIDriver* drv = CUIDriver::s_pDriver;
    if (!drv) return;
    if (m_hBackPic) drv->DelPic(m_hBackPic);
    m_hBackPic = drv->BuildPic(static_cast<DWORD>(picture), g_SysGobals.pUITexMng, 0, 0, width, height, -1, -1);
}

void CNUILoadingDlg::SetTipText(int32_t text)
{
    m_nTipText = text;
    m_FrameDlg.GetLabel(2).SetCaption(Quillet_GetStringW(static_cast<uint32_t>(text)));
}

void CNUILoadingDlg::QueryPic()
{
    CUIWndBase* back = GetChild(0);
    CUIWndBase* picture = GetChild(1);
    CUIWndBase* front = GetChild(2);
    if (!g_LoadingBarBase.read && back && front)
    {
        g_LoadingBarBase = {true,
                            static_cast<int>(back->GetX()),
                            static_cast<int>(back->GetY()),
                            static_cast<int>(back->GetWindowWidth()),
                            static_cast<int>(back->GetWindowHeight()),
                            static_cast<int>(front->GetX()),
                            static_cast<int>(front->GetY()),
                            static_cast<int>(front->GetWindowWidth()),
                            static_cast<int>(front->GetWindowHeight())};
    }
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    const int w = Vantor_GetWinCxByRes(res), h = Vantor_GetWinCyByRes(res);
    const SLoadingBarBase& b = g_LoadingBarBase;
    const SLoadingLayout l = LayOutLoadingScreen(w, h, b.backX, b.backW, b.backH, b.frontX, b.frontY, b.frontW,
                                                 static_cast<int>(m_FrameDlg.GetWindowWidth()),
                                                 static_cast<int>(m_FrameDlg.GetWindowHeight()));
    if (back)
    {
        back->SetWindowPosition(l.backX, l.backY);
        GetLine(0).SetLineLength(static_cast<DWORD>(l.backLength));
    }
    if (picture) picture->SetWindowPosition(l.frontX, l.frontY);
    if (front)
    {
        front->SetWindowPosition(l.frontX, l.frontY);
        GetLine(2).SetLineLength(static_cast<DWORD>(l.frontLength));
    }
    // The moving picture runs across the front line, entering from its left end.
    const auto* barPic = dynamic_cast<const CUICtrlPic*>(picture);
    m_hBarAnimPic = barPic ? barPic->GetPic() : 0;
    CUIDriver* drv = CUIDriver::s_pDriver;
    const int picWidth =
        drv && m_hBarAnimPic && m_hBarAnimPic <= 4200 ? static_cast<int>(drv->GetPicWidth(m_hBarAnimPic)) : 0;
    const int barHeight = g_LoadingBarBase.frontH;
    m_BarAnim.SetWindowPosition(l.frontX, l.frontY);
    m_BarAnim.SetClipRect(0, 0, l.frontLength, barHeight);
    m_BarAnim.SetMoveRange(-picWidth, 0, l.frontLength, barHeight);
    m_BarAnim.SetAniPic(m_hBarAnimPic ? &m_hBarAnimPic : nullptr, 1);
    m_BarAnim.SetSpeed(321);
    CUIWndDialog::QueryPic();
    m_FrameDlg.QueryPic();
    m_FrameDlg.SetWindowPosition(l.frameX, l.frameY);
}

void CNUILoadingDlg::Render(LONG x, LONG y)
{
    SetPlayMusicInGame(kLoadingMusic, 0, 0, 1);
    const ENUM_VANTOR_RESOLUTION res = g_CfgMirvane.m_VantorCfg.eResolution;
    if (CUIDriver* drv = CUIDriver::s_pDriver; drv && m_hBackPic)
        drv->ExtendPic(m_hBackPic, 0, 0, static_cast<DWORD>(Vantor_GetWinCxByRes(res)),
                       static_cast<DWORD>(Vantor_GetWinCyByRes(res)), 0xFFFFFFFFu);
    // The bar: back line, the moving picture, front line; the layout's picture itself is not drawn.
    if (CUIWndBase* back = GetChild(0); back && back->IsRender()) back->Render(x, y);
    m_BarAnim.Logic();
    m_BarAnim.Render(x, y);
    if (CUIWndBase* front = GetChild(2); front && front->IsRender()) front->Render(x, y);
    m_FrameDlg.Render(0, 0);
    CUIWndBase::SetMouseOnWindow(1);
}

void CNUILoadingDlg::ReleasePic()
{
    if (CUIDriver* drv = CUIDriver::s_pDriver)
    {
        if (m_hExtraPic) drv->DelPic(m_hExtraPic);
        if (m_hBackPic) drv->DelPic(m_hBackPic);
    }
    m_hExtraPic = 0;
    m_hBackPic = 0;
    m_hBarAnimPic = 0;
    m_BarAnim.SetAniPic(nullptr, 0);
    CUIWndDialog::ReleasePic();
    m_FrameDlg.ReleasePic();
}
