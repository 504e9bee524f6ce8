#pragma once
// CLoginModule: the module of the login screen. Its screen joins later: it builds and releases only.

#include "system/core/ModuleMng.h"

class CLoginModule : public CModule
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
    ENUM_MODULE_STATE GetState() override { return MODULE_LOGIN; }
};

extern CLoginModule g_LoginModule;
