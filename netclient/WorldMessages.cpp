#include "netclient/WorldMessages.h"

#include "netclient/NewNetClient.h"
#include "system/core/ModuleMng.h"

bool WorldMessagesTaken()
{
    const CModuleMng* modules = CModuleMng::GetModuleMng();
    if (!modules) return true;
    const int state = modules->GetModuleState();
    if (state == MODULE_LOADING || state == MODULE_GAME) return true;
    if (state != MODULE_SHELL) return false;
    const CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    return net && net->IsEnterGameAsked();
}
