#include "system/core/ConsoleCore.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "brelix/KVWideStr.h"
#include "system/core/ConsoleUI.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "win32/crt.h"
#include "win32/host_path.h"

IConsole* IConsole::s_pConsole = nullptr;

IConsole::IConsole()
{
    if (s_pConsole == nullptr) s_pConsole = this;
}

IConsole::~IConsole()
{
    if (s_pConsole == this) s_pConsole = nullptr;
}

IConsole* ComConcreteConsole()
{
    return new (std::nothrow) CConsoleCore();
}

void ComPrintf(const char16_t* format, ...)
{
    if (g_SysGobals.nRunMode != CODE_WORKMODE_CLIENT || format == nullptr) return;
    char16_t text[2048];
    va_list args;
    va_start(args, format);
    _vsnwprintf(text, 2047, format, args);
    va_end(args);
    text[2047] = 0;
    const uint32_t length = KV_wcslen(text);
    if (length > 0 && text[length - 1] == u'\n') text[length - 1] = 0;
    if (CConsoleUI* ui = CConsoleUI::GetConsoleUI()) ui->AddLine(text);
}

namespace
{
struct SBuiltinConCmd
{
    const char16_t* name;
    int id;
};

constexpr SBuiltinConCmd kBuiltinConCmds[] = {
    {u"Help", CConsoleCore::CMD_HELP},       {u"?", CConsoleCore::CMD_HELP},
    {u"CmdList", CConsoleCore::CMD_CMDLIST}, {u"VarList", CConsoleCore::CMD_VARLIST},
    {u"ExecCfg", CConsoleCore::CMD_EXECCFG}, {u"Rem", CConsoleCore::CMD_REM},
    {u"Print", CConsoleCore::CMD_PRINT},
};

std::unique_ptr<char16_t[]> CopyConName(const char16_t* name)
{
    const uint32_t length = KV_wcslen(name);
    auto copy = std::make_unique<char16_t[]>(length + 1);
    if (length > 0) std::memcpy(copy.get(), name, sizeof(char16_t) * length);
    return copy;
}

// The registered size of a type: fixed for the numeric types, as given for the others.
DWORD ConVarSize(DWORD type, DWORD size)
{
    switch (type)
    {
        case CONVAR_INT:
        case CONVAR_FLOAT:
        case CONVAR_BOOL:
        case CONVAR_DWORD:
            return 4;
        case CONVAR_BYTE:
            return 1;
        case CONVAR_WORD:
            return 2;
        default:
            return size;
    }
}

// True when `name` begins with `prefix`, ASCII letters folded.
bool ConNameBeginsWith(const char16_t* name, const char16_t* prefix)
{
    const uint32_t n = KV_wcslen(prefix);
    if (KV_wcsnlen(name, n) < n) return false;
    std::u16string head(name, n);
    return KV_wcsicmp(head.c_str(), prefix) == 0;
}

// Upper-case hexadecimal of `value` with `digits` digits.
std::u16string ConHex(uint64_t value, int digits)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string out(static_cast<size_t>(digits), u'0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kDigits[value & 0xF];
    return out;
}
}  // namespace

SConCmd::SConCmd(int id, const char16_t* name, IConsoleHandler* handler)
    : m_nID(id), m_pName(CopyConName(name)), m_pHandler(handler)
{
}

SConVar::SConVar(const char16_t* name, DWORD flags, void* value, DWORD size, DWORD userValue, IConsoleHandler* handler)
    : m_pName(CopyConName(name)),
      m_dwFlags(flags),
      m_pValue(value),
      m_dwSize(size),
      m_dwUserValue(userValue),
      m_pHandler(handler)
{
}

CConsoleCore::CConsoleCore()
{
    for (const SBuiltinConCmd& c : kBuiltinConCmds) RegisterCommand(c.name, c.id, this);
    RegisterVariable(u"con_MemWatchBytes", CONVAR_INT, &m_nMemWatchBytes, 4, 0, nullptr);
}

CConsoleCore::~CConsoleCore() = default;

