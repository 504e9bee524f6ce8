#include "client/modules/GameLoading.h"

#include <cmath>
#include <cstdio>

#include "brelix/WinIniFile.h"
#include "client/common/ClientAccessors.h"
#include "client/common/NUIGuide.h"
#include "client/common/NUIHelp.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/shops/NpcChatDlg.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/NUILoadingDlg.h"
#include "netclient/NewNetClient.h"
#include "quillet/TextRes.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sound/BackgroundMusic.h"
#include "ui/text/UIMessageBallMng.h"
#include "win32/clock.h"
#include "win32/crt.h"

CGameLoading g_GameLoading;

namespace
{
CClientSceneMng* LoadingSceneMng()
{
    return dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
}

void EnableLoadingBalls(int on)
{
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
    {
        balls->SetLogicState(on);
        balls->SetRenderState(on);
    }
}

int32_t LoadingTipValue(const char* file, const char* key, int32_t def)
{
    return static_cast<int32_t>(LoadProfileDWord("LoadingTips", key, file, static_cast<DWORD>(def)));
}
}  // namespace

SLoadingTip ChooseLoadingTip(const char* file, int age, int firstEntry, int draw)
{
    SLoadingTip tip;
    const char* group = age <= 15 ? "Age15" : "Age18";
    char key[64];
    std::snprintf(key, sizeof(key), "%sPicNumb", group);
    const int32_t count = LoadingTipValue(file, key, 0);
    if (count > 0)
    {
        const int i = (draw < 0 ? -draw : draw) % count;
        std::snprintf(key, sizeof(key), "%sPicID%d", group, i);
        tip.nPicture = LoadingTipValue(file, key, -1);
        std::snprintf(key, sizeof(key), "%sTextID%d", group, i);
        tip.nText = LoadingTipValue(file, key, -1);
    }
    if (firstEntry == 0)
    {
        tip.nText = LoadingTipValue(file, "FirstEnterGameTextID", -1);
        tip.nPicture = LoadingTipValue(file, "FirstEnterGamePicID", -1);
    }
    tip.nWidth = LoadingTipValue(file, "RandPicWidth", 300);
    tip.nHeight = LoadingTipValue(file, "RandPicHeight", 250);
    return tip;
}

HRESULT CGameLoading::Build()
{
    CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    if (shell) shell->SetEntering(1);
    if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg) balls->Empty();
    EnableLoadingBalls(0);
    StopSenceMusic(0);

    m_dwStartTick = GetTickCount();
    const float delay =
        m_dwLoadCount == 0 ? g_CfgMirvane.m_UI.ui_FirstLoadingScreenDelay : g_CfgMirvane.m_UI.ui_LoadingScreenDelay;
    m_dwMinLoadingTime = static_cast<DWORD>(std::lround(delay)) * 1000u;

    if (CClientSceneMng* scenes = LoadingSceneMng()) scenes->EnableMaxLoadingResutlTime(0);
    m_bWaitingForScene = 1;

    // The loading screen does the set-up of a load itself; without it the module does.
    CNUILoadingDlg* dlg = CNUILoadingDlg::GetLoadingDlg();
    if (shell && dlg)
    {
        dlg->Begin();
    }
    else
    {
        if (shell)
        {
            if (CNUIReLive* relive = CNUIReLive::GetReLive(); relive && !relive->IsInit()) relive->InitDialog();
            if (CNpcChatDlg* chat = CNpcChatDlg::GetNpcChatDlg(); chat && !chat->IsCreated()) chat->InitDialog();
            if (CNUIHelp* help = CNUIHelp::GetHelp()) help->OpenHelpBrowser();
            if (CNUIGuide* guide = CNUIGuide::GetGuide()) guide->SetNewPlayerFlag(s_nFirstEntry);
        }
        std::string file = std::string(g_PathMng.GetDataPath()) + "System.cfg";
        const SLoadingTip tip = ChooseLoadingTip(file.c_str(), s_nAge, s_nFirstEntry, msvc_rand());
        if (dlg)
        {
            dlg->SetBackPic(tip.nPicture, tip.nWidth, tip.nHeight);
            dlg->SetTipText(tip.nText);
        }
        Sorrel_STREAMSND_SetVolume(0);
        SetPlayMusicInGame(LOADING_MUSIC, 0, 0, 1);
    }

    ++m_dwLoadCount;
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_GAME);
    if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->Start(LOADING_TIMEOUT);
    m_bBuilt = 1;
    return 0;
}

HRESULT CGameLoading::LogicFrame()
{
    const DWORD now = GetTickCount();
    if (GetActiveScene() && m_bWaitingForScene)
    {
        m_bWaitingForScene = 0;
        m_dwStartTick = now;
    }
    if (!m_bWaitingForScene)
    {
        if (now - m_dwStartTick > m_dwMinLoadingTime && GetActiveScene())
        {
            if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_GAME);
            if (CClientSceneMng* scenes = LoadingSceneMng()) scenes->UpdateVisibleState(0);
        }
        if (now - m_dwLastVisibleUpdate >= 1000)
        {
            m_dwLastVisibleUpdate = now;
            if (CClientSceneMng* scenes = LoadingSceneMng()) scenes->UpdateVisibleState(0);
        }
    }
    // The loading music fades out over the last 1500 ms of the minimum time.
    if (static_cast<int32_t>(m_dwStartTick + m_dwMinLoadingTime - now) < 1500) FadeOutSceneMusicStream();
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (net && !net->GetConnection()->IsConnected() && !m_bConnectionBoxShown)
    {
        NetMessageBoxOnTop(this, Quillet_GetStringW(LOADING_TEXT_CONNECTION_LOST), 1);
        m_bConnectionBoxShown = 1;
    }
    return 0;
}

void CGameLoading::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_QUIT);
}

HRESULT CGameLoading::FrameMove(float)
{
    if (GetActiveScene())
        if (CClientSceneMng* scenes = LoadingSceneMng()) scenes->FrameMove(1);
    return 0;
}

HRESULT CGameLoading::Release()
{
    m_dwLastVisibleUpdate = 0;
    m_bWaitingForScene = 0;
    EnableLoadingBalls(1);
    if (CClientSceneMng* scenes = LoadingSceneMng()) scenes->EnableMaxLoadingResutlTime(1);
    if (g_bGameActive) Sorrel_STREAMSND_SetVolume(static_cast<int>(std::lround(g_CfgMirvane.m_Audio.a_EffectVolume)));
    StopSenceMusic(1);
    m_bConnectionBoxShown = 0;
    m_bBuilt = 0;
    return 0;
}
