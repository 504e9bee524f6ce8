#pragma once
// CGameLoading: the module of the loading screen. Its screen joins later: it builds and releases only.

#include "system/core/ModuleMng.h"

class CGameLoading : public CModule
{
public:
    HRESULT Build() override
    {
        m_bBuilt = 1;
        return 0;
    }
    HRESULT Release() override
    {
        m_bBuilt = 0;
        return 0;
    }
    ENUM_MODULE_STATE GetState() override { return MODULE_LOADING; }
};

extern CGameLoading g_GameLoading;
