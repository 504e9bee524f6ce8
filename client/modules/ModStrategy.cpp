#include "client/modules/ModStrategy.h"

#include "client/app/WinMain.h"
#include "client/data/DeviceData.h"
#include "client/data/GlbData.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/NUILoadingDlg.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/LoudSpeakerMng.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "win32/clock.h"
#include "win32/crt.h"

CModStrategy g_ModStrategy;

SStrategyMusic ChooseStrategyMusic(const SDynamicMapInit& header, int random)
{
    SStrategyMusic music;
    const DWORD count = header.GetNumHeldMusics();
    if (count >= 1) music.dwMusicID = header.m_aMusics[0].m_dwMusicID;
    if (count >= 2)
    {
        music.dwMusicID = header.m_aMusics[static_cast<DWORD>(random) % count].m_dwMusicID;
        music.nMode = static_cast<int>(header.m_aMusics[0].m_dwLoopCount);
    }
    return music;
}

HRESULT CModStrategy::Build()
{
    if (CUICore* core = CUICore::GetUICore())
    {
        core->SetChecker(CChecker::GetChecker());
        core->SetMouseInput(GetGlbMouseInput());
    }
    if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->SetInGame(1);
    if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg()) shell->LoadUILayout();
    if (CRSMng* rs = CRSMng::GetRSMng()) rs->SetState(RS_STATE_DEFAULT, 0);
    Valid();
    m_bMusicChosen = 0;
    m_bBuilt = 1;
    return 0;
}

HRESULT CModStrategy::Release()
{
    if (g_SysGobals.pLoudSpeakerMng) g_SysGobals.pLoudSpeakerMng->LogicFrame();
    Unhook();
    if (CUICore* core = CUICore::GetUICore())
    {
        core->SetChecker(nullptr);
        core->SetMouseInput(nullptr);
    }
    if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->SetInGame(0);
    if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg()) shell->SaveUILayoutAndClose();
    // The screen shown for leaving stays on the display until character select draws; ended
    // here, before that module starts its music.
    if (CNUILoadingDlg* loading = CNUILoadingDlg::GetLoadingDlg()) loading->EndAsked();
    if (g_pDeviceData) g_pDeviceData->ClearCaches();
    m_bBuilt = 0;
    return 0;
}

HRESULT CModStrategy::LogicFrame()
{
    CUICore* core = CUICore::GetUICore();
    const DWORD now = GetTickCount();
    if (!(core && core->GetLoadingWindow()) && (!m_bMusicChosen || now - m_dwLastMusic >= STRATEGY_MUSIC_INTERVAL_MS))
    {
        // The local player's scene picks from its music list.
        m_bMusicChosen = 1;
        m_dwLastMusic = now;
        CChecker* checker = CChecker::GetChecker();
        CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
        CSceneMng* scenes = CSceneMng::GetSceneMng();
        const CScene* scene = player && scenes ? scenes->FindSceneByID(player->GetSceneID()) : nullptr;
        if (player && scenes && !scene) scene = scenes->GetCurrentScene();
        if (scene)
        {
            const SStrategyMusic music = ChooseStrategyMusic(scene->GetMapInit(), msvc_rand());
            if (music.dwMusicID != 0xFFFFFFFFu)
                SetPlayMusicInGame(music.dwMusicID, music.nMode, STRATEGY_MUSIC_REPEAT_MS, 1);
        }
    }
    PlayContinue();
    return 0;
}

HRESULT CModStrategy::FrameMove(float)
{
    if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->FrameMove();
    return 0;
}
