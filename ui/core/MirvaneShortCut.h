#pragma once
// CMirvaneShortCut: the shortcut keys. Key tables, bindings from "GameOption.cfg" and firing
// join it with the shortcut code; until then it keeps the functions bound to shortcut names
// and fires nothing.

#include <cstring>

#include "win32/types.h"

class CMirvaneShortCut
{
public:
    using ShortCutFunc = void (*)();
    static constexpr int kShortCutCount = 180;
    static constexpr int kMaxFunctions = 64;

    CMirvaneShortCut() = default;
    CMirvaneShortCut(const CMirvaneShortCut&) = delete;
    CMirvaneShortCut& operator=(const CMirvaneShortCut&) = delete;

    // Reads the bindings of the option file.
    void LoadShotCutFromIni() {}
    // Binds a function to a shortcut name; 0 when the table is full or an argument is null.
    int SetFucntionList(const char* name, ShortCutFunc func)
    {
        if (!name || !func || m_nFuncCount >= kMaxFunctions) return 0;
        m_Funcs[m_nFuncCount].szName = name;
        m_Funcs[m_nFuncCount].pFunc = func;
        ++m_nFuncCount;
        return 1;
    }
    // The function bound to a name, null when none.
    ShortCutFunc GetFunction(const char* name) const
    {
        for (int i = 0; i < m_nFuncCount; ++i)
            if (name && std::strcmp(m_Funcs[i].szName, name) == 0) return m_Funcs[i].pFunc;
        return nullptr;
    }
    // A key press for the shortcut table.
    void CheckHotKeyDown(DWORD key) { m_dwLastKey = key; }
    DWORD GetLastKeyDown() const { return m_dwLastKey; }

private:
    struct SFunc
    {
        const char* szName = nullptr;
        ShortCutFunc pFunc = nullptr;
    };
    SFunc m_Funcs[kMaxFunctions];
    int m_nFuncCount = 0;
    DWORD m_dwLastKey = static_cast<DWORD>(-1);
};
