#include "client/player/CheckerEx.h"

#include "client/modules/ChangeRoomLoading.h"
#include "system/core/ModuleMng.h"

HRESULT CCheckerEx::OnStartChangeRoom()
{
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
