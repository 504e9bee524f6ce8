#include "rules/commands/GMCmdList.h"

#include <cstdint>

#include "rules/front/CommandList.h"

CGMCmdList g_GMCmdList;

CGMCmdList::CGMCmdList()
{
    for (int i = 0; i < MAXSIZE; ++i) initFunctionEntry(i);
}

int CGMCmdList::IndexOf(DWORD id)
{
    const int index = static_cast<int>(static_cast<uint32_t>(id - FIRST_ID));
    return index < 7 ? 7 : index;
}

void CGMCmdList::initFunctionEntry(const int& index)
{
    if (index >= 0 && index < MAXSIZE) m_Entries[index] = {nullptr, 0};
}

int CGMCmdList::setFunctionEntry(const DWORD& id, const int& right, Handler handler)
{
    mapping(id);
    if (!IsCommandIndex() || right < 0 || m_Entries[m_nIndex].handler) return 0;
    m_Entries[m_nIndex] = {handler, right};
    return 1;
}

void CGMCmdList::delFunctionEntry(const DWORD& id)
{
    mapping(id);
    if (m_nIndex < MAXSIZE) m_Entries[m_nIndex] = {nullptr, 0};
}

void CGMCmdList::modifyFunctionEntry(const DWORD& id, const int& right, Handler handler)
{
    mapping(id);
    if (IsCommandIndex() && right >= 0 && m_Entries[m_nIndex].handler) m_Entries[m_nIndex] = {handler, right};
}

void CGMCmdList::runCmd(const DWORD& id, const char* args)
{
    mapping(id);
    if (IsCommandIndex() && m_Entries[m_nIndex].handler) m_Entries[m_nIndex].handler(args);
}

int CGMCmdList::getCmdRight(const DWORD& id)
{
    mapping(id);
    return IsCommandIndex() ? m_Entries[m_nIndex].right : NO_RIGHT;
}

int CGMCmdList::CmdExplain(const char* word, const char* args)
{
    runCmd(CMD_GetCommandIDByName(word), args);
    return 0;
}
