#include "rules/front/CommandList.h"

#include <cstdio>
#include <cstring>

#include "base/packs/PackHeader.h"
#include "brelix/BXCutString.h"
#include "rules/commands/GMCmdList.h"
#include "rules/front/person/PersonStack.h"
#include "win32/crt.h"

namespace
{
CDMList<CKVCommandHelp> g_CommandList;
CKVCommandHelp* g_pCommandHelp = nullptr;

const CKVStringW kNoHelpLine;

constexpr int kWordSize = 64;
constexpr int kRestSize = 1024;

bool IsHelpArgument(const char* args)
{
    return args && (_stricmp(args, "/?") == 0 || _stricmp(args, "/h") == 0 || _stricmp(args, "/help") == 0);
}

template <class Match>
CKVCommandHelp* FindFirst(Match match)
{
    POSITION pos = g_CommandList.GetHeadPosition();
    while (pos)
    {
        CKVCommandHelp& record = g_CommandList.GetNext(pos);
        if (match(record)) return &record;
    }
    return nullptr;
}

CKVCommandHelp* FindByName(const char* name)
{
    if (!name) return nullptr;
    if (CKVCommandHelp* r = FindFirst([&](const CKVCommandHelp& c) { return _stricmp(c.GetName(), name) == 0; }))
        return r;
    return FindFirst([&](const CKVCommandHelp& c) { return _stricmp(c.GetAlias(), name) == 0; });
}

// Runs the handler of each matching record; true when one gave a result >= 0.
template <class Match>
bool RunMatching(Match match, const char* args, int& last)
{
    POSITION pos = g_CommandList.GetHeadPosition();
    while (pos)
    {
        CKVCommandHelp& record = g_CommandList.GetNext(pos);
        if (!match(record) || !record.GetValue()) continue;
        last = record.GetValue()(args);
        if (last >= 0) return true;
    }
    return false;
}
}  // namespace

const CKVStringW& CKVCommandHelp::front() const
{
    return m_Help.empty() ? kNoHelpLine : m_Help.front();
}

CDMList<CKVCommandHelp>& KV_GetCommandList()
{
    return g_CommandList;
}

CKVCommandHelp* KV_GetCommandHelp()
{
    return g_pCommandHelp;
}

void KV_SetCommandHelp(CKVCommandHelp* record)
{
    g_pCommandHelp = record;
}

CKVCommandHelp* CMD_createCommand(DWORD id, const char* name, const char* alias, CKVCommandHelp::Handler handler)
{
    CKVCommandHelp record;
    record.SetCmdID(id);
    record.SetName(name);
    record.SetAlias(alias);
    record.SetValue(handler);
    POSITION pos = g_CommandList.AddTail(record);
    return pos ? &g_CommandList.GetAt(pos) : nullptr;
}

void CMD_addhelpCommand(CKVCommandHelp* record, const char16_t* line)
{
    if (record) record->AddHelp(line);
}

void CMD_EndPrepare()
{
    g_CommandList.RemoveAll();
    g_pCommandHelp = nullptr;
}

DWORD CMD_GetCommandIDByName(const char* name)
{
    const CKVCommandHelp* record = FindByName(name);
    return record ? record->GetCmdID() : KV_NO_COMMAND_ID;
}

CKVCommandHelp* CMD_GetCommandByName(const char* name)
{
    return FindByName(name);
}

CKVCommandHelp* CMD_GetCommandByID(DWORD id)
{
    return FindFirst([&](const CKVCommandHelp& c) { return c.GetCmdID() == id; });
}

int CMD_Run(const char* name, const char* args)
{
    if (!name || !name[0]) return -1;
    if (!args) args = "";
    int last = -1;
    if (IsHelpArgument(args))
    {
        POSITION pos = g_CommandList.GetHeadPosition();
        while (pos)
        {
            CKVCommandHelp& record = g_CommandList.GetNext(pos);
            if (std::strcmp(record.GetName(), "help") == 0 && record.GetValue()) last = record.GetValue()(name);
        }
        if (last >= 0) return last;
    }
    auto byName = [&](const CKVCommandHelp& c) { return std::strcmp(c.GetName(), name) == 0; };
    auto byAlias = [&](const CKVCommandHelp& c) { return c.GetAlias()[0] && std::strcmp(c.GetAlias(), name) == 0; };
    auto looseName = [&](const CKVCommandHelp& c) { return StrCompare(c.GetName(), name) == 0; };
    auto looseAlias = [&](const CKVCommandHelp& c) { return c.GetAlias()[0] && StrCompare(c.GetAlias(), name) == 0; };
    (void)(RunMatching(byName, args, last) || RunMatching(byAlias, args, last) || RunMatching(looseName, args, last) ||
           RunMatching(looseAlias, args, last));
    return last;
}

int CMD_Run(DWORD id, const void* pack)
{
    if (!pack) return -1;
    WORD packSize = 0;
    std::memcpy(&packSize, pack, sizeof(packSize));
    const uint32_t end = packSize < HPACK_BUFFER_SIZE ? packSize : HPACK_BUFFER_SIZE;
    char text[HPACK_BUFFER_SIZE - HPACK_HEADER_SIZE + 1] = {};
    if (end > HPACK_HEADER_SIZE)
        std::memcpy(text, static_cast<const char*>(pack) + HPACK_HEADER_SIZE, end - HPACK_HEADER_SIZE);

    CKVCommandHelp* record = CMD_GetCommandByID(id);
    if (IsHelpArgument(text) && record)
    {
        if (g_pCommandHelp && g_pCommandHelp->GetValue())
        {
            char number[16];
            std::snprintf(number, sizeof(number), "%u", id);
            g_pCommandHelp->GetValue()(number);
        }
        return 1;
    }
    if (record && record->GetValue()) record->GetValue()(text);
    return 1;
}

int KV_Explain(int crid, const char* line, int, int)
{
    char word[kWordSize];
    char rest[kRestSize];
    CutString(line, word, sizeof(word), 0, ' ');
    CutStringGetRemain(line, rest, sizeof(rest), 0, ' ');
    CPersonStack guard(static_cast<DWORD>(crid));
    return g_GMCmdList.CmdExplain(word, rest);
}

int KV_ExplainEx(int, const char*, int, int)
{
    return 0;
}
