#include "client/app/GameApp.h"

#include "client/modules/CharacterCreate.h"
#include "client/modules/GameLoading.h"
#include "client/modules/LoginModule.h"
#include "client/modules/ModStrategy.h"
#include "client/modules/ShellMainDlg.h"
#include "system/core/RunLog.h"

CGameApp* gpGameApp = nullptr;

CGameApp::CGameApp()
{
    if (!gpGameApp) gpGameApp = this;
}

CGameApp::~CGameApp()
{
    if (gpGameApp == this) gpGameApp = nullptr;
}

CModule* CGameApp::GetModule(ENUM_MODULE_STATE state)
{
    switch (static_cast<int>(state))
    {
        case 0:
        case 3:
        case 8:
            return nullptr;
        case 1:
            return &g_LoginModule;
        case 2:
            return &g_ShellMainDlg;
        case 4:
            return &g_CharacterCreate;
        case 5:
            return &g_GameLoading;
        case 6:
            return &g_ModStrategy;
        default:
            MirvaneSaveLog("Error: Unknow ModuleState(%d)!", static_cast<int>(state));
            return nullptr;
    }
}