void CConsoleCore::RegisterCommand(const char16_t* name, int id, IConsoleHandler* handler)
{
    if (name == nullptr || name[0] == 0) return;
    auto at = std::lower_bound(m_Commands.begin(), m_Commands.end(), name,
                               [](const auto& c, const char16_t* n) { return KV_wcscmp(c->m_pName.get(), n) < 0; });
    if (at != m_Commands.end() && KV_wcscmp((*at)->m_pName.get(), name) == 0)
    {
        ComPrintf(u"WARNING: can't register command \"%s\"(\"%s\" existed)", name, (*at)->m_pName.get());
        return;
    }
    m_Commands.insert(at, std::make_unique<SConCmd>(id, name, handler));
}

void CConsoleCore::RegisterVariable(const char16_t* name, DWORD flags, void* value, DWORD size, DWORD userValue,
                                    IConsoleHandler* handler)
{
    if (name == nullptr || name[0] == 0) return;
    const DWORD type = flags & 0xFFFF;
    if (type == CONVAR_MEMORY && size == 0) return;
    if ((flags & CONVAR_READONLY) != 0 && (flags & CONVAR_HANDLER_WRITES) != 0) return;
    auto at = std::lower_bound(m_Variables.begin(), m_Variables.end(), name,
                               [](const auto& v, const char16_t* n) { return KV_wcscmp(v->m_pName.get(), n) < 0; });
    if (at != m_Variables.end() && KV_wcscmp((*at)->m_pName.get(), name) == 0)
    {
        ComPrintf(u"WARNING: can't register variable \"%s\"(\"%s\" existed)", name, (*at)->m_pName.get());
        return;
    }
    m_Variables.insert(at, std::make_unique<SConVar>(name, flags, value, ConVarSize(type, size), userValue, handler));
}

SConCmd* CConsoleCore::FindCommand(const char16_t* name) const
{
    for (const auto& c : m_Commands)
        if (KV_wcsicmp(c->m_pName.get(), name) == 0) return c.get();
    return nullptr;
}

SConVar* CConsoleCore::FindVariable(const char16_t* name) const
{
    for (const auto& v : m_Variables)
        if (KV_wcsicmp(v->m_pName.get(), name) == 0) return v.get();
    return nullptr;
}

int CConsoleCore::ExecuteCommand(const char16_t* text)
{
    if (text == nullptr || text[0] == 0) return 0;
    CConsoleParms parms(text);
    char16_t name[CConsoleParms::SHARED_TOKEN_SIZE];
    parms.StringTok(0, name, CConsoleParms::SHARED_TOKEN_SIZE);
    if (SConCmd* cmd = FindCommand(name))
    {
        if (cmd->m_pHandler != nullptr) cmd->m_pHandler->OnCommand(cmd->m_nID, &parms);
        return 1;
    }
    SConVar* var = FindVariable(name);
    if (var == nullptr) return 0;
    if (parms.NumTokens() > 1)
    {
        const bool readOnly = (var->m_dwFlags & CONVAR_READONLY) != 0;
        if (var->m_pHandler != nullptr)
        {
            if ((var->m_dwFlags & CONVAR_HANDLER_WRITES) != 0)
                SetVariable(*var, parms);
            else if (readOnly)
                ComPrintf(u"%s is a read-only variable\n", var->m_pName.get());
            var->m_pHandler->OnVarChanged(var->m_dwUserValue, var->m_pValue, &parms);
        }
        else if (readOnly)
            ComPrintf(u"%s is a read-only variable\n", var->m_pName.get());
        else
            SetVariable(*var, parms);
    }
    ShowVariable(*var);
    return 1;
}

