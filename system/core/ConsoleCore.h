#pragma once
// The console: commands and variables kept sorted by name (registration compares with case,
// execution without), seven built-in commands, and configuration files of console lines.
// Kept as part of the system library's interface: nothing in the program calls it; only its
// tests reach it.

#include <memory>
#include <vector>

#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"

struct SConCmd
{
    SConCmd(int id, const char16_t* name, IConsoleHandler* handler);
    virtual ~SConCmd() = default;

    int m_nID;
    std::unique_ptr<char16_t[]> m_pName;
    IConsoleHandler* m_pHandler;
};

struct SConVar
{
    SConVar(const char16_t* name, DWORD flags, void* value, DWORD size, DWORD userValue, IConsoleHandler* handler);
    virtual ~SConVar() = default;

    DWORD GetType() const { return m_dwFlags & 0xFFFF; }

    std::unique_ptr<char16_t[]> m_pName;
    DWORD m_dwFlags;
    void* m_pValue;
    DWORD m_dwSize;
    DWORD m_dwUserValue;
    IConsoleHandler* m_pHandler;
};

class CConsoleCore : public IConsole, public IConsoleHandler
{
public:
    // Built-in command ids.
    enum : int
    {
        CMD_HELP = 0,
        CMD_CMDLIST = 1,
        CMD_VARLIST = 2,
        CMD_EXECCFG = 3,
        CMD_REM = 4,
        CMD_PRINT = 5,
    };
    static constexpr int CONFIG_LINE_SIZE = 520;

    CConsoleCore();
    ~CConsoleCore() override;

    void RegisterCommand(const char16_t* name, int id, IConsoleHandler* handler) override;
    void RegisterVariable(const char16_t* name, DWORD flags, void* value, DWORD size, DWORD userValue,
                          IConsoleHandler* handler) override;
    int ExecuteCommand(const char16_t* text) override;
    void ExecConfig(const char* fileName) override;

    void OnCommand(int id, CConsoleParms* parms) override;
    void OnVarChanged(DWORD, void*, CConsoleParms*) override {}

    // Case-insensitive look-ups: the first of the sorted list that matches.
    SConCmd* FindCommand(const char16_t* name) const;
    SConVar* FindVariable(const char16_t* name) const;
    int GetCommandCount() const { return static_cast<int>(m_Commands.size()); }
    int GetVariableCount() const { return static_cast<int>(m_Variables.size()); }
    const SConCmd* GetCommand(int i) const { return m_Commands[i].get(); }
    const SConVar* GetVariable(int i) const { return m_Variables[i].get(); }

    void ListCommands(const char16_t* filter) const;
    void ListVariables(const char16_t* filter) const;
    void ShowVariable(const SConVar& var) const;

private:
    void SetVariable(const SConVar& var, CConsoleParms& parms);
    void DumpMemory(const SConVar& var) const;

    std::vector<std::unique_ptr<SConCmd>> m_Commands;
    std::vector<std::unique_ptr<SConVar>> m_Variables;
    int m_nMemWatchBytes = 1;
    int m_nMemWatchLineBytes = 32;
};
