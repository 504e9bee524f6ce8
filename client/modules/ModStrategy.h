#pragma once
// CModStrategy: the module of the game. Its screen joins later: it builds and releases only.

#include "system/core/ModuleMng.h"

class CModStrategy : public CModule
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
    ENUM_MODULE_STATE GetState() override { return MODULE_GAME; }
};

extern CModStrategy g_ModStrategy;
