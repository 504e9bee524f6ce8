#include "client/modules/ChangeRoomLoading.h"

#include "client/common/ClientAccessors.h"
#include "client/modules/NUILoadingDlg.h"
#include "netclient/NewNetClient.h"
#include "quillet/TextRes.h"
#include "system/core/ModuleMng.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/SceneMng.h"
#include "ui/core/UICore.h"

CChangeRoomLoading g_ChangeRoomLoading;

CChangeRoomLoading::CChangeRoomLoading()
{
    m_fEndTime = Now();
}

float CChangeRoomLoading::Now() const
{
    return m_pfnNow ? m_pfnNow() : GetGameTime();
}

void CChangeRoomLoading::Start(float timeout)
{
    if (m_bActive) return;
    const float now = Now();
    m_fTimeout = timeout;
    m_fEndTime = now + timeout;
    m_fWorldWaitEnd = now + (timeout > kWorldWaitBound ? timeout : kWorldWaitBound);
    m_fLastRefresh = now;
    CNUILoadingDlg* dlg = CNUILoadingDlg::GetLoadingDlg();
    if (dlg) dlg->Begin();
    if (CUICore* core = CUICore::GetUICore()) core->SetLoadingWindow(dlg);
    m_bStopping = 0;
    m_bActive = 1;
}

void CChangeRoomLoading::Stop(int now)
{
    if (!m_bActive) return;
    if (now)
        End(true);
    else if (!m_bStopping)
    {
        m_bStopping = 1;
        m_fEndTime = Now() + kStopGrace;
    }
}

void CChangeRoomLoading::End(bool report)
{
    m_bActive = 0;
    m_fEndTime = Now();
    m_fTimeout = 0.0f;
    CNUILoadingDlg* dlg = CNUILoadingDlg::GetLoadingDlg();
    if (dlg && dlg->IsShown()) dlg->End();
    if (CUICore* core = CUICore::GetUICore()) core->SetLoadingWindow(nullptr);
    if (dlg && report) dlg->OnLoadFinished();
    m_bStopping = 0;
}

void CChangeRoomLoading::FrameMove()
{
    if (!m_bActive) return;
    const float now = Now();
    if (now - m_fLastRefresh >= kRefreshInterval)
    {
        m_fLastRefresh = now;
        if (auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng()))
            scenes->UpdateAllMapDynamicLoadObj();
    }
    if (now < m_fEndTime) return;
    CModuleMng* mng = CModuleMng::GetModuleMng();
    if (mng && mng->GetModuleState() == MODULE_GAME &&
        (!CChecker::GetChecker() || !GetLocalPlayer() || !CSceneMng::GetSceneMng() || !GetActiveScene()))
    {
        if (now < m_fWorldWaitEnd) return;
        // The world never came: the person is told, and the box's OK quits.
        End(false);
        NetMessageBox(&CNewNetClient::s_EventExit, Quillet_GetStringW(kNoWorldText), 1);
        return;
    }
    Stop(1);
}
