#pragma once
// CCharacterCreate: the module of character creation. Its screen joins later: it builds and releases only.

#include "system/core/ModuleMng.h"

class CCharacterCreate : public CModule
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
    ENUM_MODULE_STATE GetState() override { return MODULE_CREATE_CHARACTER; }
};

extern CCharacterCreate g_CharacterCreate;