void CConsoleCore::SetVariable(const SConVar& var, CConsoleParms& parms)
{
    if (parms.NumTokens() < 2 || var.m_pValue == nullptr) return;
    switch (var.GetType())
    {
        case CONVAR_INT:
        case CONVAR_BOOL:
        case CONVAR_DWORD:
        {
            const int32_t v = parms.IntTok(1);
            std::memcpy(var.m_pValue, &v, 4);
            break;
        }
        case CONVAR_FLOAT:
        {
            const float v = parms.FloatTok(1);
            std::memcpy(var.m_pValue, &v, 4);
            break;
        }
        case CONVAR_STRING:
            if (var.m_dwSize > 0) parms.StringTokA(1, static_cast<char*>(var.m_pValue), static_cast<int>(var.m_dwSize));
            break;
        case CONVAR_WSTRING:
            if (var.m_dwSize >= 2)
                parms.StringTok(1, static_cast<char16_t*>(var.m_pValue), static_cast<int>(var.m_dwSize / 2));
            break;
        case CONVAR_BYTE:
            *static_cast<uint8_t*>(var.m_pValue) = static_cast<uint8_t>(parms.IntTok(1));
            break;
        case CONVAR_WORD:
        {
            const uint16_t v = static_cast<uint16_t>(parms.IntTok(1));
            std::memcpy(var.m_pValue, &v, 2);
            break;
        }
        default:
            break;
    }
}

void CConsoleCore::ShowVariable(const SConVar& var) const
{
    const char16_t* name = var.m_pName.get();
    const DWORD type = var.GetType();
    if (type == CONVAR_MEMORY)
    {
        DumpMemory(var);
        return;
    }
    if (type == CONVAR_STRING)
    {
        const char* s = static_cast<const char*>(var.m_pValue);
        const std::string text(s, s != nullptr ? strnlen(s, var.m_dwSize) : 0);
        ComPrintf(u"\"%s\" = \"%S\"\n", name, text.c_str());
        return;
    }
    if (type == CONVAR_WSTRING)
    {
        const auto* s = static_cast<const char16_t*>(var.m_pValue);
        const std::u16string text(s, s != nullptr ? KV_wcsnlen(s, var.m_dwSize / 2) : 0);
        ComPrintf(u"\"%s\" = \"%s\"\n", name, text.c_str());
        return;
    }
    char16_t value[64] = {};
    if (var.m_pValue != nullptr)
    {
        switch (type)
        {
            case CONVAR_INT:
            case CONVAR_BOOL:
            case CONVAR_DWORD:
            {
                int32_t v;
                std::memcpy(&v, var.m_pValue, 4);
                _snwprintf(value, 63, u"%d", v);
                break;
            }
            case CONVAR_FLOAT:
            {
                float v;
                std::memcpy(&v, var.m_pValue, 4);
                _snwprintf(value, 63, u"%.8f", static_cast<double>(v));
                break;
            }
            case CONVAR_BYTE:
                _snwprintf(value, 63, u"%d", *static_cast<const uint8_t*>(var.m_pValue));
                break;
            case CONVAR_WORD:
            {
                uint16_t v;
                std::memcpy(&v, var.m_pValue, 2);
                _snwprintf(value, 63, u"%d", v);
                break;
            }
            default:
                break;
        }
    }
    value[63] = 0;
    ComPrintf(u"\"%s\" = \"%s\"\n", name, value);
}

void CConsoleCore::DumpMemory(const SConVar& var) const
{
    const int width = m_nMemWatchBytes;
    if ((width != 1 && width != 2 && width != 4) || var.m_pValue == nullptr) return;
    const auto* bytes = static_cast<const uint8_t*>(var.m_pValue);
    const DWORD size = var.m_dwSize;
    const DWORD items = (size + width - 1) / width;
    const DWORD perLine = (m_nMemWatchLineBytes + width - 1) / width;
    std::u16string line;
    DWORD lineStart = 0;
    for (DWORD i = 0; i < items; ++i)
    {
        // The last item of a size that is not a multiple of the width reads only the bytes
        // inside the variable.
        uint32_t v = 0;
        const DWORD offset = i * static_cast<DWORD>(width);
        std::memcpy(&v, bytes + offset, std::min<DWORD>(static_cast<DWORD>(width), size - offset));
        line += ConHex(v, width * 2);
        line += u' ';
        const bool lineFull = (i + 1) % perLine == 0;
        if (lineFull || i + 1 == items)
        {
            const auto address = reinterpret_cast<uintptr_t>(bytes + lineStart * width);
            const std::u16string at = ConHex(address, static_cast<int>(sizeof(uintptr_t) * 2));
            ComPrintf(u"0x%s  %s", at.c_str(), line.c_str());
            line.clear();
            lineStart = i + 1;
        }
    }
}

