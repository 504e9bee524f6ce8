#include "client/player/CheckerEx.h"

#include "client/common/CallbackFunc.h"
#include "client/data/DeviceData.h"
#include "client/modules/ChangeRoomLoading.h"
#include "netclient/MapMsgProcess.h"
#include "system/core/ModuleMng.h"

namespace
{
// The map processor's callback: runs the controller's StopAutoPath through a bound call.
class CStopAutoPathCallback : public CMapMsgCallback
{
public:
    explicit CStopAutoPathCallback(CCheckerEx* checker) : m_Call(checker, &CCheckerEx::StopAutoPath) {}
    bool Call() override { return m_Call.Run() != 0; }

private:
    CCallbackFunc<CCheckerEx> m_Call;
};

// The processor whose callback this controller installed (none once another replaced it).
CCheckerEx* g_pCallbackOwner = nullptr;
}  // namespace

CCheckerEx::CCheckerEx()
{
    if (CMapMsgProcess* maps = CMapMsgProcess::m_pMapMsgProcess)
    {
        maps->SetVoidFuncCallback(new CStopAutoPathCallback(this));
        g_pCallbackOwner = this;
    }
}

CCheckerEx::~CCheckerEx()
{
    // The processor outlives the controller: its callback must not call a destroyed one.
    if (g_pCallbackOwner == this)
    {
        if (CMapMsgProcess* maps = CMapMsgProcess::m_pMapMsgProcess) maps->SetVoidFuncCallback(nullptr);
        g_pCallbackOwner = nullptr;
    }
}

HRESULT CCheckerEx::LogicFrame()
{
    const HRESULT hr = CChecker::LogicFrame();
    if (FAILED(hr)) return hr;
    PDItemStateLogic();
    return hr;
}

HRESULT CCheckerEx::OnPlayerAttackOther(DWORD attacker, DWORD)
{
    m_dwLastAttackerCRID = attacker;
    return 0;
}

HRESULT CCheckerEx::EnterPickMode(DWORD mode, DWORD param, bool withParam)
{
    SDefaultCommand& cmd = GetAnalysedCmd();
    cmd.m_dwCmdID = mode;
    if (withParam) cmd.m_dwParam[0] = param;
    m_bAbsCmd = 1;
    return 0;
}

HRESULT CCheckerEx::OnStartChangeRoom()
{
    CDeviceData::PreloadCommonEffects();
    if (IsChangingRoom()) return 1;
    CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    if (!loading) return E_FAIL;
    if (loading->IsActive()) return 1;
    loading->Start(kChangeRoomTimeout);
    return 0;
}

HRESULT CCheckerEx::OnEndChangeRoom()
{
    CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    const bool stopped = loading && loading->IsActive();
    if (stopped) loading->Stop(0);
    CModuleMng* mng = CModuleMng::GetModuleMng();
    if (mng && mng->GetModuleState() == MODULE_LOADING)
    {
        mng->SetModuleState(MODULE_GAME);
        return 0;
    }
    return stopped ? 0 : E_FAIL;
}

int CCheckerEx::IsChangingRoom()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    if (mng && mng->GetModuleState() == MODULE_LOADING) return 1;
    CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading();
    return loading && loading->IsActive() ? 1 : 0;
}
