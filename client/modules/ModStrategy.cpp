#include "client/modules/ModStrategy.h"

#include "client/data/GlbData.h"
#include "client/hud/NUIShellDlg.h"
#include "client/modules/ChangeRoomLoading.h"
#include "system/core/SysGlobals.h"
#include "system/env/RSMng.h"
#include "system/input/Checker.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/LoudSpeakerMng.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "win32/clock.h"

CModStrategy g_ModStrategy;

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
    m_bBuilt = 0;
    return 0;
}

HRESULT CModStrategy::LogicFrame()
{
    CUICore* core = CUICore::GetUICore();
    const DWORD now = GetTickCount();
    if (!(core && core->GetLoadingWindow()) && (!m_bMusicChosen || now - m_dwLastMusic >= STRATEGY_MUSIC_INTERVAL_MS))
    {
        // The scene's music list joins with the local player's area records.
        m_bMusicChosen = 1;
        m_dwLastMusic = now;
    }
    PlayContinue();
    return 0;
}

HRESULT CModStrategy::FrameMove(float)
{
    if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->FrameMove();
    return 0;
}