void CConsoleCore::ListCommands(const char16_t* filter) const
{
    ComPrintf(u"Console Command Listing\n");
    ComPrintf(u"========================\n");
    for (const auto& c : m_Commands)
        if (filter == nullptr || filter[0] == 0 || ConNameBeginsWith(c->m_pName.get(), filter))
            ComPrintf(u"%s\n", c->m_pName.get());
}

void CConsoleCore::ListVariables(const char16_t* filter) const
{
    ComPrintf(u"Console Variable Listing\n");
    ComPrintf(u"========================\n");
    for (const auto& v : m_Variables)
    {
        if (filter != nullptr && filter[0] != 0 && !ConNameBeginsWith(v->m_pName.get(), filter)) continue;
        if (v->GetType() == CONVAR_MEMORY)
            ComPrintf(u"\"%s\" (Undefined)", v->m_pName.get());
        else
            ShowVariable(*v);
    }
}

void CConsoleCore::OnCommand(int id, CConsoleParms* parms)
{
    if (parms == nullptr) return;
    char16_t arg[CConsoleParms::SHARED_TOKEN_SIZE];
    parms->StringTok(1, arg, CConsoleParms::SHARED_TOKEN_SIZE);
    switch (id)
    {
        case CMD_HELP:
            ListCommands(arg);
            ComPrintf(u"\n");
            ListVariables(arg);
            break;
        case CMD_CMDLIST:
            ListCommands(arg);
            break;
        case CMD_VARLIST:
            ListVariables(arg);
            break;
        case CMD_EXECCFG:
        {
            char file[CONFIG_LINE_SIZE];
            parms->StringTokA(1, file, CONFIG_LINE_SIZE);
            ExecConfig(file);
            break;
        }
        case CMD_PRINT:
        {
            // The rest of the line after the command word and one separator, literally.
            const char16_t* text = parms->GetText();
            const int start = parms->FindToken(0);
            std::u16string rest;
            if (start >= 0)
            {
                int i = start;
                while (text[i] != 0 && text[i] != u' ') ++i;
                if (text[i] != 0) ++i;
                rest.assign(text + i, KV_wcsnlen(text + i, CONFIG_LINE_SIZE - 1));
            }
            ComPrintf(u"%s", rest.c_str());
            break;
        }
        default:
            break;
    }
}

void CConsoleCore::ExecConfig(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == 0) return;
    std::string path = fileName;
    if (std::strchr(fileName, ':') == nullptr) path = std::string(g_PathMng.GetDataPath()) + fileName;
    FILE* file = std::fopen(plat::HostPath(path).c_str(), "rb");
    if (file == nullptr)
    {
        // The name as given: the machine's folders stay off the board.
        ComPrintf(u"CConsoleCore::ExecConfig: Error opening %S\n", fileName);
        return;
    }
    char16_t line[CONFIG_LINE_SIZE + 1];
    bool atEnd = false;
    while (!atEnd)
    {
        int n = 0;
        while (n < CONFIG_LINE_SIZE)
        {
            const int c = std::fgetc(file);
            if (c == EOF)
            {
                atEnd = true;
                break;
            }
            if (c == '\n') break;
            // Each byte one character; bytes of 0x80 and above sign-extended.
            line[n++] = static_cast<char16_t>(static_cast<int16_t>(static_cast<int8_t>(static_cast<uint8_t>(c))));
        }
        line[n] = 0;
        if (line[0] != 0 && ExecuteCommand(line) == 0) ComPrintf(u"Unknown command \"%s\" :(\n", line);
    }
    std::fclose(file);
}
