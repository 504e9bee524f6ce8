#pragma once
// CModuleBase: the modules that live in the UI (login, character select, character
// creation), with the two entry points through which the network client hands them command
// replies and data messages. GetUIModule finds the module of such a state.

#include "system/core/ModuleMng.h"
#include "win32/types.h"

class CModuleBase : public CModule
{
public:
    CModuleBase() = default;
    CModuleBase(const CModuleBase&) = default;
    CModuleBase& operator=(const CModuleBase&) = default;
    ~CModuleBase() override = default;

    // A command reply or connection event.
    virtual int OnCmdMsg(int code, DWORD a, DWORD b, DWORD c) = 0;
    // A data message with its payload.
    virtual int OnDataMsg(int code, DWORD a, DWORD b, DWORD c, const void* data, int length) = 0;
};

// The module of state 1 (login), 2 (character select), 4 (character creation) or 7 as the
// module manager has it; null for every other state, without a manager or when the module
// there is not one of the UI's.
CModuleBase* GetUIModule(ENUM_MODULE_STATE state);
