#include "ui/core/ModuleBase.h"

CModuleBase* GetUIModule(ENUM_MODULE_STATE state)
{
    CModuleMng* modules = CModuleMng::GetModuleMng();
    if (!modules) return nullptr;
    switch (static_cast<int>(state))
    {
        case 1:
        case 2:
        case 4:
        case 7:
            return dynamic_cast<CModuleBase*>(modules->GetModule(state));
        default:
            return nullptr;
    }
}
