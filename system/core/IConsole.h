#pragma once
// The developer console's interfaces: IConsole registers commands and variables and runs
// lines of text; IConsoleHandler runs a registered command or hears of a variable change.

#include <cstdint>

#include "win32/types.h"

class CConsoleParms;

// Variable flags: the type in bits 0-15, then these.
inline constexpr DWORD CONVAR_READONLY = 0x10000;
inline constexpr DWORD CONVAR_HANDLER_WRITES = 0x20000;

// Variable types (bits 0-15 of the flags).
enum ENUM_CONVAR_TYPE : DWORD
{
    CONVAR_MEMORY = 0,
    CONVAR_INT = 1,
    CONVAR_FLOAT = 2,
    CONVAR_STRING = 3,
    CONVAR_WSTRING = 4,
    CONVAR_BOOL = 5,
    CONVAR_BYTE = 6,
    CONVAR_WORD = 7,
    CONVAR_DWORD = 8,
};

class IConsoleHandler
{
public:
    virtual ~IConsoleHandler() = default;
    // Runs command `id` with the whole line as parameters.
    virtual void OnCommand(int id, CConsoleParms* parms) = 0;
    // Told after a line addressed a variable registered with this handler.
    virtual void OnVarChanged(DWORD userValue, void* value, CConsoleParms* parms) = 0;
};

class IConsole
{
public:
    IConsole();
    virtual ~IConsole();

    virtual void RegisterCommand(const char16_t* name, int id, IConsoleHandler* handler) = 0;
    virtual void RegisterVariable(const char16_t* name, DWORD flags, void* value, DWORD size, DWORD userValue,
                                  IConsoleHandler* handler) = 0;
    // 1 when the line addressed a command or a variable.
    virtual int ExecuteCommand(const char16_t* text) = 0;
    // Runs every line of a file (relative to the data folder unless it holds ':').
    virtual void ExecConfig(const char* fileName) = 0;

    // The first console constructed.
    static IConsole* GetConsole() { return s_pConsole; }

private:
    static IConsole* s_pConsole;
};

// A new console core (owned by the caller); null when memory runs out.
IConsole* ComConcreteConsole();

// Formats a line (at most 2047 characters, one trailing "\n" dropped) onto the console
// window; only in the client run mode and when the window exists.
void ComPrintf(const char16_t* format, ...);
