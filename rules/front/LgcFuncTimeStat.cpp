#include "rules/front/LgcFuncTimeStat.h"

#include "base/log/ErrorReport.h"
#include "win32/clock.h"

CLgcFuncTimeStat::CLgcFuncTimeStat(DWORD npcID, const char* name)
    : m_pszName(name ? name : ""), m_dwNpcID(npcID), m_dwStart(GetTickCount())
{
}

CLgcFuncTimeStat::~CLgcFuncTimeStat()
{
    const DWORD elapsed = GetTickCount() - m_dwStart;
    if (elapsed > 100)
        OutputError(0xE0010000, "KVCore", 78, "LGC函数<%s>执行时间超长<%d>毫秒！NPCID<%d>", m_pszName,
                    static_cast<int>(elapsed), static_cast<int>(m_dwNpcID));
}
